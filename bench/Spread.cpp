/*
 * Reduces a run of frame times to a few figures and turns those into table rows. SpreadOf reads
 * the same data in two orders: a sorted copy gives the percentile and the worst frame, while the
 * original order gives the thousand-frame windows and the streaks. ReportSpread passes the ratios
 * to the table and writes the wider picture to stderr, apart from the rows on stdout.
 */
#include "bench/Spread.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/Table.h"

namespace bench {

Spread SpreadOf(const std::vector<double>& ms) {
    Spread s;
    if (ms.empty()) return s;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    s.frames = static_cast<int>(n);
    s.medianMs = Median(sorted);
    // Ranks count from 1, hence the minus one below: 240 frames give ceil(237.6) = 238, so
    // sorted[237].
    size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    s.worstMs = sorted.back();
    constexpr size_t kWindow = 1000;
    // Only full windows count: 2500 frames give two and the last 500 are left out; under 1000
    // frames both figures stay 0.
    for (size_t from = 0; from + kWindow <= n; from += kWindow) {
        double m = Median(std::vector<double>(ms.begin() + long(from), ms.begin() + long(from + kWindow)));
        s.windowMedianMinMs = from ? std::min(s.windowMedianMinMs, m) : m;
        s.windowMedianMaxMs = from ? std::max(s.windowMedianMaxMs, m) : m;
    }
    int run = 0;
    for (double m : ms) {
        // Exactly twice the median does not count, and one such frame ends the streak.
        run = m > 2 * s.medianMs ? run + 1 : 0;
        if (run) ++s.over2x;
        s.longestRun = std::max(s.longestRun, run);
    }
    return s;
}

void ReportSpread(const std::string& figure, const std::vector<double>& ms, const engine::MachineSide& machine) {
    Spread s = SpreadOf(ms);
    // An empty run adds no rows and no log line.
    if (!s.frames) return;
    Report({figure + ": p99 against median", s.p99Ms, s.medianMs, "ms", AtMost, 2, s.frames});
    Report({figure + ": slowest", s.worstMs, 1000 / 60.0, "ms", AtMost, 1, s.frames});
    // The target is no frame over 2x the median: the share read against none.
    Report({figure + ": frames over 2x median", s.overShare(), 0, "%", AtMostOver, 0, s.frames});
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::fprintf(stderr,
                 "%s: %d frames, median %.2f, p99 %.2f, worst %.1f ms; over 2x the median %d (%.2f%%), longest run %d; "
                 "medians of 1000 frames %.2f-%.2f ms; "
                 "steal %.0f ms, other processes on our cores %.0f ms, switches %ld involuntary / %ld voluntary, faults %ld minor / %ld major; load %.1f %.1f %.1f\n",
                 figure.c_str(), s.frames, s.medianMs, s.p99Ms, s.worstMs, s.over2x, s.overShare(), s.longestRun, s.windowMedianMinMs,
                 s.windowMedianMaxMs, machine.stealMs, machine.othersMs,
                 machine.involuntarySwitches, machine.voluntarySwitches, machine.minorFaults, machine.majorFaults, load[0], load[1],
                 load[2]);
}

}  // namespace bench
