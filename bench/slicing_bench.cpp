// The fruit-slicing scene at its busiest: a turning wheel full of fruit, a three-blade volley in
// the air and the halves of the volley before still flying to the jug. Rows: the update alone
// (no drawing) against a 60 Hz frame (budget 1/50 of it); the same frames drawn with OpenGL
// offscreen at 720 × 1280 against one full-screen blended layer (budget 1.5×, and 1.5 screens
// of fill); the level-complete panel opening over the level (budget 2×); and the headless bot
// playing the 20 levels of `--autoplay slicing --levels 20` (budget 2000 game s a wall s).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "slicing/BonusLevelController.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutEffect.h"
#include "slicing/GameManager.h"
#include "slicing/LevelGenerator.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.f;
constexpr int kTimedFrames = 6;    // the stretch of one volley's flight, timed per iteration

// The levels the rows play, found in the level table as the loaded scene holds it, never by a
// fixed LevelNo: the table's order changes as levels are added and moved, and a bonus level has
// no wheel (two cannons and a bar instead), so a row that landed on one would time another scene
// under the wheel's name. The busiest is the wheel with the most fruits (stacked ones count);
// ties go to the later level, whose wheel turns hardest.
struct PlayedLevels {
    int busiest = -1;   // the most fruits of all wheels
    int complete = -1;  // the most fruits of the wheels whose win opens the level-complete panel
    int spin = -1;      // the most fruits of the fifth levels, whose win opens the fortune wheel
};

// Whether the win of LevelNo `index` opens the fortune wheel: every fifth level shown.
bool OpensWheel(int index) { return (index + 1) % 5 == 0; }

[[noreturn]] void Stop(const std::string& why) {
    std::fprintf(stderr, "slicing_bench: %s\n", why.c_str());
    std::fflush(stderr);
    std::exit(2);
}

PlayedLevels FindLevels() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->Levels) Stop("the Gameplay scene holds no level set");
    Transform* set = gm->Levels->transform();
    PlayedLevels out;
    int most = -1, mostComplete = -1, mostSpin = -1;
    for (int i = 0; i < set->childCount(); ++i) {
        GameObject* level = set->GetChild(i)->gameObject();
        auto* gen = level->GetComponent<game::LevelGenerator>();
        if (!gen || level->GetComponent<game::BonusLevelController>()) continue;
        int fruits = static_cast<int>(gen->InitializePoints.size());
        if (fruits >= most) most = fruits, out.busiest = i;
        if (OpensWheel(i) && fruits >= mostSpin) mostSpin = fruits, out.spin = i;
        if (!OpensWheel(i) && fruits >= mostComplete) mostComplete = fruits, out.complete = i;
    }
    if (out.busiest < 0 || out.complete < 0 || out.spin < 0)
        Stop("the level table lacks a wheel level for every row (busiest " + std::to_string(out.busiest) +
             ", complete panel " + std::to_string(out.complete) + ", fortune wheel " + std::to_string(out.spin) + ")");
    return out;
}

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
// Stops the bench if the level started is not a wheel.
void MakeBusy(Engine& e, int level) {
    Prefs::SetInt("LevelNo", level);
    Prefs::SetInt("Toturial", 1);
    SceneManager::LoadScene("Gameplay");
    e.Frame(kFrame);
    for (int i = 0; i < 30; ++i) e.Frame(kFrame);
    game::GameManager* gm = game::GameManager::instance.get();
    if (game::BonusLevelController::Instance || !gm || gm->levelFruits <= 0)
        Stop("LevelNo " + std::to_string(level) + " started no wheel with fruit (a bonus level?); the rows time wheels only");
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
    const int level = FindLevels().busiest;
    std::vector<double> ms;
    int blades = 0, flights = 0;
    for (auto _ : state) {
        for (int run = 0; run < kBusyRuns; ++run) {
            MakeBusy(e, level);
            blades = std::max(blades, Blades());
            flights = std::max(flights, Flights());
            for (int i = 0; i < kTimedFrames; ++i) {
                auto start = Clock::now();
                e.Frame(kFrame);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    }
    state.counters["level"] = level;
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
    const int level = FindLevels().busiest;
    bench::FrameSampler sampler(*o);
    for (auto _ : state) {
        for (int run = 0; run < kBusyRuns; ++run) {
            MakeBusy(*o->engine, level);
            sampler.Scene(kTimedFrames);
            sampler.Yard(kTimedFrames);
        }
    }
    state.counters["level"] = level;
    state.counters["drawCalls"] = o->renderer->stats().drawCalls;
    state.counters["sprites"] = o->renderer->stats().sprites;
    state.SetLabel(o->backend);
    sampler.Report("fruit slicing, busiest", 1.5);
}
BENCHMARK(BM_SlicingBusyDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// The level is won while it is busy: a second later its panel pops in over it, dim and all. A
// fifth level opens the fortune wheel instead of the complete panel. The save says the game was
// rated, so no rating request comes over the complete panel.
// Stops the bench unless the win of LevelNo `level` opened the panel its row is named after.
void PanelShown(int level) {
    game::GameManager* gm = game::GameManager::instance.get();
    auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    bool spin = gm && shown(gm->spiningWheelPanel);
    if (!gm || !shown(gm->GameCompletePanel) || spin != OpensWheel(level))
        Stop("the win of LevelNo " + std::to_string(level) + " did not open the " +
             (OpensWheel(level) ? "fortune wheel" : "level-complete panel"));
}

void PanelOpening(benchmark::State& state, int PlayedLevels::* which, const char* figure) {
    auto o = DrawnGameplay(state);
    if (!o) return;
    const int level = FindLevels().*which;
    Prefs::SetInt("Rated", 1);
    state.counters["level"] = level;
    bench::FrameSampler sampler(*o);
    for (auto _ : state) {
        for (int run = 0; run < 4; ++run) {
            MakeBusy(*o->engine, level);
            if (auto* gm = game::GameManager::instance.get()) gm->UpdateFruits(gm->levelFruits);
            for (int step = 0; step < 12; ++step) {
                sampler.Scene(10);
                sampler.Yard(10);
            }
            PanelShown(level);
        }
    }
    sampler.Report(figure, 2);
}
void BM_SlicingCompletePanel(benchmark::State& state) { PanelOpening(state, &PlayedLevels::complete, "fruit slicing, level-complete panel"); }
void BM_SlicingSpinPanel(benchmark::State& state) { PanelOpening(state, &PlayedLevels::spin, "fruit slicing, fortune-wheel panel"); }
BENCHMARK(BM_SlicingCompletePanel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlicingSpinPanel)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game itself, as `--headless --autoplay slicing --levels 20` runs it (fresh save, fixed seed);
// its report says how many game seconds it played in how much wall time.
void BM_SlicingBot20Levels(benchmark::State& state) { bench::ReportBotRate(state, "slicing", "fruit slicing bot, 20 levels headless"); }
BENCHMARK(BM_SlicingBot20Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
