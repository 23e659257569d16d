// One frame of the menu scene with its map open (sixty level buttons on a scroll view): the update cost alone (no drawing), and the drawing with the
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
#include "menu/MainMenuController.h"

namespace {

using namespace engine;

// Past the splash, with the map open and its next level pulsing: the busiest the menu gets.
void Warm(Engine& e) {
    for (int f = 0; f < 200; ++f) e.Frame(1 / 60.f);
    if (game::MainMenuController::instance) game::MainMenuController::instance->MainMenuBtnAction("Map_play");
    for (int f = 0; f < 30; ++f) e.Frame(1 / 60.f);
}

void BM_MenuUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    e.LoadFirstScene("MainMenu");
    Warm(e);
    for (auto _ : state) e.Frame(1 / 60.f);
}
BENCHMARK(BM_MenuUpdate)->Unit(benchmark::kMicrosecond);

void BM_MenuDrawOpenGL(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Engine& e = *o.engine;
    e.LoadFirstScene("MainMenu");
    Warm(e);
    for (auto _ : state) e.Frame(1 / 60.f);
    state.counters["drawCalls"] = o.renderer->stats().drawCalls;
    state.counters["sprites"] = o.renderer->stats().sprites;
    state.SetLabel(o.backend);
}
BENCHMARK(BM_MenuDrawOpenGL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
