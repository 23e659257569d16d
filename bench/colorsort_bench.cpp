// The colour sort puzzle. Rows: the solver on the slowest shipped level (budget 10 ms, the time a
// bot or a hint may take); the busiest board (the last level) with a pour in progress, its update
// against a 60 Hz frame (budget 1/50 of it), loaded again as "next" does (budget 1 ms), and drawn with OpenGL offscreen at 720 × 1280 against
// one full-screen blended layer (budget 1.5×, and 1.5 screens of fill); and the headless bot
// playing `--autoplay colorsort --levels 20` (budget 2000 game s a wall s).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bench/Child.h"
#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "colorsort/ColorManager.h"
#include "colorsort/ColorSortSolver.h"
#include "colorsort/decider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "scenes/Content.h"
#include "scenes/SceneList.h"
#include "scenes/colorsort/ColorSortData.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.f;
constexpr int kRuns = 12;         // pours timed per figure
constexpr int kTimedFrames = 18;  // frames of one pour timed (a layer runs in 20)

void BM_ColorSortSolverSlowestLevel(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const auto& data = content->Table<scenes::ColorSortData>();
    double slowest = 0;
    int level = 0, runs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < data.levels.size(); ++i) {
            std::vector<double> ms;
            for (int r = 0; r < 5; ++r) {
                auto start = Clock::now();
                auto result = game::ColorSortSolver::Solve(data.levels[i].tubes);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                benchmark::DoNotOptimize(result.moves.data());
                ++runs;
            }
            double m = bench::Median(ms);
            if (m > slowest) slowest = m, level = static_cast<int>(i) + 1;
        }
    }
    state.counters["level"] = level;
    bench::Report({"colour sort solver, slowest shipped level", slowest, 10, "ms", bench::AtMost, 1, runs});
}
BENCHMARK(BM_ColorSortSolverSlowestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// The last level, its first pour begun: the source has flown over and the first layer runs.
// False when it could not be set up (the figures then say nothing).
bool StartPour(Engine& e) {
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const auto& data = content->Table<scenes::ColorSortData>();
    Prefs::SetInt("Color_Level", static_cast<int>(data.levels.size()) - 1);
    SceneManager::LoadScene("ColorSort");
    for (int i = 0; i < 3; ++i) e.Frame(kFrame);
    game::ColorManager* cm = game::ColorManager::instance.get();
    if (!cm || !cm->shownLevel) return false;
    auto tubes = game::ColorSortSolver::Solve(data.levels.back().tubes).moves;
    if (tubes.empty()) return false;
    Transform* level = cm->shownLevel->transform();
    GameObject* from = level->Find("Tube" + std::to_string(tubes[0].from))->gameObject();
    GameObject* to = level->Find("Tube" + std::to_string(tubes[0].to))->gameObject();
    auto* d = from->GetComponent<game::decider>();
    d->filling(from, to);
    for (int i = 0; i < 240 && !d->transfer; ++i) e.Frame(kFrame);
    return d->transfer;
}

void BM_ColorSortPourUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    e.LoadFirstScene("ColorSort");
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            if (!StartPour(e)) {
                state.SkipWithError("the pour did not start");
                return;
            }
            for (int i = 0; i < kTimedFrames; ++i) {
                auto start = Clock::now();
                e.Frame(kFrame);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    }
    bench::Report({"colour sort, busiest board pouring: update", bench::Median(ms), 1000 / 60.0, "ms", bench::AtMost, 1 / 50.0,
                   static_cast<int>(ms.size())});
}
BENCHMARK(BM_ColorSortPourUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ColorSortPourDraw(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    o.engine->LoadFirstScene("ColorSort");
    bench::FrameSampler sampler(o);
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            if (!StartPour(*o.engine)) {
                state.SkipWithError("the pour did not start");
                return;
            }
            sampler.Scene(kTimedFrames);
            sampler.Yard(kTimedFrames);
        }
    }
    state.counters["drawCalls"] = o.renderer->stats().drawCalls;
    state.counters["sprites"] = o.renderer->stats().sprites;
    state.SetLabel(o.backend);
    sampler.Report("colour sort, busiest board pouring", 1.5);
}
BENCHMARK(BM_ColorSortPourDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// "next" between levels: the scene loaded again on the busiest board, to its first frame.
void BM_ColorSortNextLevelLoad(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    Prefs::SetInt("Color_Level", static_cast<int>(content->Table<scenes::ColorSortData>().levels.size()) - 1);
    e.LoadFirstScene("ColorSort");
    e.Frame(kFrame);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            auto start = Clock::now();
            SceneManager::LoadScene("ColorSort");
            e.Frame(kFrame);  // the old scene goes and the new one is built at this frame's end
            e.Frame(kFrame);  // its first frame: the level is made from its template and starts
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    bench::Report({"colour sort, next level (busiest board)", bench::Median(ms), 1, "ms", bench::AtMost, 1, static_cast<int>(ms.size())});
}
BENCHMARK(BM_ColorSortNextLevelLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game itself, as `--headless --autoplay colorsort --levels 20` runs it from a fresh save.
void BM_ColorSortBot20Levels(benchmark::State& state) { bench::ReportBotRate(state, "colorsort", "colour sort bot, 20 levels headless"); }
BENCHMARK(BM_ColorSortBot20Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
