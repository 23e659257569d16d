// Where one frame's time went, phase by phase (update, scene load, drawing, the GPU, art uploads),
// for finding the frames that stall. The engine and the renderer mark the end of each phase; it
// costs a clock read a mark and nothing at all while off. `--frame-stats` turns it on and lists the
// slowest frames with their phases.
#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/StartTimeline.h"

namespace engine {

class FramePhases {
public:
    using Clock = std::chrono::steady_clock;
    /// One phase: its name (a literal) and milliseconds.
    using Phase = std::pair<const char*, double>;

    bool enabled = false;  // off: Begin and Mark do nothing
    bool toTimeline = false;  // each mark also goes to the start's timeline (the first frame's)

    /// Starts a frame's record (the engine calls it first thing in Frame).
    void Begin() {
        if (!enabled) return;
        phases_.clear();
        notes_.clear();
        last_ = Clock::now();
    }
    /// Ends the phase `name` (a string literal) now; a phase marked twice in a frame adds up.
    void Mark(const char* name) { MarkAt(name, Clock::now()); }
    /// Ends the phase `name` at `now` (a moment noted earlier, not before the last mark).
    void MarkAt(const char* name, Clock::time_point now) {
        if (!enabled) return;
        double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        if (toTimeline) StartTimeline::Note(name, std::chrono::duration<double>(now.time_since_epoch()).count());
        for (Phase& p : phases_)
            if (p.first == name) {
                p.second += ms;
                return;
            }
        phases_.emplace_back(name, ms);
    }
    /// Adds `ms` to `name` (a string literal) as a note: time spent inside the phases, such as
    /// rasterising art during the draw walk. Notes do not move the phase clock.
    void Note(const char* name, double ms) {
        if (!enabled || ms <= 0) return;
        for (Phase& p : notes_)
            if (p.first == name) {
                p.second += ms;
                return;
            }
        notes_.emplace_back(name, ms);
    }
    /// The phases of the frame so far (the last frame's, between frames), in the order first marked.
    const std::vector<Phase>& phases() const { return phases_; }
    const std::vector<Phase>& notes() const { return notes_; }

private:
    std::vector<Phase> phases_;
    std::vector<Phase> notes_;
    Clock::time_point last_{};
};

/// Notes the time since `since` under `name` (a literal) in the running engine's frame phases,
/// for work deep inside a phase (a rasterisation, a texture upload); nothing when they are off.
void NotePhase(const char* name, FramePhases::Clock::time_point since);

}  // namespace engine
