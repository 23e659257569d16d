// The completion picture of the jug: a juicer picture drawn at random each time it is shown.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class JuicerCompleteSpriteChanger : public engine::Behaviour {
public:
    std::vector<engine::Sprite> JuicersSprite;           // candidates
    engine::Ref<engine::SpriteRenderer> thisRenderer;    // what shows the pick

    void OnEnable() override;
};

}  // namespace game
