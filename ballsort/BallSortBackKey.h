// Esc on the desktop, in both ball-sort scenes: in the puzzle it pauses and resumes (never over
// the win panel); in the front menu it closes the panel on top, or goes back to the main menu.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class BallSortBackKey : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace game
