// Removes a short-lived effect (a splash, a burst, a slash) a set time after it is shown, in game
// time, so a paused game keeps it where it was.
#pragma once

#include "engine/object/Behaviour.h"

namespace game {

class ObjectTimedDestroyer : public engine::Behaviour {
public:
    float DestroyDelay = 2;  // seconds of game time

    void OnEnable() override;
};

}  // namespace game
