// What a tween drives: it reads its start value when the tween first runs and writes the value
// for an eased progress. Tween kinds (move, scale, any float, a sequence) are tracks; the manager
// only deals with time, loops and eases. ValueTrack is the usual one, over a getter and a setter.
#pragma once

#include <functional>
#include <utility>

#include "engine/math/Vector.h"

namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Reads the start value; with `relative` the target is start + the given amount.
    virtual void Begin(bool relative) = 0;
    /// Writes the value at eased progress e (0 = start, 1 = target; Back and Elastic overshoot).
    virtual void Apply(float eased) = 0;
    /// A round of a looping tween is over, before the next one is drawn: `boundary` is the eased
    /// progress the old round ended on (1 going out, 0 coming back), `restart` whether the next
    /// round starts over. A sequence finishes the old round here and rewinds for a restart.
    virtual void RoundEnded(float /*boundary*/, bool /*restart*/) {}
};

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

/// A float, Vector2, Vector3 or Color carried from its start value to a target.
template <class V>
class ValueTrack final : public TweenTrack {
public:
    /// Starts from whatever `get` returns at the first update.
    ValueTrack(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    /// Starts from a fixed value.
    ValueTrack(V from, std::function<void(V)> set, V to) : set_(std::move(set)), to_(to), from_(from) {}

    void Begin(bool relative) override {
        if (get_) from_ = get_();
        end_ = relative ? TweenAdd(from_, to_) : to_;
    }
    void Apply(float e) override {
        // The ends are written as given, not as a lerp result, so a finished tween lands exactly.
        if (set_) set_(e == 0 ? from_ : (e == 1 ? end_ : TweenLerp(from_, end_, e)));
    }

private:
    std::function<V()> get_;       // empty: start from from_
    std::function<void(V)> set_;
    V to_{};                       // target as given (an amount when relative)
    V from_{};                     // start value, read by Begin
    V end_{};                      // resolved target
};

}  // namespace engine
