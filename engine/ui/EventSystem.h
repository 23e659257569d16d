// Routes the pointer to the user interface. Each frame (input phase) it finds the top-most graphic
// the pointer can hit across every canvas (higher sortingOrder first, then the later-drawn object),
// hands the press to the control above that graphic and a drag to the scroll view or slider above
// it, and fires a click only when the press is released over the control it went down on.
#pragma once

#include <functional>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Behaviour;
class Button;
class GameObject;
class PointerHandler;

class EventSystem : public Subsystem {
public:
    float dragThreshold = 12;  // canvas units a press may wander before it becomes a drag (thumb jitter)
    /// Called on every click of every button, before the button's own listeners, so the game
    /// plays its click sound in one place. Empty by default; it goes with the engine.
    std::function<void(Button&)> onAnyClick;

    /// The event system of the running engine (made on first use; every Canvas makes sure of it).
    static EventSystem& current();

    /// The control last pressed, or set with SetSelectedGameObject; nullptr if none. Transient.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    /// Whether the pointer is on the user interface this frame, so world input can ignore the tap.
    /// Taken before any control reacted (a button that closes its panel still counts), and true for
    /// the whole of a press that went down on the user interface, its release included.
    bool IsPointerOverGameObject() const;
    /// The top-most raycast target at a canvas point across live canvases, or nullptr. Transient.
    Graphic* RaycastTop(Vector2 canvasPoint) const;
    /// The control that has the press now, or nullptr. Transient.
    GameObject* pressedGameObject() const;
    /// A drag is under way (the press went to a scroll view or slider and moved).
    bool isDragging() const { return held_ && data_.dragging; }

    void OnInput() override;

private:
    void PointerDown(Vector2 p);
    void PointerMoved(Vector2 p);
    void PointerUp(Vector2 p);
    /// This frame's hit test when it was taken at `p`, else a fresh one. Transient.
    Graphic* HitAt(Vector2 p);
    /// The nearest enabled component at or above `from` that takes presses (or drags). Transient.
    static Behaviour* FindHandler(GameObject* from, bool press);
    /// The handler behind a ref while it is alive and enabled, else nullptr. Transient.
    static PointerHandler* Live(const Ref<Behaviour>& r);

    Ref<Behaviour> press_;          // the control that took the press
    Ref<Behaviour> drag_;           // the control that takes a drag of this press
    Ref<GameObject> selected_;      // currentSelectedGameObject
    PointerEventData data_;         // the press under way
    bool held_ = false;             // a press is under way
    bool pressInside_ = false;      // the held pointer is over the pressed control
    Vector2 lastPosition_;          // of the press under way
    mutable bool overUI_ = false;   // the pointer was over a raycast target at this frame's input
    mutable bool hitPending_ = false;  // no button this frame: the hit test waits until someone asks
    bool pressBeganOverUI_ = false; // the press under way (or just released) went down on the user interface
    mutable Ref<Graphic> hit_;              // this frame's hit test, taken at hitPosition_ before any control reacted
    mutable Vector2 hitPosition_;
    mutable bool hitValid_ = false;
};

}  // namespace engine
