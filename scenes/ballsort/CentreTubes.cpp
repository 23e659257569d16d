#include "scenes/ballsort/CentreTubes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "scenes/ballsort/FruitSortParts.h"

namespace scenes::ballsort {

void CentreTubes::LateUpdate() {
    engine::Transform* row = transform();
    if (row->childCount() == 0) return;
    // Tube i is the row's child i (they are made in order); each stands at its place for the
    // screen's spacing.
    const float spacing = layout::TubeSpacing();
    int i = 0;
    for (engine::Transform* t : row->children()) {
        const float x = layout::TubePosition(i++, spacing).x;
        if (t->localPosition.x != x) t->localPosition.x = x;
    }
    float lo = 1e9f, hi = -1e9f;
    for (engine::Transform* t : row->children()) {
        lo = std::min(lo, t->localPosition.x);
        hi = std::max(hi, t->localPosition.x);
    }
    float goal = -(lo + hi) / 2;
    float& x = row->localPosition.x;
    if (!placed_ || glideSeconds <= 0) {
        x = goal;
        placed_ = true;
        return;
    }
    if (std::fabs(goal - x) < 1e-4f) return;
    float step = std::min(1.f, engine::Time::deltaTime / glideSeconds * 3);
    x += (goal - x) * step;
}

}  // namespace scenes::ballsort
