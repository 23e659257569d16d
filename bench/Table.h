// The one table `make bench` prints: a row per figure with our figure, the yardstick timed in the
// same run, their ratio and the budget on it. The machines are shared and noisy, so a figure is
// only ever read against something measured beside it.
//
// Adding a row (see docs/ARCHITECTURE.md, "Benchmarks"):
//  - a benchmark that measures ours and its yardstick itself calls bench::Report({...}) once it
//    has them (a later Report of the same figure replaces the row);
//  - two plain Google benchmarks of one program become a row with
//    BENCH_COMPARE("figure", "BM_Ours", "BM_Yardstick", bench::AtMost, 1.5);
//  - a plain Google benchmark read against a 60 Hz frame becomes a row with
//    BENCH_AGAINST_FRAME("figure", "BM_Ours", 1 / 50.0);
//  - end the file with PULPWHEEL_BENCH_MAIN() instead of BENCHMARK_MAIN().
// Run alone, a program prints Google Benchmark's usual lines and then its table; with --rows
// (what tools/run-bench passes) it prints only its rows, tab-separated, for the one table.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

enum Budget {
    AtMost,      // ours / yardstick must be at most `budget` (times, sizes)
    AtLeast,     // ours / yardstick must be at least `budget` (rates)
    AtMostOver,  // ours − yardstick must be at most `budget`, in the unit (memory over a bare program)
};

struct Row {
    std::string figure;   // what is measured, as a reader of the table knows it
    double ours = 0;      // our figure, in `unit`
    double yardstick = 0; // what it is read against, timed in the same run, in `unit`
    std::string unit;     // "ms", "screens", "MiB", "game s/s", ...
    Budget kind = AtMost;
    double budget = 0;    // the allowed ratio (or difference, for AtMostOver)
    int runs = 0;         // samples behind the figure (frames, launches, levels); 0 = Google's iterations
};

/// Adds a row to this program's table; a row of the same figure already there is replaced.
void Report(const Row& row);

/// Registers a row made after the run from two benchmarks of this program: the real time per
/// iteration of `ours` against that of `yardstick` (full benchmark names, e.g. "BM_StoreWrite").
bool Compare(const std::string& figure, const std::string& ours, const std::string& yardstick, Budget kind, double budget);

/// The same against a 60 Hz frame (16.7 ms) as the yardstick: `budget` is the share of a frame allowed.
bool CompareToFrame(const std::string& figure, const std::string& ours, double budget);

/// The middle of the values (0 when there are none).
double Median(std::vector<double> v);

/// Runs the program's benchmarks and prints its table (see the top of this file).
int Main(int argc, char** argv);

}  // namespace bench

#define BENCH_CONCAT2(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT2(a, b)
#define BENCH_COMPARE(figure, ours, yardstick, kind, budget) \
    static const bool BENCH_CONCAT(bench_compare_, __LINE__) = ::bench::Compare(figure, ours, yardstick, kind, budget)
#define BENCH_AGAINST_FRAME(figure, ours, budget) \
    static const bool BENCH_CONCAT(bench_compare_, __LINE__) = ::bench::CompareToFrame(figure, ours, budget)
#define PULPWHEEL_BENCH_MAIN() \
    int main(int argc, char** argv) { return ::bench::Main(argc, argv); }
