#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIIndex.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::Raycast(Vector2 canvasPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(canvasPoint);
}

Graphic::~Graphic() { UIIndex::Remove(gameObject(), this); }
void Graphic::OnEnable() { UIIndex::Add(gameObject(), this); }
void Graphic::OnDisable() { UIIndex::Remove(gameObject(), this); }

Graphic::Look Graphic::ComputeLook() const {
    Look look;
    look.transform = transform()->localToWorldMatrix();
    look.color = color;
    // Walk up to the canvas: every control on the way may tint or press-scale what is below it.
    for (Transform* t = transform(); t; t = t->parent()) {
        const UIIndex::Entry* entry = UIIndex::Find(t->gameObject());
        if (!entry) continue;
        for (const Ref<Selectable>& r : entry->selectables) {
            Selectable* s = r.get();
            if (!s) continue;
            look.color = look.color * s->TintFor(this);
            float k = s->VisualScale();
            if (k != 1.f) {
                // Scale about the control's pivot: M · S · M⁻¹, so hit-testing keeps the rest size.
                Affine2 m = t->localToWorldMatrix();
                look.transform = m * Affine2::TRS({}, 0, {k, k}) * m.Inverse() * look.transform;
            }
        }
        if (entry->canvas) break;
    }
    return look;
}

}  // namespace engine
