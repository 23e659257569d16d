// A scroll view: content larger than its viewport, dragged by the finger, gliding on after a
// flick and springing back at the edges. The viewport clips the content (a Mask is added to it if
// it has none) and linked scroll bars follow the position and can drive it.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;                  // what moves; best a child of the viewport
    Ref<RectTransform> viewport;                 // the visible window; empty: this object's rectangle
    bool horizontal = true;                      // may scroll sideways
    bool vertical = true;                        // may scroll up and down
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;                     // seconds to spring back after being pulled past an edge
    bool inertia = true;                         // keeps gliding after a flick
    float decelerationRate = 0.135f;             // share of the glide speed left after one second
    Ref<Scrollbar> horizontalScrollbar;          // follows and drives the horizontal position
    Ref<Scrollbar> verticalScrollbar;            // follows and drives the vertical position
    Event<Vector2> onValueChanged;               // normalizedPosition, whenever the content moved

    /// 0..1 on each axis: x 0 = left edge shown, y 0 = bottom edge shown (beyond while overscrolled).
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float n);
    void SetVerticalNormalizedPosition(float n);
    /// Glide speed in viewport units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    /// The viewport used (this object when none is set). Transient — do not store.
    RectTransform* View() const;
    Bounds ViewBounds() const;
    /// The content's box in viewport space, grown to the view's size when smaller.
    Bounds ContentBounds() const;
    /// How far content moved by `delta` would have to go back to cover the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    /// Moves the content by a viewport-space delta.
    void MoveContent(Vector2 delta);
    Vector2 ContentPositionInView() const;
    Vector2 PointerInView(Vector2 canvasPoint) const;
    void SetAxisNormalized(int axis, float n);
    void EnsureLinks();
    void UpdateScrollbars();
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 velocity_;                 // viewport units per second
    Vector2 pointerStart_;             // viewport space, at the start of the drag
    Vector2 contentStart_;             // content position in viewport space at the start of the drag
    Vector2 prevContentPos_;           // for the glide speed while dragging
    bool havePrev_ = false;
    Vector2 lastNotifiedPos_;          // content position, view and content sizes last announced
    Vector2 lastNotifiedView_, lastNotifiedContent_;
    bool notifiedOnce_ = false;        // the starting place was recorded
    bool scrollbarsDirty_ = true;      // a linked bar changed and needs the current position
    ObjectId maskedViewport_;          // the viewport we made sure has a Mask
    Ref<Scrollbar> hookedH_, hookedV_; // scroll bars whose onValueChanged we listen to
    uint64_t hookH_ = 0, hookV_ = 0;   // our listener ids on them
};

}  // namespace engine
