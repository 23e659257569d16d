// Runs the demo: the drop button releases a ball; a ball passing through the moving ring counts a
// hit with a sound and a burst; a caption cycles through hints on a timed sequence. A row of small
// buttons tries each advert flow; a watched video pays the demo reward.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Prefab.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace scenes {

class DemoController : public engine::Behaviour {
public:
    static inline engine::Ref<DemoController> instance;  // live controller of the demo scene

    engine::Ref<engine::Text> dropsText;        // "Drops: N" (saved as "DemoDrops")
    engine::Ref<engine::Text> hitsText;         // "Hits: N" this visit
    engine::Ref<engine::Text> captionText;      // the cycling hint
    engine::Ref<engine::AudioSource> sfx;       // one-shot sounds
    engine::Ref<engine::ParticleEffect> burst;  // sparks at the ring on a hit
    engine::Ref<engine::Transform> ring;        // the moving target
    engine::Prefab ballPrefab;                  // what the drop button releases

    void OnEnable() override { instance = SelfRef<DemoController>(); }
    void Start() override;
    void Drop();
    void Hit();
    /// The demo's rewarded-video completion (its reward code is kDemoRewardCode).
    void DemoReward();

    static constexpr int kDemoRewardCode = 16;  // a code the game itself never writes

private:
    engine::Sequence CycleCaption();
    void ShowCounts();
    int hits_ = 0;
};

/// Put on a ball: tells the controller when it crosses the ring.
class DemoBall : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace scenes
