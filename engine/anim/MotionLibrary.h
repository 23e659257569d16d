// The named motions Animator states can play. The built-in ones are the game's small gestures:
// "recoil", "squash", "pulse", "bob", "spin", "shake" and "pop-in"; game code may add its own.
// Sizes are in world units; under a canvas the animator reads them as 100 canvas units each.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Motion.h"

namespace engine {

class MotionLibrary {
public:
    /// The motion with this name, or nullptr. Transient — do not store.
    static const Motion* Find(const std::string& name);
    /// Adds or replaces a motion (a motion without a sample function is refused).
    static void Register(const std::string& name, Motion motion);
    /// Every name, built-in ones first.
    static std::vector<std::string> Names();
};

}  // namespace engine
