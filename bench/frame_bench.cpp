// One frame of the demo scene with several balls in the air: the update alone (no drawing)
// against a 60 Hz frame (budget 1/50 of it), and the drawing with OpenGL offscreen at
// 720 × 1280 against one full-screen blended layer (budget 1.5×).
#include <chrono>
#include <vector>

#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "scenes/SceneList.h"
#include "scenes/demo/DemoController.h"

namespace {

using namespace engine;

constexpr int kFrames = 240;

// A demo with several balls in the air, as busy as it gets.
void Warm(Engine& e) {
    for (int i = 0; i < 6; ++i) {
        if (scenes::DemoController::instance) scenes::DemoController::instance->Drop();
        for (int f = 0; f < 10; ++f) e.Frame(1 / 60.f);
    }
}

void BM_DemoUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    e.LoadFirstScene("Demo");
    Warm(e);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            auto start = std::chrono::steady_clock::now();
            e.Frame(1 / 60.f);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    bench::Report({"demo scene: update", bench::Median(ms), 1000 / 60.0, "ms", bench::AtMost, 1 / 50.0, kFrames});
}
BENCHMARK(BM_DemoUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoDraw(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    o.engine->LoadFirstScene("Demo");
    Warm(*o.engine);
    bench::FrameSampler sampler(o);
    for (auto _ : state) {
        for (int i = 0; i < kFrames / 10; ++i) {
            sampler.Scene(10);
            sampler.Yard(10);
        }
    }
    state.SetLabel(o.backend);
    sampler.Report("demo scene", 1.5);
}
BENCHMARK(BM_DemoDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
