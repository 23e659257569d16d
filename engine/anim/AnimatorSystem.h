// Drives every live Animator: lifts their motion offsets at the start of the frame (so the rest
// of the frame sees rest poses) and steps them after LateUpdate, in scaled time.
#pragma once

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
public:
    void Add(Animator* a);
    void Remove(Animator* a);
    void OnInput() override;
    void OnLateUpdate() override;
    /// Animators being driven (for tests).
    size_t count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;  // live ones, in the order they were enabled
};

}  // namespace engine
