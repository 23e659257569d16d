// The animator stand-in: trigger, bool, float and int parameters, a speed, and a few states that
// play code-defined motions (MotionLibrary) on its own object. A motion is an offset laid over the
// object's rest pose only for drawing: it is lifted off at the start of every frame and laid on
// again after LateUpdate, so game code, tweens and physics always see (and set) the rest pose, and
// leaving a state or disabling the animator puts the object back exactly where it was.
//
//   auto* anim = cannon->AddComponent<engine::Animator>();
//   anim->PlayOnTrigger("Shoot", "recoil");      // idle, then one recoil per trigger, then idle
//   anim->PlayWhileBool("super", "pulse");       // pulses while the bool is true
//   anim->SetTrigger("Shoot");
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/Motion.h"
#include "engine/object/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    static constexpr float kCanvasUnitsPerWorldUnit = 100;  // motion sizes under a canvas (720 units ≈ 7.2 m)

    float speed = 1;            // rate of every state: 0 freezes the motion, 2 plays it twice as fast
    std::string defaultState;   // the state it starts in and one-shots return to; empty: the first added

    // ---- parameters (any name; an unknown one reads as false / 0)
    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // ---- states
    /// Adds a state, or replaces the one with the same name.
    void AddState(AnimatorState state);
    /// Transitions are tried in the order added; the first whose conditions hold is taken (one a frame).
    void AddTransition(AnimatorTransition transition);
    /// The usual one-shot: `trigger` plays `motion` once from any state (restarting it if it is
    /// already playing) and returns to the default state. Adds an "idle" default if there is none.
    void PlayOnTrigger(const std::string& trigger, const std::string& motion, float amount = 1);
    /// The usual loop: `motion` plays while the bool `param` is true, then the default state again.
    void PlayWhileBool(const std::string& param, const std::string& motion, float amount = 1);
    /// Enters a state at once, from its start (an unknown name is logged and ignored).
    void Play(const std::string& state);

    /// The state playing now ("" before any state exists).
    const std::string& currentState() const { return current_; }
    /// Seconds of motion time spent in the current state (after every speed factor).
    float stateTime() const { return stateTime_; }
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- driven by AnimatorSystem (not by game code)
    /// Takes the motion's offset off the transform, leaving the rest pose.
    void LiftPose();
    /// Transitions, then `dt` seconds of state time, then the new offset laid on.
    void Step(float dt);

private:
    const AnimatorState* FindState(const std::string& name) const;
    bool Holds(const AnimatorCondition& c) const;
    float Numeric(const std::string& name) const;
    void Enter(const std::string& state);
    void EnsureIdle();
    void TryTransitions();
    MotionPose Sample(const AnimatorState& state) const;
    void LayPose(const MotionPose& pose);

    std::unordered_map<std::string, bool> triggers_;    // set triggers only (unset ones are absent)
    std::unordered_map<std::string, bool> bools_;       // empty at start: every bool reads false
    std::unordered_map<std::string, float> floats_;     // empty at start: every float reads 0
    std::unordered_map<std::string, int> ints_;         // empty at start: every int reads 0
    std::vector<AnimatorState> states_;                 // in the order added; the first is the default
    std::vector<AnimatorTransition> transitions_;       // tried in the order added
    std::string current_;      // name of the state playing
    float stateTime_ = 0;      // seconds into it

    // What was laid on last, to lift it off exactly: the rest values and what was written over them.
    bool laid_ = false;
    Vector3 restPosition_, laidPosition_;  // localPosition, or anchoredPosition (z unused) under a canvas
    float restRotation_ = 0, laidRotation_ = 0;
    Vector3 restScale_, laidScale_;
};

}  // namespace engine
