// The desktop's Esc key (and a phone's back button) in a level: it pauses the level, and resumes
// it when the pause panel is up. Over any other panel it does nothing, so a result is never
// skipped by accident.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class BackKey : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace game
