#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

std::vector<Backdrop::Tile> Backdrop::Tiles(DrawContext& ctx) const {
    Camera* cam = Camera::main();
    if (!sprite || !cam) return {};
    Vector2 natural = ctx.SpriteSize(sprite);
    if (!(natural.x > 0) || !(natural.y > 0)) return {};
    const float bleed = Camera::kMaxShake;
    Rect view = cam->VisibleWorld();
    view = {view.x - bleed, view.y - bleed, view.width + 2 * bleed, view.height + 2 * bleed};
    const float h = view.height;
    const float w = h * natural.x / natural.y;
    // The middle copy is centred on the camera, so the reference view shows the picture's middle;
    // each further copy is the mirror of its neighbour, so the edges they share match.
    const float middle = cam->transform()->position().x;
    int reach = static_cast<int>(std::ceil(std::max(middle - (view.x), view.x + view.width - middle) / w - 0.5f));
    reach = std::clamp(reach, 0, 16);  // a window hundreds of screens wide still draws a bounded number
    std::vector<Tile> tiles;
    for (int i = -reach; i <= reach; ++i)
        tiles.push_back({{middle + i * w - w / 2, view.y, w, h}, (i % 2) != 0, i != 0});
    return tiles;
}

void Backdrop::Draw(DrawContext& ctx) {
    if (color.a <= 0) return;
    for (const Tile& t : Tiles(ctx)) {
        SpriteDraw d;
        d.sprite = t.side && sideSprite ? &sideSprite : &sprite;
        d.color = color;
        d.rect = {-t.rect.width / 2, -t.rect.height / 2, t.rect.width, t.rect.height};
        d.transform = Affine2::TRS(t.rect.center(), 0, {t.mirrored ? -1.f : 1.f, 1});
        ctx.DrawSprite(d);
    }
}

}  // namespace engine
