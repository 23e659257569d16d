#include "engine/ui/Mask.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

bool Mask::Contains(Vector2 canvasPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    return rt && rt->ContainsScreenPoint(canvasPoint);
}

void Mask::Draw(DrawContext& ctx) {
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt || !isActiveAndEnabled()) return;
    ctx.PushClip(rt->localToWorldMatrix(), rt->rect());
    pushed_ = true;
}

void Mask::DrawAfterChildren(DrawContext& ctx) {
    if (!pushed_) return;
    ctx.PopClip();
    pushed_ = false;
}

}  // namespace engine
