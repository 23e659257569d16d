// The fruit-slicing scene at its busiest: a turning wheel full of fruit, a three-blade volley in
// the air and the halves of the volley before still flying to the jug. One benchmark times the
// update alone (no drawing), one the same frames drawn with the OpenGL renderer offscreen at
// 720 × 1280, and one the headless bot: game seconds simulated per wall second. The budgets are
// 0.33 ms an update, a quarter of a 60 Hz frame (4.2 ms) to draw, and 2000 game s a wall s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "slicing/SlicingBot.h"
#include "bench/OffscreenEngine.h"
#include "app/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "engine/services/Prefs.h"
#include "scenes/SceneList.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutEffect.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.f;
constexpr int kBusyLevel = 29;     // the last level of the table: the most fruit places
constexpr int kTimedFrames = 6;    // the stretch of one volley's flight, timed per iteration

int Count(auto pred) {
    int n = 0;
    for (Behaviour* b : Engine::current().behaviours())
        if (b && pred(b)) ++n;
    return n;
}
int Blades() { return Count([](Behaviour* b) { return dynamic_cast<game::BulletEffect*>(b) != nullptr; }); }
int Flights() { return Count([](Behaviour* b) { return dynamic_cast<game::FruitCutEffect*>(b) != nullptr; }); }

// A charged three-blade weapon fires one volley through the real fire key.
void Volley(Engine& e) {
    Prefs::SetInt("T_SuperWeapon", 1);
    Prefs::SetInt("CurrentSuperPoints", 5);
    Input::QueueKeyDown(KeyCode::Space);
    e.Frame(kFrame);
    e.Frame(kFrame);
    Input::QueueKeyUp(KeyCode::Space);
}

// A fresh level, a first volley whose halves are in the air, and a second volley just fired.
void MakeBusy(Engine& e) {
    Prefs::SetInt("LevelNo", kBusyLevel);
    Prefs::SetInt("Toturial", 1);
    SceneManager::LoadScene("Gameplay");
    e.Frame(kFrame);
    for (int i = 0; i < 30; ++i) e.Frame(kFrame);
    Volley(e);
    for (int i = 0; i < 22; ++i) e.Frame(kFrame);
    Volley(e);
}

void RunBusy(benchmark::State& state, Engine& e) {
    int blades = 0, flights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MakeBusy(e);
        blades = std::max(blades, Blades());
        flights = std::max(flights, Flights());
        state.ResumeTiming();
        auto start = Clock::now();
        for (int i = 0; i < kTimedFrames; ++i) e.Frame(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / kTimedFrames);
    }
    state.counters["blades"] = blades;
    state.counters["flights"] = flights;
}

void BM_SlicingBusyUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    e.LoadFirstScene("Gameplay");
    RunBusy(state, e);
}
BENCHMARK(BM_SlicingBusyUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SlicingBusyDrawOpenGL(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    o.engine->LoadFirstScene("Gameplay");
    RunBusy(state, *o.engine);
    state.counters["drawCalls"] = o.renderer->stats().drawCalls;
    state.counters["sprites"] = o.renderer->stats().sprites;
    state.SetLabel(o.backend);
}
BENCHMARK(BM_SlicingBusyDrawOpenGL)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bot plays from a fresh save, with nothing drawn, as `--headless --autoplay` does.
void BM_SlicingBotSimulation(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    double game = 0, wall = 0;
    int won = 0, lost = 0;
    for (auto _ : state) {
        Engine e;
        scenes::RegisterScenes(e.sceneManager());
        e.LoadFirstScene("Gameplay");
        game::SlicingBot bot(static_cast<int>(state.range(0)));
        auto start = Clock::now();
        for (long long i = 0; i < 60LL * 180 * state.range(0) && bot.BeforeFrame(kFrame); ++i) e.Frame(kFrame);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        game::BotReport r = bot.Report();
        game += r.gameSeconds;
        won += r.levelsWon;
        lost += r.levelsLost;
    }
    state.counters["gameSecondsPerWallSecond"] = wall > 0 ? game / wall : 0;
    state.counters["levelsWon"] = won;
    state.counters["levelsLost"] = lost;
}
BENCHMARK(BM_SlicingBotSimulation)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
