/*
 * Turns presses and drags into a 0..1 value and lays the handle out from that value through its
 * anchors. The pointer handlers go through FollowPointer to SetValue, which clamps, snaps, redraws
 * and then tells listeners about a change. LateUpdate lays the handle out again, so a changed
 * field shows without a call to a setter.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/TrackMath.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

float Scrollbar::Clamp(float v) const {
    if (!std::isfinite(v)) v = 0;
    v = Mathf::Clamp01(v);
    // Snaps to evenly spaced stops, both ends included: with 5 steps, 0.3 becomes round(1.2) / 4 =
    // 0.25.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

float Scrollbar::handleSize() const { return std::isfinite(size) ? Mathf::Clamp01(size) : 1.f; }

void Scrollbar::Set(float v, bool notify) {
    float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::LateUpdate() { UpdateVisuals(); }  // the scroll view may have changed `size`

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float s = handleSize();
    // The handle can slide over 1 - s of the track, so value 0.5 with size 0.2 spans 0.4 to 0.6.
    float lo = value() * (1 - s), hi = lo + s;
    if (reversed()) { float l = 1 - hi; hi = 1 - lo; lo = l; }
    if (horizontal()) { h->anchorMin.x = lo; h->anchorMax.x = hi; }
    else { h->anchorMin.y = lo; h->anchorMax.y = hi; }
}

RectTransform* Scrollbar::DragArea() const {
    if (RectTransform* h = handleRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
    return dynamic_cast<RectTransform*>(transform());
}

float Scrollbar::AlongArea(Vector2 canvasPoint) const { return FractionAlong(DragArea(), canvasPoint, horizontal()); }

void Scrollbar::FollowPointer(Vector2 p) {
    float s = handleSize();
    if (s >= 1) return;  // everything is in view: nothing to scroll
    // The handle's centre runs from s/2 to 1 - s/2 of the area.
    float centre = AlongArea(p) - grabOffset_;
    // Inverse of the layout in UpdateVisuals: with s = 0.2, a centre at 0.7 gives (0.7 - 0.1) /
    // 0.8 = 0.75. Results outside 0..1 are clamped by Set.
    float v = (centre - s / 2) / (1 - s);
    SetValue(reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = 0;
    if (RectTransform* h = handleRect.get(); h && h->ContainsScreenPoint(e.position)) {
        Vector2 centre = h->localToWorldMatrix().Apply(h->rect().center());
        grabOffset_ = AlongArea(e.position) - AlongArea(centre);
    }
    FollowPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || !pointerDown_) return;
    FollowPointer(e.position);
}

}  // namespace engine
