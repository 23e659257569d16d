#include "scenes/kit/SideFill.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"

namespace scenes::kit {

using namespace engine;

namespace {
constexpr float kOverlap = 1;  // reference units
}  // namespace

void SideFill::Place() {
    auto* picture = static_cast<RectTransform*>(transform());
    Vector2 corners[4];
    picture->GetWorldCorners(corners);
    const float screenWidth = Screen::size().x;
    const Vector2 size = picture->size();
    const float worldWidth = corners[2].x - corners[0].x;
    if (!(worldWidth > 0)) return;
    // Copy k stands k picture widths out from the edge; it is needed while that is still on screen.
    for (int side = 0; side < 2; ++side) {
        const auto& copies = side == 0 ? left : right;
        const float room = side == 0 ? corners[0].x : screenWidth - corners[2].x;
        for (size_t k = 0; k < copies.size(); ++k) {
            RectTransform* copy = copies[k].get();
            if (!copy) continue;
            const bool shown = room > 0.5f && static_cast<float>(k) * worldWidth < room;
            // Each copy reaches a little under its inner neighbour, so no seam of half-covered
            // pixels shows where they meet.
            const Vector2 want{shown ? size.x + 2 * kOverlap : 0.f, size.y};
            if (copy->sizeDelta != want) copy->sizeDelta = want;
            const float x = (static_cast<float>(k) + 0.5f) * size.x - kOverlap;
            copy->anchoredPosition = {side == 0 ? -x : x, 0};
        }
    }
}

SideFill* AddSideFill(Image* picture, const Sprite& side) {
    GameObject* go = picture->gameObject();
    auto* fill = go->AddComponent<SideFill>();
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < SideFill::kCopies; ++k) {
            GameObject* copy = GameObject::CreateUI((s == 0 ? "SideLeft" : "SideRight") + std::to_string(k + 1), go->transform());
            auto* rt = static_cast<RectTransform*>(copy->transform());
            rt->anchorMin = rt->anchorMax = {s == 0 ? 0.f : 1.f, 0.5f};
            rt->sizeDelta = {0, 0};
            // The nearest copy is the mirror of the picture, the next the mirror of that, ...
            rt->localScale.x = k % 2 == 0 ? -1.f : 1.f;
            Image* art = copy->AddComponent<Image>();
            art->sprite = side;
            art->color = picture->color;
            art->raycastTarget = false;
            (s == 0 ? fill->left : fill->right).emplace_back(rt);
        }
    }
    fill->Place();
    return fill;
}

}  // namespace scenes::kit
