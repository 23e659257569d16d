// Tweens: a value carried from where it stands to a target over some seconds, with an ease,
// loops, a delay and a completion action. A Tween is a small handle (an id); it reads as inactive
// once its tween ended, was killed or lost its target, and every call on a dead handle does nothing.
//
//   Tween::Scale(level, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   Tween::LocalRotate(wheel, z + step.z, t).SetEase(step.curve).OnComplete([this] { NextStep(); });
//
// Tweens follow scaled time (SetUpdate(true) for real time), read their start value at their first
// update, and end quietly when their target is destroyed: OnComplete runs only for a tween that
// reached its end (or was killed with complete = true).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Vector.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class Transform;

enum class LoopType {
    Restart,  // every round runs start → target
    Yoyo,     // rounds alternate start → target, target → start
};
using Loop = LoopType;  // the short name: SetLoops(-1, Loop::Yoyo)

/// Anything with a public `color` field (sprite renderers, images, labels).
template <class T>
concept HasColor = std::is_base_of_v<Object, T> && requires(T& t) {
    { t.color } -> std::convertible_to<Color>;
    t.color = Color{};
};

class Tween {
public:
    static inline Ease defaultEase = Ease::Linear;  // the ease of a new tween until SetEase

    Tween() = default;  // an empty handle: inactive, every call does nothing

    /// World position (for a RectTransform: canvas units, written to anchoredPosition).
    static Tween Move(Transform* target, Vector3 to, float seconds);
    static Tween MoveX(Transform* target, float to, float seconds);
    static Tween MoveY(Transform* target, float to, float seconds);
    /// Local position (for a RectTransform: anchoredPosition, with localPosition.z).
    static Tween LocalMove(Transform* target, Vector3 to, float seconds);
    static Tween LocalMoveX(Transform* target, float to, float seconds);
    static Tween LocalMoveY(Transform* target, float to, float seconds);
    /// World Euler angles in degrees, taken literally: from 0 to 360 is one full turn.
    static Tween Rotate(Transform* target, Vector3 euler, float seconds);
    /// World z rotation only, in degrees.
    static Tween Rotate(Transform* target, float zDegrees, float seconds);
    static Tween LocalRotate(Transform* target, Vector3 euler, float seconds);
    static Tween LocalRotate(Transform* target, float zDegrees, float seconds);
    static Tween Scale(Transform* target, Vector3 to, float seconds);
    /// The same scale on all three axes.
    static Tween Scale(Transform* target, float to, float seconds);

    /// Any value through a getter (read at the first update) and a setter. With an `owner` the
    /// tween ends when that object is destroyed and the getter and setter are never called after;
    /// without one they must stay valid for as long as the tween runs.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                    const Object* owner = nullptr);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float seconds,
                    const Object* owner = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float seconds,
                    const Object* owner = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds,
                    const Object* owner = nullptr);
    /// From a fixed start value to `to`, written through `set` (counters, fill amounts).
    static Tween To(float from, float to, std::function<void(float)> set, float seconds, const Object* owner = nullptr);
    static Tween To(Vector2 from, Vector2 to, std::function<void(Vector2)> set, float seconds,
                    const Object* owner = nullptr);
    static Tween To(Vector3 from, Vector3 to, std::function<void(Vector3)> set, float seconds,
                    const Object* owner = nullptr);
    static Tween To(Color from, Color to, std::function<void(Color)> set, float seconds, const Object* owner = nullptr);

    /// The `color` of a sprite renderer, image or label, to `to`.
    template <HasColor T>
    static Tween ColorTo(T* target, Color to, float seconds) {
        Ref<T> ref(target);
        return Custom(std::make_unique<ValueTrack<Color>>(
                          [ref]() -> Color { T* t = ref.get(); return t ? Color(t->color) : Color{}; },
                          [ref](Color c) { if (T* t = ref.get()) t->color = c; }, to),
                      seconds, target, "ColorTo");
    }
    /// Only the alpha of `color` (fades in and out).
    template <HasColor T>
    static Tween Fade(T* target, float alpha, float seconds) {
        Ref<T> ref(target);
        return Custom(std::make_unique<ValueTrack<float>>(
                          [ref]() -> float { T* t = ref.get(); return t ? Color(t->color).a : 0.f; },
                          [ref](float a) { if (T* t = ref.get()) t->color.a = a; }, alpha),
                      seconds, target, "Fade");
    }
    /// Runs any track for `seconds`; with a `target` the tween dies with it. `what` names the
    /// kind in log lines. This is how tween kinds outside this folder are made.
    static Tween Custom(std::unique_ptr<TweenTrack> track, float seconds, const Object* target, const char* what);

    /// Kills every tween whose target (or owner) is `target`; for a GameObject, also the tweens of
    /// its components (its transform, renderers). Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);

    /// The ease of the progress (default Tween::defaultEase).
    Tween SetEase(Ease ease) const;
    /// Eases by a curve, read from its first to its last key over the tween's duration.
    Tween SetEase(const AnimationCurve& curve) const;
    /// `loops` rounds in all (1 = play once, -1 = forever). Yoyo with an even count ends at the start.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Waits this long (in the tween's own clock) before starting; the start value is read after.
    Tween SetDelay(float seconds) const;
    /// true: runs on real time, so it plays while the game is paused (time scale 0).
    Tween SetUpdate(bool unscaled) const;
    /// The target given is an amount added to the start value.
    Tween SetRelative(bool relative = true) const;
    /// Runs once, after the last round (never for a tween killed without completing).
    Tween OnComplete(std::function<void()> fn) const;
    /// Stops the tween; with `complete` it first jumps to where it would end and runs OnComplete.
    void Kill(bool complete = false) const;
    /// Whether the tween is still running (or waiting out its delay).
    bool IsActive() const;

    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

protected:
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;  // 0: no tween

    friend class TweenManager;
};

}  // namespace engine
