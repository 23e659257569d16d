#include "slicing/FireControl.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "slicing/WeaponsShootingController.h"

namespace game {

using engine::Input;

void FireControl::Update() {
    if (Input::GetMouseButtonDown(0)) {
        bool onDisplay = engine::EventSystem::current().IsPointerOverGameObject();
        // The display keeps to the top edge on every screen shape, so its band is measured from there.
        if (!onDisplay) onDisplay = Input::mousePosition().y > engine::Screen::size().y - displayHeight;
        pointerHeld_ = !onDisplay;
    }
    if (!Input::GetMouseButton(0)) pointerHeld_ = false;

    bool want = pointerHeld_ || Input::GetKey(engine::KeyCode::Space);
    if (want && !sent_) {
        Send(true);
    } else if (!want && sent_ && stepsHeld_ > 0) {
        // A quick tap at a high frame rate can be over before a physics step ran; holding on
        // until one has passed lets the launcher see it.
        Send(false);
    }
}

void FireControl::FixedUpdate() {
    if (sent_) ++stepsHeld_;
}

void FireControl::Send(bool shoot) {
    sent_ = shoot;
    stepsHeld_ = 0;
    if (launcher) launcher->Shoot(shoot);
}

}  // namespace game
