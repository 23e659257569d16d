#include "scenes/ballsort/CentreTubes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace scenes::ballsort {

void CentreTubes::LateUpdate() {
    engine::Transform* row = transform();
    if (row->childCount() == 0) return;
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
