// Frame times and fill as the program itself sees them (`--frame-stats FILE`): each frame is timed
// from the start of its update to the end of its work, the GPU's included (the backend waits for
// the GPU every frame while this is on) and what the frame does after presenting (art arriving
// from the worker), leaving out only the present itself (a vsync wait in a window), so the
// figures are what a player's device would pay. Given the engine's frame phases, it also keeps
// where each frame's time went and lists the slowest frames phase by phase. Also the moment and
// the resident memory of the first drawn frame, for start-up figures.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/MachineSide.h"

namespace engine {

class RenderBackend;

class FrameStats {
public:
    struct Summary {
        int frames = 0;          // frames after the first (the first carries the scene's loading)
        double medianMs = 0;     // of those frames
        double p99Ms = 0;
        double maxMs = 0;
        double fillScreensMedian = 0;  // pixels filled a frame, in screens, of those frames
        double fillScreensMax = 0;
    };

    /// Makes the backend wait for the GPU at the end of every frame (nullptr: frames are not drawn);
    /// with `phases`, turns them on and keeps each frame's.
    explicit FrameStats(RenderBackend* backend, FramePhases* phases = nullptr);

    /// Call just before Engine::Frame.
    void Begin();
    /// Call just after it: records the frame's time (to the GPU's finish when it was drawn) and fill.
    void End();

    Summary Summarise() const;
    /// Writes the summary, the first frame's figures and every frame's time as JSON; false with a
    /// log line naming the file when it cannot be written.
    bool Write(const std::string& path) const;

    const std::vector<double>& ms() const { return ms_; }  // every frame's time, the first included
    const std::vector<double>& fill() const { return fill_; }
    /// Where a frame's time went.
    struct Phases {
        std::vector<FramePhases::Phase> phases, notes;
    };
    /// The phases and notes of frame `i` (empty without phases).
    const Phases& phasesOf(size_t i) const;
    /// The `count` slowest frames after the first, slowest first (their indices).
    std::vector<size_t> Slowest(size_t count) const;

private:
    RenderBackend* backend_;
    FramePhases* phases_;
    std::vector<Phases> framePhases_;  // per frame, with phases
    std::chrono::steady_clock::time_point begin_{};
    unsigned long long drawnBefore_ = 0;
    std::vector<double> ms_;
    std::vector<double> fill_;
    double firstFrameClock_ = 0;  // steady clock (CLOCK_MONOTONIC) seconds when the first frame was done
    double firstFrameRssMiB_ = 0; // resident memory then
    MachineSide machineAtStart_ = MachineSide::Now();
};

}  // namespace engine
