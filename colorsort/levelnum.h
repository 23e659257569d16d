// A small caption that reads "Level " and the saved "level" when it starts.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class levelnum : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelnum1;  // the label on this object

    void Start() override;
};

}  // namespace game
