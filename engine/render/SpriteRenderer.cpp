/*
 * Sizes and places a sprite centred on its object, then hands it to the draw context; an explicit
 * size wins over the art's natural one.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

Vector2 SpriteRenderer::DrawnSize() const {
    // One nonzero side is enough: {2, 0} is used as it stands, with zero height.
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite || !Engine::exists()) return {};
    return Engine::current().System<Renderer>().SpriteSize(sprite);
}

SpriteDraw SpriteRenderer::MakeDraw(DrawContext& ctx) const { return DrawOf(ctx, sprite); }

SpriteDraw SpriteRenderer::DrawOf(DrawContext& ctx, const Sprite& art) const {
    Vector2 s = (size.x != 0 || size.y != 0) ? size : ctx.SpriteSize(art);
    SpriteDraw d;
    d.sprite = &art;
    d.color = color;
    d.rect = {-s.x / 2, -s.y / 2, s.x, s.y};
    d.transform = transform()->localToWorldMatrix();
    // Multiplied on the right, so the mirroring happens in local space, before the object's
    // rotation.
    if (flipX || flipY) d.transform = d.transform * Affine2::TRS({}, 0, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f});
    return d;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    // Alternates are submitted even when the main sprite is empty.
    if (ctx.prewarming())
        for (const Sprite& s : alternates)
            if (s && color.a > 0) ctx.DrawSprite(DrawOf(ctx, s));
    if (!sprite || color.a <= 0) return;
    ctx.DrawSprite(MakeDraw(ctx));
}

}  // namespace engine
