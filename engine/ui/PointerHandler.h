// The side of a control the event system talks to. A component says which gestures it takes
// (a press that may end in a click, a drag, or both); the event system hands the press to the
// nearest press handler above the graphic that was hit and the drag to the nearest drag handler,
// so a button inside a scroll view clicks on a tap and lets the view scroll on a drag.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Takes presses (down, up, click, enter/exit while held).
    virtual bool HandlesPress() const { return false; }
    /// Takes drags (begin, drag, end).
    virtual bool HandlesDrag() const { return false; }
    /// False: the drag begins at the first movement (a slider follows the thumb at once).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    /// Released over the same control it was pressed on, with no drag taking the press.
    virtual void OnPointerClick(PointerEventData&) {}
    /// The held pointer came back over / left the pressed control.
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}

    /// A press went down on this drag handler (a scroll view stops its glide here).
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
