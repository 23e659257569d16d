// A small code-defined motion an Animator state plays: a function from the phase of one play to
// an offset from the object's rest pose. One-shot motions (recoil, squash) end on the rest pose;
// looping ones (pulse, bob) repeat seamlessly. MotionLibrary holds them by name.
#pragma once

#include <functional>

#include "engine/math/Vector.h"

namespace engine {

struct MotionPose {
    Vector3 position;                // added to the rest position, along the object's own axes (world units)
    float rotation = 0;              // degrees added to the rest z rotation
    Vector3 scale = Vector3::one();  // multiplies the rest scale

    bool IsRest() const { return position == Vector3{} && rotation == 0 && scale == Vector3::one(); }
};

struct Motion {
    float duration = 0.3f;  // seconds of one play (one cycle of a looping motion), at speed 1
    bool loop = false;      // repeats until its state is left; otherwise its state ends after one play
    /// The offset at `phase` (0..1 through the play), `amount` times its usual size.
    std::function<MotionPose(float phase, float amount)> sample;
};

}  // namespace engine
