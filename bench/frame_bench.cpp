// One frame of the menu scene with its map open (sixty level buttons on a scroll view): the update
// alone (no drawing) against a 60 Hz frame (budget 1/50 of it), and the drawing with OpenGL offscreen at
// 720 × 1280 against one full-screen blended layer (budget 1.5×).
#include <chrono>
#include <vector>

#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "scenes/SceneList.h"
#include "menu/MainMenuController.h"

namespace {

using namespace engine;

constexpr int kFrames = 240;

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
    engine::Prefs::SetInt(game::keys::PrivacyAge, 1);  // a returning player: no first-start notice over the menu
    e.LoadFirstScene("MainMenu");
    Warm(e);
    for (auto _ : state) bench::ReportUpdate("menu scene", e, kFrames);
}
BENCHMARK(BM_MenuUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuDraw(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Prefs::SetInt(game::keys::PrivacyAge, 1);  // a returning player: no first-start notice over the menu
    o.engine->LoadFirstScene("MainMenu");
    Warm(*o.engine);
    bench::FrameSampler sampler(o);
    for (auto _ : state) {
        for (int i = 0; i < kFrames / 10; ++i) {
            sampler.Scene(10);
            sampler.Yard(10);
        }
    }
    state.SetLabel(o.backend);
    sampler.Report("menu scene", 1.5);
}
BENCHMARK(BM_MenuDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
