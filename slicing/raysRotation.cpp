/*
 * Frame time scales each turn, so the speed ignores the frame rate.
 */
#include "slicing/raysRotation.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace game {

void raysRotation::Update() { transform()->localEulerAngles.z += -50.f * engine::Time::deltaTime; }

}  // namespace game
