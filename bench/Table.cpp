/*
 * Gathers figures and prints them as one tab-separated table with a verdict on each. Rows arrive
 * in two ways: a benchmark calls Report while it runs, or a comparison registered before main is
 * worked out afterwards from the times Recorder kept by name. Main therefore keeps a fixed order:
 * run, turn comparisons into rows, print. Both lists are shared by the whole process and nothing
 * locks them.
 */
#include "bench/Table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

namespace bench {
namespace {

constexpr double kFrameMs = 1000 / 60.0;

struct Comparison {
    std::string figure, ours, yardstick;  // an empty yardstick: a 60 Hz frame
    Budget kind;
    double budget;
};

// A static inside the function is built on first use, so the BENCH_COMPARE initialisers of other
// source files can register before main, whatever order they run in.
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}
std::vector<Comparison>& Comparisons() {
    static std::vector<Comparison> c;
    return c;
}

// Google's reporter, also keeping each benchmark's real time per iteration in milliseconds.
class Recorder : public benchmark::ConsoleReporter {
public:
    struct Timed {
        double ms = 0;
        long long iterations = 0;
    };
    std::map<std::string, Timed> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        // Failed runs and aggregates are skipped, so a comparison naming a failed benchmark finds
        // no time. The adjusted time is in the benchmark's own unit: 5 us becomes 5 * 1e3 / 1e6 =
        // 0.005 ms. A repeated name keeps its last run.
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = {r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit),
                                             static_cast<long long>(r.iterations)};
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Number(double v) {
    char buf[32];
    double a = v < 0 ? -v : v;
    // Fewer decimals as the size grows: 123.4 prints as 123, 16.67 as 16.7, 1.5 as 1.50 and 0.02
    // as 0.0200.
    if (a >= 100) std::snprintf(buf, sizeof buf, "%.0f", v);
    else if (a >= 10) std::snprintf(buf, sizeof buf, "%.1f", v);
    else if (a >= 0.1) std::snprintf(buf, sizeof buf, "%.2f", v);
    else std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

bool Within(const Row& r) {
    switch (r.kind) {
        // A ratio needs a positive yardstick, so a zero one reads as OVER. AtMostOver subtracts
        // instead and can be read against 0.
        case AtMost: return r.yardstick > 0 && r.ours / r.yardstick <= r.budget;
        case AtLeast: return r.yardstick > 0 && r.ours / r.yardstick >= r.budget;
        case AtMostOver: return r.ours - r.yardstick <= r.budget;
    }
    return false;
}

// figure, ours, yardstick, ratio, budget, verdict, runs — tab-separated.
std::string Line(const Row& r) {
    std::string ratio, budget;
    if (r.kind == AtMostOver) {
        ratio = "+" + Number(r.ours - r.yardstick) + " " + r.unit;
        budget = "<= +" + Number(r.budget) + " " + r.unit;
    } else {
        ratio = r.yardstick > 0 ? Number(r.ours / r.yardstick) + "x" : "-";
        budget = (r.kind == AtMost ? "<= " : ">= ") + Number(r.budget) + "x";
    }
    return r.figure + "\t" + Number(r.ours) + " " + r.unit + "\t" + Number(r.yardstick) + " " + r.unit + "\t" + ratio + "\t" +
           budget + "\t" + (Within(r) ? "ok" : "OVER") + "\t" + std::to_string(r.runs);
}

}  // namespace

// Taken by value, so sorting leaves the caller's order alone. An even count averages the middle
// two: 1, 2, 3, 10 gives 2.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const Row& row) {
    // Replacing in place keeps the row's position in the table.
    for (Row& r : Rows())
        if (r.figure == row.figure) {
            r = row;
            return;
        }
    Rows().push_back(row);
}

bool Compare(const std::string& figure, const std::string& ours, const std::string& yardstick, Budget kind, double budget) {
    Comparisons().push_back({figure, ours, yardstick, kind, budget});
    return true;
}

bool CompareToFrame(const std::string& figure, const std::string& ours, double budget) {
    // The empty yardstick is what Main recognises as a 60 Hz frame. A budget of 1/50 allows about
    // 0.33 ms.
    Comparisons().push_back({figure, ours, {}, AtMost, budget});
    return true;
}

int Main(int argc, char** argv) {
    bool rowsOnly = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // Taken out before Google's parser sees it, since an argument it does not know ends the
        // program with 1.
        if (std::strcmp(argv[i], "--rows") == 0) rowsOnly = true;
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;

    Recorder recorder;
    if (rowsOnly) recorder.SetOutputStream(&std::cerr);  // Google's lines go aside; the rows are the output
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    for (const Comparison& c : Comparisons()) {
        auto a = recorder.times.find(c.ours), b = recorder.times.find(c.yardstick);
        if (a == recorder.times.end()) continue;  // filtered out or failed
        if (c.yardstick.empty()) {
            Report({c.figure, a->second.ms, kFrameMs, "ms", c.kind, c.budget, static_cast<int>(a->second.iterations)});
            continue;
        }
        if (b == recorder.times.end()) continue;
        // Short figures read better in microseconds.
        double k = b->second.ms < 0.1 ? 1e3 : 1;
        Report({c.figure, a->second.ms * k, b->second.ms * k, k > 1 ? "us" : "ms", c.kind, c.budget,
                static_cast<int>(a->second.iterations)});
    }
    // The unnamed column in the heading is the verdict.
    if (!rowsOnly) std::printf("\nfigure\tours\tyardstick\tratio\tbudget\t\truns\n");
    for (const Row& r : Rows()) std::printf("%s\n", Line(r).c_str());
    // A row over budget shows only in its verdict; the exit code stays 0.
    return 0;
}

}  // namespace bench
