// Several tweens on one timeline: Append plays a tween after everything before it, Join plays it
// beside the last appended one, Insert at a given second; intervals and callbacks fill the gaps.
// The sequence is itself a tween: loops, delay, real time, OnComplete and Kill work on it.
//
//   TweenSequence::Create(panel).Append(Tween::Scale(panel->transform(), 1.1f, 0.15f))
//       .Append(Tween::Scale(panel->transform(), 1.f, 0.1f)).AppendInterval(0.3f)
//       .AppendCallback([this] { ShowButtons(); });
//
// Build it at once, before its first update: a tween's options (ease, loops, delay) must be set
// before it is appended, since its place on the timeline is fixed then. Endless loops inside a
// sequence play once. A tween whose target dies just stops; the rest of the sequence goes on.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;  // an empty handle

    /// A new empty sequence; with an `owner` it ends (quietly) when that object is destroyed.
    static TweenSequence Create(const Object* owner = nullptr);

    /// Plays `t` after everything already on the timeline.
    TweenSequence Append(Tween t) const;
    /// Plays `t` at the same time as the last appended tween.
    TweenSequence Join(Tween t) const;
    /// Plays `t` at `seconds` from the start of the sequence.
    TweenSequence Insert(float seconds, Tween t) const;
    /// Waits `seconds` before what is appended next.
    TweenSequence AppendInterval(float seconds) const;
    /// Calls `fn` when the timeline passes this point (each round, playing forwards).
    TweenSequence AppendCallback(std::function<void()> fn) const;

private:
    explicit TweenSequence(uint64_t id) : Tween(id) {}
    TweenSequence Place(double at, Tween t, bool setsJoinPoint) const;
};

}  // namespace engine
