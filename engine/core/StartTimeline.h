// Moments on the way from the program's start to its first frame (the save opened, the window
// made, the first scene built, ...) with the resident memory at each, so a slow or heavy start can
// be taken apart. A mark costs a clock read and one small read of /proc; any thread may mark.
// `--frame-stats` writes the marks beside the first frame's figures.
#pragma once

#include <vector>

namespace engine {

class StartTimeline {
public:
    struct Mark {
        const char* name;     // a string literal
        double clockSeconds;  // steady clock (CLOCK_MONOTONIC), the same clock in every process
        double residentMiB;
    };

    /// Notes that `name` (a string literal) is done now, or at `clockSeconds` (a moment noted
    /// earlier on the steady clock) with the memory as it is now.
    static void Note(const char* name);
    static void Note(const char* name, double clockSeconds);
    /// The marks so far, in the order they were made.
    static std::vector<Mark> Marks();
    /// Forgets every mark (a new run in the same process starts its own timeline).
    static void Clear();
    /// Resident memory of this process now, in MiB (0 when it cannot be read).
    static double ResidentMiB();
    /// The steady clock now, in seconds.
    static double ClockSeconds();
};

}  // namespace engine
