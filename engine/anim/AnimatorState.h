// One state of an Animator: the motion it plays, how fast, and where a one-shot goes when done.
// A state with no motion holds the rest pose ("idle").
#pragma once

#include <optional>
#include <string>

namespace engine {

struct AnimatorState {
    std::string name;             // "idle", "recoil"; transitions and Play name it
    std::string motion;           // a MotionLibrary name; empty: hold the rest pose
    std::optional<bool> loop;     // unset: as the motion is made (pulse loops, recoil plays once)
    float speed = 1;              // playback rate of this state, on top of the animator's speed
    std::string speedParameter;   // a float parameter multiplying the rate ("Speed"); empty: none
    float amount = 1;             // size of the motion (1 = as made)
    std::string next;             // where a one-shot goes when it ends; empty: the default state
};

}  // namespace engine
