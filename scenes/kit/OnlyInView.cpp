/*
 * Measures the window and each child of the content as upright boxes in one shared space, then
 * switches a row's object only when its active state differs from the result.
 */
#include "scenes/kit/OnlyInView.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace scenes::kit {

using namespace engine;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// The canvas-space bounds of a rectangle transform's rectangle.
Box Bounds(const RectTransform& rt) {
    const Affine2& m = rt.localToWorldMatrix();
    Rect r = rt.rect();
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                    m.Apply({r.x + r.width, r.y + r.height})};
    // Rotation or a negative scale can make any corner the lowest, so the extremes are taken over
    // all four.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vector2 p : c) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace

void OnlyInView::LateUpdate() {
    auto* view = dynamic_cast<RectTransform*>(transform());
    RectTransform* rows = content.get();
    if (!view || !rows) return;
    Box w = Bounds(*view);
    w.x0 -= margin, w.y0 -= margin, w.x1 += margin, w.y1 += margin;
    for (int i = 0; i < rows->childCount(); ++i) {
        auto* row = dynamic_cast<RectTransform*>(rows->GetChild(i));
        if (!row) continue;
        Box b = Bounds(*row);
        // Touching edges do not count: with a window from 0 to 1000 and margin 120, a row starting
        // at 1100 stays, one starting at 1120 goes.
        bool near = b.x0 < w.x1 && w.x0 < b.x1 && b.y0 < w.y1 && w.y0 < b.y1;
        if (row->gameObject()->activeSelf() != near) row->gameObject()->SetActive(near);
    }
}

}  // namespace scenes::kit
