// What tweens and animators cost a frame: the same engine frame with no tweens, with N endless
// tweens, and with N animators pulsing. Read the figures as ratios to the empty frame of the same run.
#include "bench/Table.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

void BM_FrameWithoutTweens(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    engine::Engine e;
    // Builds as many bare objects as the other runs do, so the baseline already pays for the
    // objects themselves. Setup stands before the state loop and is not timed.
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("still");
    for (auto _ : state) e.Frame(1 / 60.f);
}

void BM_FrameWithTweens(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform* t = engine::GameObject::Create("moving")->transform();
        // Endless loops keep both tweens busy for the whole measurement: played once, this move
        // would end after 0.7 s, or 42 frames of 1/60 s, and later iterations would time idle
        // objects.
        engine::Tween::LocalMove(t, {1, 2, 0}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
        engine::Tween::Scale(t, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) e.Frame(1 / 60.f);
    // Two tweens per object: with 1000 objects each frame counts as 2000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_FrameWithAnimators(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = engine::GameObject::Create("pulsing")->AddComponent<engine::Animator>();
        // Nothing here sets Fire, so this rule is only carried along; the bool below drives the
        // pulse.
        a->PlayOnTrigger("Fire", "recoil");
        a->PlayWhileBool("super", "pulse");
        a->SetBool("super", true);
    }
    for (auto _ : state) e.Frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FrameWithoutTweens)->Arg(100)->Arg(1000);
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000);
BENCHMARK(BM_FrameWithAnimators)->Arg(100)->Arg(1000);

}  // namespace

// Benchmark names carry their argument after a slash, so this picks the Arg(1000) run.
BENCH_AGAINST_FRAME("1000 objects with two tweens each: frame", "BM_FrameWithTweens/1000", 1 / 50.0);
BENCH_AGAINST_FRAME("1000 animators: frame", "BM_FrameWithAnimators/1000", 1 / 50.0);

PULPWHEEL_BENCH_MAIN()
