// A bar with a handle whose length shows how much of a list is in view and whose place shows
// where; dragging the handle scrolls. Usually linked to a ScrollRect, which keeps both in step.
#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    Ref<RectTransform> handleRect;                            // its parent is the sliding area
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    float size = 0.2f;                                        // 0..1 of the track the handle covers
    int numberOfSteps = 0;                                    // > 1: the value snaps to that many stops
    Event<float> onValueChanged;                              // the new value, after it changed

    /// 0..1: where the handle is along the track.
    float value() const { return Clamp(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }

    void OnEnable() override;
    void LateUpdate() override;

    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* DragArea() const;
    float AlongArea(Vector2 canvasPoint) const;
    void FollowPointer(Vector2 canvasPoint);
    bool horizontal() const { return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft; }
    bool reversed() const { return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom; }
    float handleSize() const;

    float value_ = 0;       // as set; value() clamps and snaps it
    float grabOffset_ = 0;  // finger offset from the handle centre (0..1 of the area)
};

}  // namespace engine
