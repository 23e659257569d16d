// What tearing objects down costs against building them: 8000 objects, each with a behaviour that
// hears OnDisable and OnDestroy, built then removed, either by the scene being unloaded (roots with
// children, as a level is) or by Destroy on each of 8000 siblings in one frame (a board cleared).
// Each prints build_ms, teardown_ms and their ratio; the budget is a ratio of 2 at most.
#include "bench/Table.h"

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kObjects = 8000;

struct Listener : engine::Behaviour {
    int* heard = nullptr;
    void OnDisable() override { ++*heard; }
    void OnDestroy() override { ++*heard; }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times `build` and `tearDown` separately in every iteration and reports both and their ratio.
template <class Build, class TearDown>
void Measure(benchmark::State& state, const char* figure, Build build, TearDown tearDown) {
    double built = 0, tornDown = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        build();
        auto t1 = Clock::now();
        tearDown();
        auto t2 = Clock::now();
        built += Ms(t1 - t0);
        tornDown += Ms(t2 - t1);
    }
    using benchmark::Counter;
    state.counters["build_ms"] = Counter(built, Counter::kAvgIterations);
    state.counters["teardown_ms"] = Counter(tornDown, Counter::kAvgIterations);
    state.counters["teardown_per_build"] = tornDown / built;
    bench::Report({figure, tornDown / double(state.iterations()), built / double(state.iterations()), "ms", bench::AtMost, 2,
                   static_cast<int>(state.iterations())});
}

// 2000 roots with three children each, removed by loading an empty scene.
void BM_SceneUnload(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    engine::Engine e;
    e.sceneManager().Add("Empty", 0, [] {});
    e.LoadFirstScene("Empty");
    int heard = 0;
    Measure(
        state, "8000 objects: scene unload against building them",
        [&] {
            for (int i = 0; i < kObjects / 4; ++i) {
                engine::GameObject* root = engine::GameObject::Create("root");
                root->AddComponent<Listener>()->heard = &heard;
                for (int c = 0; c < 3; ++c)
                    engine::GameObject::Create("child", root->transform())->AddComponent<Listener>()->heard = &heard;
            }
        },
        [&] {
            engine::SceneManager::LoadScene("Empty");
            e.Frame(1 / 60.f);
        });
    benchmark::DoNotOptimize(heard);
}

// 8000 siblings under one parent, each destroyed by Destroy in the same frame.
void BM_DestroyEach(benchmark::State& state) {
    engine::LogBuffer::echoToStderr = false;
    engine::Engine e;
    engine::Transform* board = engine::GameObject::Create("board")->transform();
    int heard = 0;
    std::vector<engine::GameObject*> made;
    Measure(
        state, "8000 objects: Destroy each against building them",
        [&] {
            made.clear();
            for (int i = 0; i < kObjects; ++i) {
                engine::GameObject* go = engine::GameObject::Create("ball", board);
                go->AddComponent<Listener>()->heard = &heard;
                made.push_back(go);
            }
        },
        [&] {
            for (engine::GameObject* go : made) engine::Destroy(go);
            e.Frame(1 / 60.f);
        });
    benchmark::DoNotOptimize(heard);
}

BENCHMARK(BM_SceneUnload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyEach)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
