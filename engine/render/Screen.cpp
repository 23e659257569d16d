/*
 * Caches how the reference screen fits the render surface, measuring on first request or on
 * Refresh, and re-stretches the ordered canvases when the size in screen units changes.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 Screen::size() { return fit().size(); }

ScreenFit Screen::fit() {
    if (!Engine::exists()) return {};
    Screen& s = Engine::current().System<Screen>();
    if (!s.read_) s.Refresh();
    return s.fit_;
}

void Screen::Refresh() {
    RenderBackend* out = Engine::current().services().render.get();
    PixelSize px = out ? out->OutputSize() : PixelSize{static_cast<int>(ScreenFit::kReferenceWidth),
                                                       static_cast<int>(ScreenFit::kReferenceHeight)};
    ScreenFit next = ScreenFit::Fit(static_cast<float>(px.width), static_cast<float>(px.height));
    // Compares screen units, not pixels: growing from 720 × 1280 to 1440 × 2560 only doubles the
    // scale, so canvases are left alone.
    bool changed = !read_ || next.size().x != fit_.size().x || next.size().y != fit_.size().y;
    // Stored with read_ before the loop, so size() called during it returns the new fit without
    // re-entering Refresh.
    fit_ = next;
    read_ = true;
    if (changed)
        for (Canvas* c : Canvas::Ordered()) c->CoverScreen();
}

}  // namespace engine
