/*
 * Start keeps the object's transform; Update advances a running angle and writes it together with
 * the two fixed ones.
 */
#include "slicing/HeliFanRotation.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace game {

void HeliFanRotation::Start() { own_ = engine::Ref<engine::Transform>(transform()); }

void HeliFanRotation::Update() {
    engine::Transform* t = own_.get();
    if (!t) return;
    // At Speed 10000, a 0.02 s frame adds 200 degrees.
    rot += engine::Time::deltaTime * Speed;
    switch (HeliAxisToRotate) {
        case Axis::X: t->localEulerAngles = {rot, YRot, ZRot}; break;
        case Axis::Y: t->localEulerAngles = {XRot, rot, ZRot}; break;
        case Axis::Z: t->localEulerAngles = {XRot, YRot, rot}; break;
    }
}

}  // namespace game
