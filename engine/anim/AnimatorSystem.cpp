/*
 * Holds references to animators that may go null when their object dies, and drives them twice a
 * frame. OnInput lifts the poses, then OnLateUpdate steps the active ones and drops dead
 * references.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* a) {
    if (a && std::find(animators_.begin(), animators_.end(), Ref<Animator>(a)) == animators_.end())
        animators_.push_back(Ref<Animator>(a));
}

void AnimatorSystem::Remove(Animator* a) {
    // Sweeps out dead references as well as `a`.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [a](const Ref<Animator>& r) { return !r || r.get() == a; }),
                     animators_.end());
}

// Disabled animators are lifted too, though only active ones are stepped later.
void AnimatorSystem::OnInput() {
    for (auto& r : animators_)
        if (Animator* a = r.get()) a->LiftPose();
}

void AnimatorSystem::OnLateUpdate() {
    // A snapshot: nothing here should add or remove animators, but the loop must survive it anyway.
    std::vector<Ref<Animator>> live = animators_;
    for (auto& r : live)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Step(Time::deltaTime);
    // Prunes the real list, not the snapshot, so animators added during the steps stay.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

}  // namespace engine
