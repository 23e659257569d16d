#include "engine/ui/Text.h"

#include "engine/object/RectTransform.h"

namespace engine {

TextDraw Text::MakeDraw() const {
    TextDraw d;
    Look look = ComputeLook();
    d.text = text;
    d.font = font;
    d.size = fontSize;
    d.color = look.color;
    d.align = alignment;
    d.transform = look.transform;
    if (const RectTransform* rt = rectTransform()) d.rect = rt->rect();
    d.wrap = wrap;
    d.bestFit = bestFit;
    // Outline and shadow fade with the label (a fading toast, a dimmed button).
    float fade = look.color.a;
    d.outlineColor = outlineColor.WithAlpha(outlineColor.a * fade);
    d.outlineWidth = outlineWidth;
    d.shadowColor = shadowColor.WithAlpha(shadowColor.a * fade);
    d.shadowOffset = shadowOffset;
    return d;
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    TextDraw d = MakeDraw();
    if (d.color.a <= 0 && !ctx.prewarming()) return;  // a label fading in is rendered with its scene
    ctx.DrawText(d);
}

}  // namespace engine
