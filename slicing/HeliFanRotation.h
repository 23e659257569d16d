// Spins a decoration (a fan, a propeller) about one axis at a steady rate, holding the other two
// angles where the scene set them.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace game {

enum class Axis { X = 0, Y = 1, Z = 2 };

class HeliFanRotation : public engine::Behaviour {
public:
    float Speed = 10000;               // degrees a second
    float XRot = 0, YRot = 0, ZRot = 0;  // the fixed angles, degrees
    Axis HeliAxisToRotate = Axis::Z;
    float rot = 0;                     // the running angle

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> own_;
};

}  // namespace game
