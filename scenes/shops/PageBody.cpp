/*
 * Chooses one or two images for the body from its current width and height.
 */
#include "scenes/shops/PageBody.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace scenes::shops {

using namespace engine;

void PageBody::Place() {
    auto* body = dynamic_cast<RectTransform*>(transform());
    if (!body || !upper || !lower) return;
    const Rect r = body->rect();
    // The extra 0.5 absorbs rounding: a body 720 wide and 720.4 tall still counts as one picture.
    const int pieces = r.height <= r.width + 0.5f ? 1 : 2;
    if (pieces == shown_) return;  // written only when it changes, so a still page stays kept
    shown_ = pieces;
    auto* top = static_cast<RectTransform*>(upper->transform());
    top->anchorMin = {0, pieces == 1 ? 0.f : 0.5f};
    upper->sprite = pieces == 1 ? whole : upperHalf;
    lower->gameObject()->SetActive(pieces == 2);
}

}  // namespace scenes::shops
