/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * positions become a 0..1 fraction of the drag area, are flipped for reversed directions, and pass
 * through SetNormalizedValue to Set, which clamps, redraws and notifies. The stored value is
 * clamped again on reading, so a range changed later still holds.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/TrackMath.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;  // a tampered setting must not put NaN on the screen
    v = Mathf::Clamp(v, lo, hi);
    // Rounding can step outside a fractional range, so the result is held to the whole numbers
    // inside it: in 0..2.6, 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = Mathf::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    // Compared after clamping, so pushing further past an end of the range calls no listener.
    float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works when maxValue is below minValue: from 10 to 0, the value 7.5 gives -2.5 / -10 =
    // 0.25.
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    // Keeps the current value; passed on, NaN would reach Clamp and jump to the low end.
    if (!std::isfinite(n)) return;
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() { UpdateVisuals(); }  // picks up a range or direction changed by a builder

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // The fill grows from the track's start: at n = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed() ? 1 - n : 0);
        set(fill->anchorMax, reversed() ? 1 : n);
    }
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, reversed() ? 1 - n : n);
        set(handle->anchorMax, reversed() ? 1 - n : n);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* h = handleRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
    if (RectTransform* f = fillRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(f->parent())) return p;
    return dynamic_cast<RectTransform*>(transform());
}

float Slider::AlongArea(Vector2 canvasPoint) const { return FractionAlong(DragArea(), canvasPoint, horizontal()); }

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = 0;
    // Grabbing the handle off its centre keeps that grip; a press on the track jumps to the finger.
    if (RectTransform* h = handleRect.get(); h && h->ContainsScreenPoint(e.position)) {
        Vector2 centre = h->localToWorldMatrix().Apply(h->rect().center());
        grabOffset_ = AlongArea(e.position) - AlongArea(centre);
    }
    float t = AlongArea(e.position) - grabOffset_;
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnDrag(PointerEventData& e) {
    // pointerDown_ is set only by a press made while interactable, so a drag begun on a disabled
    // slider moves nothing.
    if (!IsInteractable() || !pointerDown_) return;
    float t = AlongArea(e.position) - grabOffset_;
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine
