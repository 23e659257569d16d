// The bonus level: two cannons at the sides keep firing fruits upward, every hit fills the bar a
// little, and the hit that finds the bar full ends it: the cannons go, ten diamonds are paid, the
// completion panel shows and is counted, and the next level loads as "next" would.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

namespace game {

class BonusLevelController : public engine::Behaviour {
public:
    static inline engine::Ref<BonusLevelController> Instance;  // the live bonus level

    engine::Ref<engine::GameObject> bonusCompletePanel;  // shown when the bonus is done
    engine::Ref<engine::GameObject> jug;                 // the normal levels' jug, hidden meanwhile
    engine::Ref<engine::GameObject> fillBar;             // shown during the bonus
    engine::Ref<engine::Image> fillingBar;               // its fill, 0..1
    engine::Ref<engine::GameObject> cannon1, cannon2;    // cannon 1 tilts its shots left, cannon 2 right
    engine::Ref<engine::Animator> cannon1Anim, cannon2Anim;  // trigger "Shoot"
    engine::Ref<engine::ParticleEffect> smoke1, smoke2;  // muzzle smoke
    std::vector<engine::Prefab> Fruits;                  // what the cannons fire
    engine::Ref<engine::GameObject> diamonds;            // the diamond reward animation

    void Start() override;
    void OnDestroy() override;

    /// One hit (the scene calls it once for every hit): the bar fills by 0.03 over 0.45 s; a hit
    /// that finds it full completes the bonus.
    void FillImageOnHit();
    /// Ten diamonds and their animation.
    void PlayDiamondAnim();
    /// The completion panel, counted; the next level follows a second later.
    void BonusComplete();

    bool completed() const { return completed_; }

private:
    void StartCannons();
    engine::Sequence StartFiring();
    engine::Sequence StartFiring2();
    engine::Sequence Flight(engine::Ref<engine::GameObject> cannon, float tilt, engine::Ref<engine::Animator> anim,
                            engine::Ref<engine::ParticleEffect> smoke);
    engine::Sequence FillBarSlowly();
    void complete();

    bool completed_ = false;
};

}  // namespace game
