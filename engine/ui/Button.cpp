/*
 * Animates a button's press and reports its clicks. Pointer events set the state, Update moves
 * press_ between 0 and 1 in unscaled time, and VisualScale turns it into a scale.
 */
#include "engine/ui/Button.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDriver.h"

namespace engine {

float Button::VisualScale() const {
    float e = press_ * press_ * (3 - 2 * press_);  // smoothstep: soft at both ends
    // With pressedScale 0.92, press_ = 0.5 gives e = 0.5 and a scale of 0.96.
    return 1 - (1 - pressedScale) * e;
}

bool Button::SimulateClick() { return UIDriver::Click(*this); }

void Button::OnDisable() {
    Selectable::OnDisable();
    press_ = 0;
    punch_ = false;
}

void Button::Update() {
    Selectable::Update();
    bool in = isPressed() || punch_;
    float dt = Time::unscaledDeltaTime;
    if (in) {
        press_ = pressInSeconds > 0 ? press_ + dt / pressInSeconds : 1.f;
        // Dropping punch_ only at full depth lets a tap shorter than the press-in finish it before
        // release starts.
        if (press_ >= 1) { press_ = 1; punch_ = false; }
    } else if (press_ > 0) {
        press_ = releaseSeconds > 0 ? press_ - dt / releaseSeconds : 0.f;
        if (press_ < 0) press_ = 0;
    }
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) punch_ = true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // The shared hook runs before the button's own listeners; its exceptions are caught so onClick
    // still fires.
    if (auto& onAnyClick = EventSystem::current().onAnyClick) {
        try {
            onAnyClick(*this);
        } catch (const std::exception& ex) {
            LogError("Button click hook failed: ", ex.what());
        } catch (...) {
            LogError("Button click hook failed with an unknown exception");
        }
    }
    onClick.Invoke();
}

}  // namespace engine
