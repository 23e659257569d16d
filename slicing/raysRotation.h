// Turns the light rays behind a panel or a prize slowly clockwise, 50 degrees a second.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class raysRotation : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace game
