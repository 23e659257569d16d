// Start to first drawn frame, and resident memory at that frame: the game (headless, its first
// scene, --frame-stats) against a bare SDL + OpenGL program (bare_gl_window), launched
// alternately so both see the same machine. Each child says itself when its first frame was done
// (steady clock, shared by every process) and how much memory it held then; the time counts from
// just before the launch. Budgets: at most 2× the bare program, at most 25 MiB over it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/Child.h"
#include "bench/Table.h"

namespace {

using bench::Beside;
using bench::Median;
using bench::RunChild;

constexpr int kLaunches = 15;  // of each program, after one warm-up launch each

struct Launch {
    double ms = 0;   // launch to first frame done
    double mib = 0;  // resident memory then
};

void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string bare = Beside("bare_gl_window"), game = Beside("../pulpwheel");
    const std::string out = (dir / "out.txt").string(), stats = (dir / "stats.json").string(), save = (dir / "save.db").string();

    auto launchBare = [&](Launch& l) {
        double t0 = bench::SteadySeconds();
        if (!RunChild({bare}, out)) return false;
        double at = 0;
        std::FILE* f = std::fopen(out.c_str(), "r");
        bool ok = f && std::fscanf(f, "firstFrameClockSeconds %lf firstFrameResidentMiB %lf", &at, &l.mib) == 2;
        if (f) std::fclose(f);
        l.ms = (at - t0) * 1e3;
        return ok;
    };
    auto launchGame = [&](Launch& l) {
        double t0 = bench::SteadySeconds();
        if (!RunChild({game, "--headless", "--frames", "1", "--save", save, "--frame-stats", stats}, out)) return false;
        std::ifstream in(stats);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return false;
        l.ms = (j.value("firstFrameClockSeconds", 0.0) - t0) * 1e3;
        l.mib = j.value("firstFrameResidentMiB", 0.0);
        return true;
    };

    std::vector<double> bareMs, bareMiB, gameMs, gameMiB;
    for (auto _ : state) {
        Launch b, g;
        if (!launchBare(b) || !launchGame(g)) {  // warm-up: file caches, the save file
            state.SkipWithError("a launch failed (no OpenGL context offscreen, or the game did not start)");
            break;
        }
        for (int i = 0; i < kLaunches; ++i) {
            if (!launchBare(b) || !launchGame(g)) {
                state.SkipWithError("a launch failed");
                break;
            }
            bareMs.push_back(b.ms), bareMiB.push_back(b.mib);
            gameMs.push_back(g.ms), gameMiB.push_back(g.mib);
        }
    }
    std::filesystem::remove_all(dir);
    if (gameMs.empty()) return;
    state.counters["gameMs"] = Median(gameMs);
    state.counters["bareMs"] = Median(bareMs);
    bench::Report({"start to first frame (median)", Median(gameMs), Median(bareMs), "ms", bench::AtMost, 2,
                   static_cast<int>(gameMs.size())});
    bench::Report({"resident memory at first frame", Median(gameMiB), Median(bareMiB), "MiB", bench::AtMostOver, 25,
                   static_cast<int>(gameMiB.size())});
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
