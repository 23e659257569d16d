// How steady a long run of frames is: the median, the 99th percentile, the worst frame, how many
// frames went over twice the median and the longest stretch of such frames in a row. Read beside
// the machine's side of the run (engine::MachineSide), since a frame can only be as steady as the
// cores it runs on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/MachineSide.h"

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

/// Rows "<figure>: p99 against median" (budget 2x), "<figure>: slowest" (against a 60 Hz frame) and
/// "<figure>: frames over 2x median" (in % of the frames; budget none), and a line in the log with
/// the whole spread and the machine's side.
void ReportSpread(const std::string& figure, const std::vector<double>& ms, const engine::MachineSide& machine);

}  // namespace bench
