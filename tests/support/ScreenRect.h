// Where a UI object is on the screen, for layout tests: its rectangle in screen units (a mirrored
// object's too), the pictures a wide-screen side fill adds beside it, and the buttons of a card
// that hang over its foot.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"

namespace test {

/// A window's size as a test names it: "720x1280".
inline std::string Shape(engine::PixelSize w) { return std::to_string(w.width) + "x" + std::to_string(w.height); }

inline engine::Rect ScreenRect(engine::Transform* t) {
    auto* rt = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    if (!rt) return {};
    engine::Vector2 c[4];
    rt->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
}

/// The screen rectangle of the active object at `path`; empty when there is none.
inline engine::Rect ScreenRect(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? ScreenRect(go->transform()) : engine::Rect{};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// True when `inner` lies wholly within `outer` (to half a unit).
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

/// A picture and the side copies drawn beside it (those given a width), left to right.
inline std::vector<engine::Rect> PictureWithSides(engine::Transform* picture) {
    std::vector<engine::Rect> drawn{ScreenRect(picture)};
    for (engine::Transform* c : picture->children()) {
        engine::Rect r = ScreenRect(c);
        if (r.width > 0 && c->gameObject()->name.rfind("Side", 0) == 0) drawn.push_back(r);
    }
    std::sort(drawn.begin(), drawn.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.x < b.x; });
    return drawn;
}

/// True when `rects` (left to right) reach from x0 to x1 without a gap.
inline bool SpansWithoutGap(const std::vector<engine::Rect>& rects, float x0, float x1) {
    if (rects.empty() || rects.front().x > x0 + 0.5f || rects.back().x + rects.back().width < x1 - 0.5f) return false;
    for (size_t i = 1; i < rects.size(); ++i)
        if (rects[i].x > rects[i - 1].x + rects[i - 1].width + 0.01f) return false;
    return true;
}

/// The shown buttons of a panel's card (the kit's panel art) that hang over the groove its art
/// draws near the foot (the bottom 40 of 720 units), by name; empty when every one stands above it.
inline std::vector<std::string> ButtonsOverTheFoot(engine::Transform* card) {
    const engine::Rect body = ScreenRect(card);
    const float groove = body.y + body.height * 40 / 720;
    std::vector<std::string> over;
    for (engine::Button* b : card->gameObject()->GetComponentsInChildren<engine::Button>()) {
        const engine::Rect r = ScreenRect(b->transform());
        if (r.width > 0 && r.y <= groove) over.push_back(b->gameObject()->name);
    }
    return over;
}

}  // namespace test
