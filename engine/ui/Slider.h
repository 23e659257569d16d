// A value picked by dragging a handle along a track (volume, a bet size). The fill and the handle
// follow the value; pressing the track jumps there, and the handle follows the finger from the
// first movement (no drag threshold), even inside a scroll view.
#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;                         // stretched from the start to the value
    Ref<RectTransform> handleRect;                       // placed at the value; its parent is the slide area
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;                                  // value at the start of the track
    float maxValue = 1;                                  // value at the end of the track
    bool wholeNumbers = false;                           // values are rounded to integers
    Event<float> onValueChanged;                         // the new value, after it changed

    /// The value, within [minValue, maxValue] (rounded when wholeNumbers).
    float value() const { return Clamp(value_); }
    /// Sets the value (clamped, rounded) and tells the listeners when it changed.
    void SetValue(float v) { Set(v, true); }
    /// Sets the value without calling onValueChanged (for restoring a saved setting).
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as 0..1 of the way from minValue to maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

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
    /// The rectangle the pointer is measured against. Transient — do not store.
    RectTransform* DragArea() const;
    /// 0..1 along the drag area for a canvas point (before reversing for the direction).
    float AlongArea(Vector2 canvasPoint) const;
    bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float value_ = 0;        // as set; value() clamps it to the current range
    float grabOffset_ = 0;   // where on the handle the finger went down (0..1 of the area), so it does not jump
};

}  // namespace engine
