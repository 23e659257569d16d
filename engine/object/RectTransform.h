// The transform of a user-interface object: a rectangle placed by anchors in its parent's
// rectangle. Canvas space is reference screen units (720 × 1280, origin bottom left, y up).
// The pivot's place is anchoredPosition away from the anchor reference point; localPosition.xy
// is not used (tweens of UI objects move anchoredPosition).
#pragma once

#include "engine/object/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};   // lower-left anchor, as a fraction of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};   // upper-right anchor
    Vector2 pivot{0.5f, 0.5f};       // the point that anchoredPosition places, as a fraction of own size
    Vector2 anchoredPosition;        // pivot offset from the anchor reference point
    Vector2 sizeDelta{100, 100};     // size minus the anchors' span

    /// Own rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const;
    void SetSize(Vector2 s);
    /// Anchors both at one point of the parent (fractions), with a fixed size.
    void SetAnchor(Vector2 anchor, Vector2 sizePx, Vector2 offset = {});
    /// Stretches over the parent's rectangle, inset by `inset` on every side.
    void Stretch(float inset = 0);

    void SetPosition(Vector3 world) override;
    /// Whether a canvas-space point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 canvasPoint) const;
    /// The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;

protected:
    Vector2 EffectiveLocalPosition() const override;

private:
    Vector2 AnchorReference() const;
};

}  // namespace engine
