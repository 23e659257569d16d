/*
 * Builds tweens and gives them to the current TweenManager, then adjusts or stops them through id
 * handles. Each factory wraps a getter and setter, or a fixed start value and a setter, in a track
 * and passes it through Custom, the single place where a tween is registered. A handle holds no
 * tween state: its methods look up the manager's entry by id on each call and write their setting
 * there. With no current manager, factories return an empty handle and handle calls do nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A tween of one value of a live object: the getter and setter get the object itself, looked up
// through its Ref at every call (the manager also checks it first, so they never see a dead one).
template <class T, class V, class Get, class Set>
Tween Bind(T* target, V to, float seconds, const char* what, Get get, Set set) {
    // The closures capture the Ref by value rather than the raw pointer, so they can tell when the
    // object is gone: the getter then yields a default value and the setter writes nothing.
    Ref<T> ref(target);
    auto track = std::make_unique<ValueTrack<V>>(
        [ref, get]() -> V {
            T* t = ref.get();
            return t ? get(*t) : V{};
        },
        [ref, set](V v) {
            if (T* t = ref.get()) set(*t, v);
        },
        to);
    // Passing the target along lets the manager tie the tween to it, and lets Custom report a null
    // target under the name in what.
    return Tween::Custom(std::move(track), seconds, target, what);
}

// A null transform gives null here, so the callers fall through to their plain Transform branch,
// where Custom reports the missing target.
RectTransform* AsRect(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// World z of a transform without folding its own angle into -180..180, so that a tween from
// there to +360 turns a full circle instead of standing still.
float WorldZ(const Transform& t) { return t.localEulerAngles.z + (t.parent() ? t.parent()->rotationZ() : 0.f); }
// The inverse of WorldZ: under a parent turned by 30, writing 360 stores a local 330, which reads
// back as 360. The parent's angle is read at every write, so the world angle holds even while the
// parent turns.
void SetWorldZ(Transform& t, float z) { t.localEulerAngles.z = z - (t.parent() ? t.parent()->rotationZ() : 0.f); }

template <class V>
Tween Free(std::unique_ptr<ValueTrack<V>> track, float seconds, const Object* owner) {
    // The null name tells Custom that a missing owner is allowed here, so no warning is logged.
    return Tween::Custom(std::move(track), seconds, owner, nullptr);
}

}  // namespace

Tween Tween::Custom(std::unique_ptr<TweenTrack> track, float seconds, const Object* target, const char* what) {
    TweenManager* m = TweenManager::Current();
    // This test comes first, so without a manager even a null target returns quietly, with no
    // warning.
    if (!m || !track) return {};
    // A name marks the kinds that need a target. Nameless tweens may run without one.
    if (what && !target) {
        // A tween of nothing is a fault in the caller; say so rather than fail later.
        LogWarning("Tween::", what, " called without a target; nothing is tweened");
        return {};
    }
    return Tween(m->Add(std::move(track), seconds, target));
}

// ---------------------------------------------------------------- transforms

Tween Tween::Move(Transform* target, Vector3 to, float seconds) {
    // RectTransform::SetPosition writes anchoredPosition, so UI objects move in canvas units.
    return Bind(target, to, seconds, "Move", [](Transform& t) { return t.position(); },
                [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween Tween::MoveX(Transform* target, float to, float seconds) {
    return Bind(target, to, seconds, "MoveX", [](Transform& t) { return t.position().x; },
                [](Transform& t, float x) {
                    // The position is read afresh at each step and only x is replaced, so a MoveY
                    // running on the same transform keeps its own progress.
                    Vector3 p = t.position();
                    p.x = x;
                    t.SetPosition(p);
                });
}

Tween Tween::MoveY(Transform* target, float to, float seconds) {
    return Bind(target, to, seconds, "MoveY", [](Transform& t) { return t.position().y; },
                [](Transform& t, float y) {
                    Vector3 p = t.position();
                    p.y = y;
                    t.SetPosition(p);
                });
}

Tween Tween::LocalMove(Transform* target, Vector3 to, float seconds) {
    // A RectTransform's x and y live in anchoredPosition, while its depth stays in
    // localPosition.z, so the vector is put together from both and split again on writing.
    if (RectTransform* rt = AsRect(target))
        return Bind(rt, to, seconds, "LocalMove",
                    [](RectTransform& t) { return Vector3(t.anchoredPosition.x, t.anchoredPosition.y, t.localPosition.z); },
                    [](RectTransform& t, Vector3 v) {
                        t.anchoredPosition = v.xy();
                        t.localPosition.z = v.z;
                    });
    return Bind(target, to, seconds, "LocalMove", [](Transform& t) { return t.localPosition; },
                [](Transform& t, Vector3 v) { t.localPosition = v; });
}

Tween Tween::LocalMoveX(Transform* target, float to, float seconds) {
    // Binding to one component leaves y free for another tween or for direct writes.
    if (RectTransform* rt = AsRect(target))
        return Bind(rt, to, seconds, "LocalMoveX", [](RectTransform& t) { return t.anchoredPosition.x; },
                    [](RectTransform& t, float x) { t.anchoredPosition.x = x; });
    return Bind(target, to, seconds, "LocalMoveX", [](Transform& t) { return t.localPosition.x; },
                [](Transform& t, float x) { t.localPosition.x = x; });
}

Tween Tween::LocalMoveY(Transform* target, float to, float seconds) {
    if (RectTransform* rt = AsRect(target))
        return Bind(rt, to, seconds, "LocalMoveY", [](RectTransform& t) { return t.anchoredPosition.y; },
                    [](RectTransform& t, float y) { t.anchoredPosition.y = y; });
    return Bind(target, to, seconds, "LocalMoveY", [](Transform& t) { return t.localPosition.y; },
                [](Transform& t, float y) { t.localPosition.y = y; });
}

Tween Tween::Rotate(Transform* target, Vector3 euler, float seconds) {
    // Only z is combined with the parent's rotation; x and y are read and written as local angles.
    return Bind(target, euler, seconds, "Rotate",
                [](Transform& t) { return Vector3(t.localEulerAngles.x, t.localEulerAngles.y, WorldZ(t)); },
                [](Transform& t, Vector3 v) {
                    t.localEulerAngles.x = v.x;
                    t.localEulerAngles.y = v.y;
                    SetWorldZ(t, v.z);
                });
}

Tween Tween::Rotate(Transform* target, float zDegrees, float seconds) {
    return Bind(target, zDegrees, seconds, "Rotate", [](Transform& t) { return WorldZ(t); },
                [](Transform& t, float z) { SetWorldZ(t, z); });
}

Tween Tween::LocalRotate(Transform* target, Vector3 euler, float seconds) {
    // The stored angles are passed on as they are, without folding, so 370 degrees stays distinct
    // from 10.
    return Bind(target, euler, seconds, "LocalRotate", [](Transform& t) { return t.localEulerAngles; },
                [](Transform& t, Vector3 v) { t.localEulerAngles = v; });
}

Tween Tween::LocalRotate(Transform* target, float zDegrees, float seconds) {
    return Bind(target, zDegrees, seconds, "LocalRotate", [](Transform& t) { return t.localEulerAngles.z; },
                [](Transform& t, float z) { t.localEulerAngles.z = z; });
}

Tween Tween::Scale(Transform* target, Vector3 to, float seconds) {
    return Bind(target, to, seconds, "Scale", [](Transform& t) { return t.localScale; },
                [](Transform& t, Vector3 v) { t.localScale = v; });
}

// Forwards to the vector form, so a missing target is logged as "Scale" here too.
Tween Tween::Scale(Transform* target, float to, float seconds) { return Scale(target, Vector3(to, to, to), seconds); }

// ---------------------------------------------------------------- any value

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float seconds, const Object* owner) {
    // The getter and setter are used as given, without the Ref check that Bind adds, so what they
    // capture is protected only through the owner.
    return Free(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), to), seconds, owner);
}
Tween Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float seconds,
                const Object* owner) {
    return Free(std::make_unique<ValueTrack<Vector2>>(std::move(get), std::move(set), to), seconds, owner);
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float seconds,
                const Object* owner) {
    return Free(std::make_unique<ValueTrack<Vector3>>(std::move(get), std::move(set), to), seconds, owner);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds, const Object* owner) {
    return Free(std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), to), seconds, owner);
}
Tween Tween::To(float from, float to, std::function<void(float)> set, float seconds, const Object* owner) {
    // The start is a plain value in place of a getter, so nothing is read from the outside and the
    // tween starts from it whatever the current state is.
    return Free(std::make_unique<ValueTrack<float>>(from, std::move(set), to), seconds, owner);
}
Tween Tween::To(Vector2 from, Vector2 to, std::function<void(Vector2)> set, float seconds, const Object* owner) {
    return Free(std::make_unique<ValueTrack<Vector2>>(from, std::move(set), to), seconds, owner);
}
Tween Tween::To(Vector3 from, Vector3 to, std::function<void(Vector3)> set, float seconds, const Object* owner) {
    return Free(std::make_unique<ValueTrack<Vector3>>(from, std::move(set), to), seconds, owner);
}
Tween Tween::To(Color from, Color to, std::function<void(Color)> set, float seconds, const Object* owner) {
    return Free(std::make_unique<ValueTrack<Color>>(from, std::move(set), to), seconds, owner);
}

int Tween::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target, complete) : 0;
}

// ---------------------------------------------------------------- the handle

namespace {
TweenManager::Entry* Live(uint64_t id) {
    // Gives null for an empty handle, for a missing manager and for an id the manager does not
    // find, so callers need just one test. The pointer is fetched anew for each call and not kept
    // in the handle.
    if (id == 0) return nullptr;
    TweenManager* m = TweenManager::Current();
    return m ? m->Find(id) : nullptr;
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (auto* e = Live(id_)) {
        e->ease = ease;
        // Drops a curve set earlier, so that the entry does not hold both a curve and the newly
        // chosen ease.
        e->curve.reset();
    }
    // The returned copy carries the same id, so each call in a chain works on the same tween.
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    // The entry gets its own copy of the curve, so the caller may change or destroy the one passed
    // in while the tween runs.
    if (auto* e = Live(id_)) e->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* e = Live(id_)) {
        // Any negative count becomes -1, the single mark for endless, and 0 is raised to 1: -5
        // gives -1, 0 gives 1, 3 stays 3.
        e->loops = loops < 0 ? -1 : std::max(1, loops);
        e->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Negative, NaN and infinite delays become 0; an infinite one would never run out.
    if (auto* e = Live(id_)) e->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (auto* e = Live(id_)) e->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Only the flag is stored, because the start value to which the amount is added is not read
    // until the first update.
    if (auto* e = Live(id_)) e->relative = relative;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    // A tween holds one completion action, so a second call replaces the first. On a dead handle
    // the function is dropped without being run.
    if (auto* e = Live(id_)) e->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    // Live returns an entry only when there is a current manager, so Current() needs no null check
    // of its own here.
    if (auto* e = Live(id_)) TweenManager::Current()->Kill(*e, complete);
}

bool Tween::IsActive() const { return Live(id_) != nullptr; }

}  // namespace engine
