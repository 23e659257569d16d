// Runs every tween once a frame, in the tween phase (after sequences, before LateUpdate). Tweens
// live here by id, so a handle either finds its tween or learns that it is gone; a tween keeps its
// target only as an id and checks it before every step, so a destroyed target is never touched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/object/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class TweenManager : public Subsystem {
public:
    struct Entry {
        uint64_t id = 0;                        // the handle's id, unique for the whole run
        std::unique_ptr<TweenTrack> track;      // what is driven
        ObjectId target;                        // the object the tween dies with
        bool hasTarget = false;                 // false: a free tween (Tween::To without an owner)
        float duration = 0;                     // seconds of one round
        float delay = 0;                        // seconds left before the first update
        Ease ease = Ease::Linear;               // used when there is no curve
        std::shared_ptr<const AnimationCurve> curve;  // eases instead of `ease` when set
        int loops = 1;                          // rounds in all; -1 = forever
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;                  // real time instead of game time
        bool relative = false;                  // target = start + given amount
        std::function<void()> onComplete;       // after the last round
        bool started = false;                   // Begin has read the start value
        bool killed = false;                    // ended; swept at the end of the update
        double elapsed = 0;                     // seconds run since the delay ended
        long long round = 0;                    // the round last drawn
        uint64_t parent = 0;                    // a sequence that drives this tween instead of the manager
    };

    void OnTweens() override;

    /// The manager of the running engine, or nullptr when no engine exists.
    static TweenManager* Current();

    /// Takes a new tween; it first runs in the next tween phase. Returns its id.
    uint64_t Add(std::unique_ptr<TweenTrack> track, float seconds, const Object* target);
    /// The live tween with this id, or nullptr. Transient — do not store.
    Entry* Find(uint64_t id);
    /// Ends a tween; with `complete` it is first drawn at its end and OnComplete runs.
    void Kill(Entry& e, bool complete);
    /// Kill for every tween of `target` (and, for a GameObject, of its components).
    int KillTarget(const Object* target, bool complete);
    /// Draws a tween `t` seconds after its start (loops and ease applied); `toEnd` draws its end.
    void Render(Entry& e, double t, bool toEnd = false);
    /// Seconds from start to end over every round (infinite for endless loops).
    static double Span(const Entry& e);
    /// Whether the tween's target still exists (always true for a free tween).
    static bool TargetAlive(const Entry& e);
    /// Runs a user callback; an exception ends the tween with a log line instead of the frame loop.
    bool Guard(Entry& e, const std::function<void()>& fn);
    /// Tweens still running (for tests and leak checks).
    size_t activeCount() const;

    static constexpr double kSlack = 1e-6;  // float frame times add up a hair short; never lose a frame to it

private:
    void Advance(Entry& e, double dt);
    void Finish(Entry& e);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;   // in creation order, so tweens run in that order
    std::unordered_map<uint64_t, Entry*> byId_;
    static inline uint64_t nextId_ = 1;             // never reused, even across engines of one process
};

}  // namespace engine
