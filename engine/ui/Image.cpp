#include "engine/ui/Image.h"

#include <cmath>

#include "engine/object/RectTransform.h"

namespace engine {

SpriteDraw Image::MakeDraw() const {
    SpriteDraw d;
    Look look = ComputeLook();
    d.sprite = sprite ? &sprite : nullptr;
    d.transform = look.transform;
    if (const RectTransform* rt = rectTransform()) d.rect = rt->rect();
    d.color = look.color;
    if (type == ImageType::Filled) {
        d.fill = fillMethod == FillMethod::None ? FillMethod::Horizontal : fillMethod;
        d.fillAmount = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.f;
    }
    d.fillOrigin = fillOrigin;
    d.fillClockwise = fillClockwise;
    d.preserveAspect = preserveAspect;
    d.cornerRadius = cornerRadius;
    return d;
}

void Image::Draw(DrawContext& ctx) {
    // What cannot show is settled before the look is worked out (a walk up to the canvas): a
    // board keeps many empty fills and clear tap areas.
    if (!(color.a > 0) || (type == ImageType::Filled && !(fillAmount > 0))) return;
    SpriteDraw d = MakeDraw();
    if (ctx.prewarming()) {
        // Art it will need, however faded or empty it is now, and that of the sprites it swaps to.
        ctx.DrawSprite(d);
        for (const Sprite& s : alternates) {
            d.sprite = &s;
            ctx.DrawSprite(d);
        }
        return;
    }
    if (d.color.a <= 0) return;  // invisible blockers still take the pointer, but cost no drawing
    if (!(d.fill != FillMethod::None && d.fillAmount <= 0)) ctx.DrawSprite(d);
    // While it shows, what it may swap to next is made on the worker (a cached one costs a lookup).
    SpriteDraw next = d;
    for (const Sprite& s : alternates) {
        next.sprite = &s;
        ctx.Prepare(next);
    }
}

}  // namespace engine
