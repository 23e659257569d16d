// How steady a long run of frames is: the median, the 99th percentile, the worst frame, how many
// frames went over twice the median and the longest stretch of such frames in a row. Read beside
// the machine's side of the run (time the host took from our cores, our own context switches and
// page faults), since a frame can only be as steady as the cores it runs on.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Spread {
    int frames = 0;
    double medianMs = 0, p99Ms = 0, worstMs = 0;
    int over2x = 0;       // frames over twice the median
    int longestRun = 0;   // the most such frames in a row
    // The medians of each 1000 frames in a row, lowest and highest: how far the machine's speed
    // drifts over seconds, which a frame-by-frame spread cannot tell apart from uneven frames.
    double windowMedianMinMs = 0, windowMedianMaxMs = 0;
    double overShare() const { return frames ? 100.0 * over2x / frames : 0; }
};

/// The spread of `ms` (nearest-rank p99, as `--frame-stats` counts it).
Spread SpreadOf(const std::vector<double>& ms);

/// What the machine did to this process while a run went on: read before and after it. Before a
/// subtraction `othersMs` holds the cores' busy time less ours.
struct MachineSide {
    double stealMs = 0;          // time the host ran something else on the cores we are pinned to
    double othersMs = 0;         // time other processes of this machine ran on those cores
    long involuntarySwitches = 0; // our threads taken off a core for another
    long voluntarySwitches = 0;
    long minorFaults = 0, majorFaults = 0;
    static MachineSide Now();
    MachineSide operator-(const MachineSide& before) const;
    MachineSide operator+(const MachineSide& more) const;
};

/// Rows "<figure>: p99 against median" (budget 2x), "<figure>: slowest" (against a 60 Hz frame) and
/// "<figure>: frames over 2x median" (in % of the frames; budget none), and a line in the log with
/// the whole spread and the machine's side.
void ReportSpread(const std::string& figure, const std::vector<double>& ms, const MachineSide& machine);

}  // namespace bench
