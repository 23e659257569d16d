#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::Raycast(Vector2 canvasPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(canvasPoint);
}

Graphic::Look Graphic::ComputeLook() const {
    Look look;
    look.transform = transform()->localToWorldMatrix();
    look.color = color;
    // Walk up to the canvas: every control on the way may tint or press-scale what is below it.
    for (Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        bool atCanvas = false;
        for (auto& c : go->components()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                look.color = look.color * s->TintFor(this);
                float k = s->VisualScale();
                if (k != 1.f) {
                    // Scale about the control's pivot: M · S · M⁻¹, so hit-testing keeps the rest size.
                    Affine2 m = t->localToWorldMatrix();
                    look.transform = m * Affine2::TRS({}, 0, {k, k}) * m.Inverse() * look.transform;
                }
            } else if (dynamic_cast<Canvas*>(c.get())) {
                atCanvas = true;
            }
        }
        if (atCanvas) break;
    }
    return look;
}

}  // namespace engine
