// One frame of the demo scene: the update cost alone (no drawing), and the drawing with the
// OpenGL renderer offscreen at 720 × 1280 (Mesa's llvmpipe here). The budgets are 0.33 ms for
// the update and a quarter of a 60 Hz frame (4.2 ms) for the drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/OffscreenEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "scenes/SceneList.h"
#include "scenes/demo/DemoController.h"

namespace {

using namespace engine;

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
    for (auto _ : state) e.Frame(1 / 60.f);
}
BENCHMARK(BM_DemoUpdate)->Unit(benchmark::kMicrosecond);

void BM_DemoDrawOpenGL(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Engine& e = *o.engine;
    e.LoadFirstScene("Demo");
    Warm(e);
    for (auto _ : state) e.Frame(1 / 60.f);
    state.counters["drawCalls"] = o.renderer->stats().drawCalls;
    state.counters["sprites"] = o.renderer->stats().sprites;
    state.SetLabel(o.backend);
}
BENCHMARK(BM_DemoDrawOpenGL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
