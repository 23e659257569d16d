/*
 * Derives a rectangle's size and position from its parent's rectangle on each call, with nothing
 * cached. Sizes recurse up through RectTransform parents; without one, the parent size counts as
 * zero.
 */
#include "engine/object/RectTransform.h"

#include "engine/object/GameObject.h"

namespace engine {

static const RectTransform* RectParent(const Transform* t) {
    return t->parent() ? dynamic_cast<const RectTransform*>(t->parent()) : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* p = RectParent(this);
    Vector2 ps = p ? p->size() : Vector2{};
    // Parent width 800 with anchors 0.25 to 0.75 and sizeDelta 20 gives 800 * 0.5 + 20 = 420.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vector2 s) {
    const RectTransform* p = RectParent(this);
    Vector2 ps = p ? p->size() : Vector2{};
    // Inverts size() for the current anchors, so later anchor changes alter the result.
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // The origin is the pivot: width 100 with pivot 0.5 starts at -50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 sizePx, Vector2 offset) {
    anchorMin = anchorMax = anchor;
    sizeDelta = sizePx;
    anchoredPosition = offset;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // An inset of 10 under a width of 800 leaves 780, centred by the middle pivot.
    sizeDelta = {-2 * inset, -2 * inset};
    anchoredPosition = {};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = RectParent(this);
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors: 0.25 to 0.75 with pivot 0.5 gives 0.5.
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::EffectiveLocalPosition() const { return AnchorReference() + anchoredPosition; }

void RectTransform::SetPosition(Vector3 world) {
    Vector2 local = parent() ? parent()->worldToLocalMatrix().Apply(world.xy()) : world.xy();
    // Subtracts what EffectiveLocalPosition adds back.
    anchoredPosition = local - AnchorReference();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToWorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsScreenPoint(Vector2 canvasPoint) const {
    // Testing in local space keeps the check valid for rotated rectangles.
    Vector2 local = worldToLocalMatrix().Apply(canvasPoint);
    return rect().Contains(local);
}

}  // namespace engine
