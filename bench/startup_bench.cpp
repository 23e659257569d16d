// Start to first drawn frame, and resident memory at that frame: the game (headless, its first
// scene, --frame-stats) against a bare SDL + OpenGL program (bare_gl_window), launched
// alternately so both see the same machine. Each child says itself when its first frame was done
// (steady clock, shared by every process) and how much memory it held then; the time counts from
// just before the launch. Budgets: at most 2× the bare program, at most 25 MiB over it.
// Two more rows show the floor under the game on this renderer: the bare program with SDL's
// renderer and one textured draw (bare_gl_window --textured), against the same yardstick.
// The game's own timeline of its start (the marks --frame-stats writes: the save, the window, the
// renderer, the first scene, each phase of the first frame), the median of every launch, goes to
// stderr (bench.log), so where the time and memory beyond the floor go can be read off.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "bench/Child.h"
#include "bench/Table.h"

namespace {

using bench::Beside;
using bench::Median;
using bench::RunChild;

constexpr int kLaunches = 15;  // of each program, after one warm-up launch each

// The game's start, mark by mark in the order they come (medians over the launches), beside the
// bare program's and the floor's whole start.
void PrintTimeline(const std::map<std::string, std::vector<std::pair<double, double>>>& marks, double bareMs, double bareMiB,
                   double floorMs, double floorMiB, int launches) {
    struct Line {
        std::string name;
        double ms, mib;
    };
    std::vector<Line> lines;
    for (const auto& [name, at] : marks) {
        std::vector<double> ms, mib;
        for (const auto& [t, m] : at) ms.push_back(t), mib.push_back(m);
        lines.push_back({name, Median(ms), Median(mib)});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.ms < b.ms; });
    std::fprintf(stderr, "start-up timeline, median of %d launches (ms after launch, resident MiB then):\n", launches);
    std::fprintf(stderr, "  %-34s %8.1f ms %7.1f MiB\n", "[bare program: first frame]", bareMs, bareMiB);
    std::fprintf(stderr, "  %-34s %8.1f ms %7.1f MiB\n", "[floor: first frame]", floorMs, floorMiB);
    double lastMs = 0, lastMiB = 0;
    for (const Line& l : lines) {
        std::fprintf(stderr, "  %-34s %8.1f ms %7.1f MiB   (+%.1f ms, %+.1f MiB)\n", l.name.c_str(), l.ms, l.mib, l.ms - lastMs, l.mib - lastMiB);
        lastMs = l.ms, lastMiB = l.mib;
    }
}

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
    // Mark name -> (ms after launch, MiB) of every timed launch.
    std::map<std::string, std::vector<std::pair<double, double>>> marks;
    bool keepMarks = false;
    auto launchGame = [&](Launch& l) {
        double t0 = bench::SteadySeconds();
        if (!RunChild({game, "--headless", "--frames", "1", "--save", save, "--frame-stats", stats}, out)) return false;
        std::ifstream in(stats);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return false;
        l.ms = (j.value("firstFrameClockSeconds", 0.0) - t0) * 1e3;
        l.mib = j.value("firstFrameResidentMiB", 0.0);
        if (keepMarks && j.contains("start") && j["start"].is_array())
            for (const auto& m : j["start"])
                marks[m.value("name", "?")].emplace_back((m.value("clockSeconds", 0.0) - t0) * 1e3, m.value("residentMiB", 0.0));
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
        keepMarks = true;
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
    PrintTimeline(marks, Median(bareMs), Median(bareMiB), Median(floorMs), Median(floorMiB), static_cast<int>(gameMs.size()));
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
