// A way out of a state: when every condition holds, the animator enters `to`. Conditions test the
// animator's parameters; a trigger is used up by the transition that takes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimatorCondition {
    enum class Mode {
        Trigger,   // the trigger is set (and is reset by taking the transition)
        If,        // the bool is true
        IfNot,     // the bool is false
        Greater,   // the float (or int) is above threshold
        Less,      // the float (or int) is below threshold
        Equals,    // the int (or float) equals threshold
        NotEqual,  // the int (or float) differs from threshold
    };
    Mode mode = Mode::Trigger;
    std::string parameter;  // name of the parameter tested
    float threshold = 0;    // for the numeric modes

    static AnimatorCondition Trigger(std::string p) { return {Mode::Trigger, std::move(p), 0}; }
    static AnimatorCondition If(std::string p) { return {Mode::If, std::move(p), 0}; }
    static AnimatorCondition IfNot(std::string p) { return {Mode::IfNot, std::move(p), 0}; }
    static AnimatorCondition Greater(std::string p, float v) { return {Mode::Greater, std::move(p), v}; }
    static AnimatorCondition Less(std::string p, float v) { return {Mode::Less, std::move(p), v}; }
    static AnimatorCondition Equals(std::string p, float v) { return {Mode::Equals, std::move(p), v}; }
    static AnimatorCondition NotEqual(std::string p, float v) { return {Mode::NotEqual, std::move(p), v}; }
};

struct AnimatorTransition {
    std::string from = "*";                  // a state name, or "*" for any state
    std::string to;                          // the state entered
    std::vector<AnimatorCondition> conditions;  // all must hold; none: taken at once
    bool canTransitionToSelf = false;        // from "*": may restart `to` while already in it
};

}  // namespace engine
