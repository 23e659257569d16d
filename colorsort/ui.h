// The colour sort win panel's two ways on: the next level, or the same one again.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class ui : public engine::Behaviour {
public:
    static constexpr int kSceneIndex = 3;  // the colour sort scene in the build list

    /// Advances "Color_Level" and loads the colour sort scene, which plays the next level.
    void nextlevel();
    /// Loads the scene on screen again.
    void restartlevel();
};

}  // namespace game
