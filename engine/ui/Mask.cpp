/*
 * Keeps the object's mask slot in the UI index filled while the mask is enabled, and brackets the
 * drawing of the children between a clip pushed before them and popped after.
 */
#include "engine/ui/Mask.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/UIIndex.h"

namespace engine {

// Clears the slot only if it still names this mask, so another one registered since stays.
static void Leave(Mask* m) {
    const UIIndex::Entry* e = UIIndex::Find(m->gameObject());
    if (e && e->mask == m) UIIndex::SetMask(m->gameObject(), nullptr);
}

Mask::~Mask() { Leave(this); }
void Mask::OnEnable() { UIIndex::SetMask(gameObject(), this); }
void Mask::OnDisable() { Leave(this); }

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

// Goes by pushed_, not the enabled state, so a mask disabled in between still pops its clip.
void Mask::DrawAfterChildren(DrawContext& ctx) {
    if (!pushed_) return;
    ctx.PopClip();
    pushed_ = false;
}

}  // namespace engine
