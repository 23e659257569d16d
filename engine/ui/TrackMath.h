// Where a canvas point falls along a control's track (sliders and scroll bars share this).
#pragma once

#include "engine/object/RectTransform.h"

namespace engine {

/// 0 at the start of `area` along its width (or height), 1 at its end; may fall outside 0..1.
inline float FractionAlong(const RectTransform* area, Vector2 canvasPoint, bool horizontal) {
    if (!area) return 0;
    Vector2 local = area->worldToLocalMatrix().Apply(canvasPoint);
    Rect r = area->rect();
    float len = horizontal ? r.width : r.height;
    if (len <= 0) return 0;
    return horizontal ? (local.x - r.x) / len : (local.y - r.y) / len;
}

}  // namespace engine
