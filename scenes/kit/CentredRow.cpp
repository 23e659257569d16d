/*
 * Repositions the row on every LateUpdate in two passes: the first gathers the active children and
 * their total width, the second places them from the left edge.
 */
#include "scenes/kit/CentredRow.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace scenes::kit {

void CentredRow::LateUpdate() {
    std::vector<engine::RectTransform*> shown;
    float width = 0;
    for (engine::Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeSelf()) continue;
        width += rt->size().x + (shown.empty() ? 0 : spacing);
        shown.push_back(rt);
    }
    // Two children 100 wide with spacing 20 span 220: x starts at -110, and their centres fall at
    // -60 and 60.
    float x = -width / 2;
    for (engine::RectTransform* rt : shown) {
        const float w = rt->size().x;
        // Children are centred on their anchor; their pivot may sit elsewhere in them.
        const float at = x + w * rt->pivot.x;
        if (rt->anchoredPosition.x != at) rt->anchoredPosition.x = at;
        x += w + spacing;
    }
}

}  // namespace scenes::kit
