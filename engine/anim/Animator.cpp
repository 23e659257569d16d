/*
 * Runs a small state machine whose current state offsets the object's transform for drawing. Each
 * Step lifts the previous pose, tries the transitions, advances the state time, moves a finished
 * one-shot on and lays the newly sampled pose. LiftPose and LayPose share the stored rest and laid
 * values, so a lift must come before the next lay, or the old offset would be taken for the rest
 * pose. Parameter setters only store values, which transitions and speeds pick up at the next
 * Step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

// ---------------------------------------------------------------- parameters

void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
// Erases instead of storing false, because GetTrigger asks only whether the name is present.
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
bool Animator::GetTrigger(const std::string& name) const { return triggers_.contains(name); }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

// Lets one comparison serve float and int parameters alike. A name set as both reads as the float,
// and an unset name reads as 0, so a Less condition with threshold 1 holds before anything is set.
float Animator::Numeric(const std::string& name) const {
    if (auto f = floats_.find(name); f != floats_.end()) return f->second;
    if (auto i = ints_.find(name); i != ints_.end()) return static_cast<float>(i->second);
    return 0;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    using Mode = AnimatorCondition::Mode;
    switch (c.mode) {
        case Mode::Trigger: return GetTrigger(c.parameter);
        case Mode::If: return GetBool(c.parameter);
        // Also holds for a bool that was never set, since that reads false.
        case Mode::IfNot: return !GetBool(c.parameter);
        case Mode::Greater: return Numeric(c.parameter) > c.threshold;
        case Mode::Less: return Numeric(c.parameter) < c.threshold;
        case Mode::Equals: return Numeric(c.parameter) == c.threshold;
        case Mode::NotEqual: return Numeric(c.parameter) != c.threshold;
    }
    return false;
}

// ---------------------------------------------------------------- states

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::AddState(AnimatorState state) {
    if (!state.motion.empty() && !MotionLibrary::Find(state.motion))
        LogWarning("Animator on ", gameObject() ? gameObject()->name : std::string("?"), ": state \"", state.name,
            "\" plays unknown motion \"", state.motion, "\"; it holds the rest pose");
    for (auto& s : states_)
        if (s.name == state.name) {
            // Replacing in place keeps the state's position, so a replaced first state is still
            // the implicit default.
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

// The result refers into one of the arguments or to the static empty string, so it must not be
// kept across a change to the states.
static const std::string& DefaultOf(const std::string& defaultState, const std::vector<AnimatorState>& states) {
    static const std::string none;
    if (!defaultState.empty()) return defaultState;
    return states.empty() ? none : states.front().name;
}

static AnimatorState MotionState(const std::string& motion, bool loop, float amount) {
    AnimatorState s;
    s.name = s.motion = motion;
    s.loop = loop;
    s.amount = amount;
    return s;
}

static AnimatorTransition Way(std::string from, std::string to, AnimatorCondition c, bool toSelf = false) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(std::move(c));
    t.canTransitionToSelf = toSelf;
    return t;
}

// Puts a motionless state first, so that the motion added next does not become the implicit
// default.
void Animator::EnsureIdle() {
    if (!states_.empty()) return;
    AnimatorState idle;
    idle.name = "idle";
    AddState(idle);
}

void Animator::PlayOnTrigger(const std::string& trigger, const std::string& motion, float amount) {
    EnsureIdle();
    // An existing state of this name is kept as it is, and the amount given here is then ignored.
    if (!HasState(motion)) AddState(MotionState(motion, false, amount));
    AddTransition(Way("*", motion, AnimatorCondition::Trigger(trigger), true));
}

void Animator::PlayWhileBool(const std::string& param, const std::string& motion, float amount) {
    EnsureIdle();
    // Copied because AddState below may reallocate the vector that the returned reference points
    // into.
    std::string rest = DefaultOf(defaultState, states_);
    if (!HasState(motion)) AddState(MotionState(motion, true, amount));
    // From the default state only, so a one-shot (a recoil) is never cut short by the bool; it
    // comes back to the default state and the loop picks up again from there.
    AddTransition(Way(rest, motion, AnimatorCondition::If(param)));
    AddTransition(Way(motion, rest, AnimatorCondition::IfNot(param)));
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        LogWarning("Animator on ", gameObject() ? gameObject()->name : std::string("?"), ": no state \"", state, "\"");
        return;
    }
    Enter(state);
}

// Resetting the time even when the state is unchanged is what lets a trigger restart a motion
// already playing.
void Animator::Enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
}

void Animator::TryTransitions() {
    for (const auto& t : transitions_) {
        if (t.from != "*" && t.from != current_) continue;
        if (t.to == current_ && !t.canTransitionToSelf) continue;
        if (!HasState(t.to)) continue;
        // An empty condition list counts as holding, so such a transition is taken as soon as its
        // source state is current.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); })) continue;
        // Only the transition taken uses up its triggers; one that fails on another condition
        // leaves them set for later frames.
        for (const auto& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) triggers_.erase(c.parameter);  // used up
        Enter(t.to);
        return;
    }
}

// ---------------------------------------------------------------- motion

MotionPose Animator::Sample(const AnimatorState& state) const {
    const Motion* m = state.motion.empty() ? nullptr : MotionLibrary::Find(state.motion);
    if (!m) return {};
    bool loop = state.loop.value_or(m->loop);
    // With a duration of 2, a state time of 5 gives phase 0.5 when looping (5 wraps to 1) and
    // phase 1 when not.
    float phase = loop ? Mathf::Repeat(stateTime_, m->duration) / m->duration : Mathf::Clamp01(stateTime_ / m->duration);
    // A motion that throws is logged and drawn as the rest pose, so the exception does not escape
    // into the frame.
    try {
        return m->sample(phase, state.amount);
    } catch (const std::exception& e) {
        LogError("Animator motion \"", state.motion, "\" failed: ", e.what());
    } catch (...) {
        LogError("Animator motion \"", state.motion, "\" failed");
    }
    return {};
}

void Animator::Step(float dt) {
    LiftPose();  // never lay a pose over a pose
    if (states_.empty()) return;
    const std::string& fallback = DefaultOf(defaultState, states_);
    // Covers the first Step, when current_ is still empty, and a defaultState that names no
    // existing state.
    if (!HasState(current_)) Enter(HasState(fallback) ? fallback : states_.front().name);
    TryTransitions();

    // Cannot be null: the state entered above exists, and TryTransitions moves only to existing
    // states.
    const AnimatorState* s = FindState(current_);
    // The factors multiply: 2, 0.5 and a parameter of 3 give a rate of 3. A named parameter that
    // was never set as a float reads 0 and freezes the state.
    float rate = speed * s->speed * (s->speedParameter.empty() ? 1.f : GetFloat(s->speedParameter));
    // A NaN added here would stay in stateTime_ until the next Enter, so a non-finite step is
    // dropped.
    if (std::isfinite(rate) && std::isfinite(dt)) stateTime_ += dt * rate;

    const Motion* m = s->motion.empty() ? nullptr : MotionLibrary::Find(s->motion);
    if (m && !s->loop.value_or(m->loop)) {
        // The lower bound matters for a negative rate, which then stops at the start of the
        // motion.
        stateTime_ = std::clamp(stateTime_, 0.f, m->duration);
        // The small tolerance lets a sum of rounded steps that lands just short of the duration
        // count as finished.
        if (stateTime_ + 1e-6f >= m->duration) {
            std::string next = s->next.empty() ? fallback : s->next;
            if (!HasState(next)) next = fallback;
            // A one-shot that is its own way out (a pop-in as the default state) holds its end.
            if (HasState(next) && next != current_) {
                Enter(next);
                // Fetched again so that this frame already shows the start of the new state.
                s = FindState(current_);
            }
        }
    }
    LayPose(Sample(*s));
}

void Animator::LayPose(const MotionPose& pose) {
    if (pose.IsRest()) return;  // nothing to lay: the rest pose stays untouched, exactly
    Transform* t = transform();
    if (!t) return;
    auto* rt = dynamic_cast<RectTransform*>(t);
    float unit = rt ? kCanvasUnitsPerWorldUnit : 1.f;

    // The offset runs along the object's own axes, so a recoil always kicks away from where it faces.
    restRotation_ = t->localEulerAngles.z;
    // At 90 degrees an offset of (-1, 0) turns into (0, -1). Under a canvas it is scaled first, so
    // 0.1 becomes 10 units.
    float r = restRotation_ * Mathf::Deg2Rad;
    Vector2 o = pose.position.xy() * unit;
    Vector2 along{o.x * std::cos(r) - o.y * std::sin(r), o.x * std::sin(r) + o.y * std::cos(r)};
    if (rt) {
        restPosition_ = Vector3(rt->anchoredPosition);
        laidPosition_ = restPosition_ + Vector3(along);
        rt->anchoredPosition = laidPosition_.xy();
    } else {
        restPosition_ = t->localPosition;
        laidPosition_ = restPosition_ + Vector3(along.x, along.y, pose.position.z);
        t->localPosition = laidPosition_;
    }
    // The written values are stored so that LiftPose can compare them exactly, without recomputing
    // them.
    laidRotation_ = restRotation_ + pose.rotation;
    t->localEulerAngles.z = laidRotation_;
    restScale_ = t->localScale;
    laidScale_ = Vector3::Scale(restScale_, pose.scale);
    t->localScale = laidScale_;
    laid_ = true;
}

void Animator::LiftPose() {
    if (!laid_) return;
    // Cleared before the work, so a second lift in the same frame does nothing.
    laid_ = false;
    Transform* t = transform();
    if (!t) return;
    // A value someone else wrote since (a builder or test between frames) is theirs to keep.
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        if (rt->anchoredPosition == laidPosition_.xy()) rt->anchoredPosition = restPosition_.xy();
    } else if (t->localPosition == laidPosition_) {
        t->localPosition = restPosition_;
    }
    if (t->localEulerAngles.z == laidRotation_) t->localEulerAngles.z = restRotation_;
    if (t->localScale == laidScale_) t->localScale = restScale_;
}

void Animator::OnEnable() { Engine::current().System<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    // Lifted here because, once removed from the system, the animator is no longer stepped and the
    // offset would stay on the object.
    LiftPose();
    if (AnimatorSystem* sys = Engine::exists() ? Engine::current().FindSystem<AnimatorSystem>() : nullptr) sys->Remove(this);
}

}  // namespace engine
