// The fruit-slicing scene at its busiest: a turning wheel full of fruit, a three-blade volley in
// the air and the halves of the volley before still flying to the jug. Rows: the update alone
// (no drawing) against a 60 Hz frame (budget 1/50 of it); the same frames drawn with OpenGL
// offscreen at 720 × 1280 against one full-screen blended layer (budget 1.5×, and 1.5 screens
// of fill); the level-complete panel opening over the level (budget 2×); and the headless bot
// playing the 20 levels of `--autoplay slicing --levels 20` (budget 2000 game s a wall s).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bench/Child.h"
#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/services/Prefs.h"
#include "scenes/SceneList.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutEffect.h"
#include "slicing/GameManager.h"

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
void MakeBusy(Engine& e, int level = kBusyLevel) {
    Prefs::SetInt("LevelNo", level);
    Prefs::SetInt("Toturial", 1);
    SceneManager::LoadScene("Gameplay");
    e.Frame(kFrame);
    for (int i = 0; i < 30; ++i) e.Frame(kFrame);
    Volley(e);
    for (int i = 0; i < 22; ++i) e.Frame(kFrame);
    Volley(e);
}

constexpr int kBusyRuns = 20;  // busy moments timed per figure (kTimedFrames frames each)

void BM_SlicingBusyUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    e.LoadFirstScene("Gameplay");
    std::vector<double> ms;
    int blades = 0, flights = 0;
    for (auto _ : state) {
        for (int run = 0; run < kBusyRuns; ++run) {
            MakeBusy(e);
            blades = std::max(blades, Blades());
            flights = std::max(flights, Flights());
            for (int i = 0; i < kTimedFrames; ++i) {
                auto start = Clock::now();
                e.Frame(kFrame);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    }
    state.counters["blades"] = blades;
    state.counters["flights"] = flights;
    bench::Report({"fruit slicing, busiest: update", bench::Median(ms), 1000 / 60.0, "ms", bench::AtMost, 1 / 50.0,
                   static_cast<int>(ms.size())});
}
BENCHMARK(BM_SlicingBusyUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

// The fruit game drawn offscreen with OpenGL; nullptr (and the benchmark skipped) without it.
std::unique_ptr<bench::OffscreenEngine> DrawnGameplay(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    auto o = std::make_unique<bench::OffscreenEngine>();
    if (!o->engine) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    o->engine->LoadFirstScene("Gameplay");
    return o;
}

void BM_SlicingBusyDraw(benchmark::State& state) {
    auto o = DrawnGameplay(state);
    if (!o) return;
    bench::FrameSampler sampler(*o);
    for (auto _ : state) {
        for (int run = 0; run < kBusyRuns; ++run) {
            MakeBusy(*o->engine);
            sampler.Scene(kTimedFrames);
            sampler.Yard(kTimedFrames);
        }
    }
    state.counters["drawCalls"] = o->renderer->stats().drawCalls;
    state.counters["sprites"] = o->renderer->stats().sprites;
    state.SetLabel(o->backend);
    sampler.Report("fruit slicing, busiest", 1.5);
}
BENCHMARK(BM_SlicingBusyDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// The level is won while it is busy: a second later its panel pops in over it, dim and all.
// Level 29 is a fifth level, so it opens the fortune wheel instead of the complete panel.
void PanelOpening(benchmark::State& state, int level, const char* figure) {
    auto o = DrawnGameplay(state);
    if (!o) return;
    bench::FrameSampler sampler(*o);
    for (auto _ : state) {
        for (int run = 0; run < 4; ++run) {
            MakeBusy(*o->engine, level);
            if (auto* gm = game::GameManager::instance.get()) gm->UpdateFruits(gm->levelFruits);
            for (int step = 0; step < 12; ++step) {
                sampler.Scene(10);
                sampler.Yard(10);
            }
        }
    }
    sampler.Report(figure, 2);
}
void BM_SlicingCompletePanel(benchmark::State& state) { PanelOpening(state, kBusyLevel - 1, "fruit slicing, level-complete panel"); }
void BM_SlicingSpinPanel(benchmark::State& state) { PanelOpening(state, kBusyLevel, "fruit slicing, fortune-wheel panel"); }
BENCHMARK(BM_SlicingCompletePanel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlicingSpinPanel)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game itself, as `--headless --autoplay slicing --levels 20` runs it (fresh save, fixed seed);
// its report says how many game seconds it played in how much wall time.
void BM_SlicingBot20Levels(benchmark::State& state) { bench::ReportBotRate(state, "slicing", "fruit slicing bot, 20 levels headless"); }
BENCHMARK(BM_SlicingBot20Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
