// Which parts of a texture of the surface's size to draw again so that it holds what a list of
// draws puts on screen: the static background, or what lies beneath a panel's dim. Each frame it
// is told the draws (a hash of what each puts on screen, and where) and, for a panel, the opaque
// hole its card leaves, and answers which areas to draw again: the areas a changed draw touches,
// the rows still to be made (a thin strip a frame, so no frame pays for all of it; the rest is
// drawn directly meanwhile) and what the card no longer hides. Only geometry — the Renderer draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class KeptLayer {
public:
    struct Draw {
        uint64_t hash = 0;  // what it puts on screen
        PixelRect bounds;   // where, clipped
        constexpr bool operator==(const Draw&) const = default;
    };
    struct Plan {
        bool use = false;               // show the kept draws from the texture this frame
        std::vector<PixelRect> redraw;  // areas of the texture to draw again first
        int rows = 0;                   // rows [0, rows) of the texture then hold the beneath
    };

    int strips = 16;  // the texture is made in strips of 1/strips of its height, one a frame,
    int ramp = 8;     // the first ones growing to that over this many frames: a row blitted costs
                      // less than the draws it replaces, so the rows made first pay for later strips

    /// The plan for a frame whose draws to keep are `draws`, under a card whose opaque inside
    /// covers `hole` (empty: nothing hides them), on a surface of `surface`.
    Plan Next(const std::vector<Draw>& draws, PixelRect hole, PixelSize surface);
    /// Forgets what the texture holds and the frame before (nothing to keep any more, or no texture).
    void Reset();

    /// Up to four rectangles: `area` without `hole`.
    static std::vector<PixelRect> Around(PixelRect area, PixelRect hole);
    /// Rectangles that make `area` without any of `holes`.
    static std::vector<PixelRect> Without(PixelRect area, const std::vector<PixelRect>& holes);
    /// Adds `r` to a short list of places (at most sixteen), joining those that overlap: a superset
    /// of every place added, in rectangles that do not overlap.
    static void AddPlace(std::vector<PixelRect>& places, PixelRect r);
    static PixelRect Intersect(PixelRect a, PixelRect b);

private:
    // Whether `now` is `before` with a few draws changed, left out or new: their places go into `dirty`.
    bool Similar(const std::vector<Draw>& before, const std::vector<Draw>& now, std::vector<PixelRect>& dirty) const;
    void Redraw(Plan& plan, PixelRect area) const;
    void Restart();  // the texture holds nothing; the frame before is still known

    std::vector<Draw> held_;  // the draws the texture's rows show
    std::vector<Draw> last_;  // the draws beneath of the frame before
    int rows_ = 0;            // rows made
    int made_ = 0;            // strips made
    PixelRect excluded_;      // left out of the texture: inside the card's hole since it was made
    PixelSize surface_;
};

}  // namespace engine
