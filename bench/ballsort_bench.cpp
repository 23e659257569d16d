// The ball-sort puzzle: the solver's time on the boards the game deals (every board is checked
// when it is dealt, so this is paid at every level start), against the 10 ms a level may take;
// and a busy board — eight tubes, five colours, a ball in the air — updated against a 60 Hz frame
// (budget 1/50 of it) and drawn with OpenGL offscreen against one full-screen layer (budget 1.5×);
// and the bot's 20 levels headless against real time (at least 2000 game seconds a wall second).
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "ballsort/BallManager.h"
#include "ballsort/BallPlacement.h"
#include "bench/Child.h"
#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortContent.h"

namespace {

using namespace engine;

constexpr double kSolverAllowanceMs = 10;
constexpr int kFrames = 240;

void BM_SolverPerDealtBoard(benchmark::State& state) {
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const auto& levels = content->Table<scenes::ballsort::BallSortContent>().levels;
    std::mt19937 rng(99);
    game::BallPlacement::Pick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    game::BallSortSolver solver;
    std::vector<double> ms;
    for (auto _ : state) {
        for (size_t row = 1; row < levels.size(); ++row)
            for (int i = 0; i < 20; ++i) {
                // The deal as the game makes it: draw, ask the solver, draw again while stuck.
                auto start = std::chrono::steady_clock::now();
                auto deal = game::BallPlacement::DealSolvable(levels[row].tube, levels[row].ball, pick, solver);
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                benchmark::DoNotOptimize(deal);
            }
    }
    double mean = 0;
    for (double m : ms) mean += m;
    mean /= static_cast<double>(std::max<size_t>(1, ms.size()));
    int n = static_cast<int>(ms.size());
    bench::Report({"ball sort: solver, a dealt board (mean)", mean, kSolverAllowanceMs, "ms", bench::AtMost, 1, n});
    bench::Report({"ball sort: solver, slowest dealt board", *std::max_element(ms.begin(), ms.end()), kSolverAllowanceMs, "ms",
                   bench::AtMost, 1, n});
}
BENCHMARK(BM_SolverPerDealtBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

// Five colours on seven tubes and the eighth added from the stock, one ball lifted over its tube.
void BusyBoard(Engine& e) {
    Prefs::SetInt("Level_Ball", 14);
    e.LoadFirstScene("FruitSort");
    for (int f = 0; f < 120; ++f) e.Frame(1 / 60.f);
    game::BallManager& bm = *game::BallManager::instance;
    bm.BranchVideo();
    for (int f = 0; f < 30; ++f) e.Frame(1 / 60.f);
    Vector3 at = bm.tubeArray[0]->transform()->position();
    Vector2 screen = Camera::main()->WorldToScreenPoint(at).xy();
    Input::QueuePointerDown(screen);
    e.Frame(1 / 60.f);
    Input::QueuePointerUp(screen);
    for (int f = 0; f < 20; ++f) e.Frame(1 / 60.f);
}

void BM_BusyBoardUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    BusyBoard(e);
    for (auto _ : state) bench::ReportUpdate("ball sort board (8 tubes, a ball lifted)", e, kFrames);
}
BENCHMARK(BM_BusyBoardUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BusyBoardDraw(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    BusyBoard(*o.engine);
    bench::FrameSampler sampler(o);
    for (auto _ : state) {
        for (int i = 0; i < kFrames / 10; ++i) {
            sampler.Scene(10);
            sampler.Yard(10);
        }
    }
    state.SetLabel(o.backend);
    sampler.Report("ball sort board (8 tubes)", 1.5);
}
BENCHMARK(BM_BusyBoardDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game itself, as `--headless --autoplay ballsort --levels 20` runs it from a fresh save.
void BM_BallSortBot20Levels(benchmark::State& state) { bench::ReportBotRate(state, "ballsort", "ball sort bot, 20 levels headless"); }
BENCHMARK(BM_BallSortBot20Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
