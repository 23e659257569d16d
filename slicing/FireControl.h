// The fire control of the fruit-slicing scene: a press held anywhere in the play area (not on the
// heads-up display or a panel), or Space on desktop, holds the launcher's trigger down.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace game {

class WeaponsShootingController;

class FireControl : public engine::Behaviour {
public:
    engine::Ref<WeaponsShootingController> launcher;  // whose trigger this is
    float displayHeight = 0;  // screen units under the top edge of the screen that belong to the display

    void Update() override;
    void FixedUpdate() override;

private:
    void Send(bool shoot);

    bool pointerHeld_ = false;  // a press that went down in the play area is still held
    bool sent_ = false;         // what the launcher was last told
    int stepsHeld_ = 0;         // physics steps since the launcher was told to shoot
};

}  // namespace game
