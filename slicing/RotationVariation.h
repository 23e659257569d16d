// One step of the wheel's rhythm: how far it turns, how long the step lasts, and its easing.
#pragma once

#include "engine/tween/AnimationCurve.h"

namespace game {

struct RotationVariation {
    float time = 1;               // seconds (used by the hot and cold weapons' pacing)
    float z = 90;                 // degrees turned about z; the sign gives the direction
    engine::AnimationCurve curve; // easing of the step
};

}  // namespace game
