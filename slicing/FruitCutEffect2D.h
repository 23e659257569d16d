// A simpler flight: one sprite drifts into the jug and makes it splash, without adding a portion.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace game {

class FruitCutEffect2D : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;  // the jug point (tag "JugPoint")
    engine::Vector3 StartPos;                // where the sprite starts

    void Start() override;

private:
    engine::Sequence Drift();
};

}  // namespace game
