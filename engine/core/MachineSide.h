// What the machine did to this process over a stretch of frames: time the host took from the cores
// we may run on (steal), time other processes ran on them, our threads' context switches and our
// page faults. On a shared machine these say whether uneven frames were ours or the cores' (read
// in --frame-stats files and beside the steadiness benchmark).
#pragma once

namespace engine {

struct MachineSide {
    double stealMs = 0;            // the host ran something else on the cores we are allowed
    double othersMs = 0;           // other processes of this machine ran on those cores
    long involuntarySwitches = 0;  // our threads taken off a core for another
    long voluntarySwitches = 0;    // our threads waiting (for the GPU, a lock, a file)
    long minorFaults = 0, majorFaults = 0;

    /// The counters as they stand (since boot, or since the process started). Before a
    /// subtraction `othersMs` holds the cores' busy time less ours.
    static MachineSide Now();
    MachineSide operator-(const MachineSide& before) const;
    MachineSide operator+(const MachineSide& more) const;
};

}  // namespace engine
