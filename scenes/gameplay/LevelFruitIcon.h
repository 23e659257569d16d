// The fruit counter's picture shows the fruit of the level being played (on a map level, the
// fruit hiding behind the basket): it looks once the level has laid out its fruits.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/ui/Image.h"

namespace scenes::gameplay {

class LevelFruitIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;  // the counter's picture

    void LateUpdate() override;

private:
    bool done_ = false;
};

}  // namespace scenes::gameplay
