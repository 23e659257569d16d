// A control that does something when tapped: it presses in under the finger (tint and a scale to
// about 0.92, then back) and fires onClick when released over itself. Every click also goes to
// the event system's onAnyClick, so the game plays its click sound in one place.
#pragma once

#include <functional>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;                 // the button's actions, in the order they were added
    float pressedScale = 0.92f;      // how far the button presses in
    float pressInSeconds = 0.07f;    // real time to press in fully
    float releaseSeconds = 0.12f;    // real time to come back

    float VisualScale() const override;
    /// Queues a tap at the button's centre through the event system, as a finger would.
    /// False when the button is not on screen (the tap is then not queued).
    bool SimulateClick();

    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    float press_ = 0;       // 0 at rest .. 1 pressed in
    bool punch_ = false;    // a quick tap still plays the whole press-in before coming back
};

}  // namespace engine
