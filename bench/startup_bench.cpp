// Start to first drawn frame, and resident memory at that frame: the game (headless, its first
// scene, --frame-stats) against a bare SDL + OpenGL program (bare_gl_window), launched
// alternately so both see the same machine. Each child says itself when its first frame was done
// (steady clock, shared by every process) and how much memory it held then; the time counts from
// just before the launch. Budgets: at most 2× the bare program, at most 25 MiB over it.
// Two more rows show the floor under the game on this renderer: the bare program with SDL's
// renderer and one textured draw (bare_gl_window --textured), against the same yardstick.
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

    auto launchBare = [&](Launch& l, bool textured) {
        double t0 = bench::SteadySeconds();
        if (!RunChild(textured ? std::vector<std::string>{bare, "--textured"} : std::vector<std::string>{bare}, out)) return false;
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

    std::vector<double> bareMs, bareMiB, gameMs, gameMiB, floorMs, floorMiB;
    for (auto _ : state) {
        Launch b, g, f;
        // Warm-up: file caches, the save file and the art cache beside it (a player's every start
        // after the first).
        if (!launchBare(b, false) || !launchGame(g) || !launchBare(f, true)) {
            state.SkipWithError("a launch failed (no OpenGL context offscreen, or the game did not start)");
            break;
        }
        for (int i = 0; i < kLaunches; ++i) {
            if (!launchBare(b, false) || !launchGame(g) || !launchBare(f, true)) {
                state.SkipWithError("a launch failed");
                break;
            }
            bareMs.push_back(b.ms), bareMiB.push_back(b.mib);
            gameMs.push_back(g.ms), gameMiB.push_back(g.mib);
            floorMs.push_back(f.ms), floorMiB.push_back(f.mib);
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
    bench::Report({"floor: bare + SDL renderer, one textured draw (start)", Median(floorMs), Median(bareMs), "ms", bench::AtMost, 2,
                   static_cast<int>(floorMs.size())});
    bench::Report({"floor: bare + SDL renderer, one textured draw (memory)", Median(floorMiB), Median(bareMiB), "MiB",
                   bench::AtMostOver, 25, static_cast<int>(floorMiB.size())});
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
