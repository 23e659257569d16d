// Which parts of a texture of the surface's size to draw again so that it holds what a list of
// draws puts on screen: the static background, or what lies beneath a panel's dim. Each frame it
// is told the draws (a hash of what each puts on screen, and where) and, for a panel, the opaque
// hole its card leaves, and answers which areas to draw again: the areas a changed draw touches,
// the rows still to be made (a thin strip a frame, so no frame pays for all of it; the rest is
// drawn directly meanwhile), the places of draws that are made on the frame they are first kept,
// and what the card no longer hides. Only geometry — the Renderer draws.
#pragma once

#include <cstddef>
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
        int rows = 0;                   // rows [0, rows) of the texture then hold the draws,
        std::vector<PixelRect> places;  // and so do these, below those rows (none overlap)
    };

    int strips = 16;  // the texture is made in strips of 1/strips of its height, one a frame (none: only the places),
    int ramp = 8;     // the first ones growing to that over this many frames: a row blitted costs
                      // less than the draws it replaces, so the rows made first pay for later strips
    // Kept while what changed from one frame to the next covers at most this share of the
    // surface (its places are drawn again); anything more moving is drawn directly.
    double mostChanged = 1.0 / 3;

    /// The plan for a frame whose draws to keep are `draws`, under a card whose opaque inside
    /// covers `hole` (empty: nothing hides them), on a surface of `surface`. The draws from
    /// `placed` on are made where they lie from the first frame they are kept (drawing them into
    /// the texture costs what drawing them directly would), so the strips only make the bare
    /// ground the draws before `placed` paint.
    Plan Next(const std::vector<Draw>& draws, PixelRect hole, PixelSize surface, size_t placed = SIZE_MAX);
    /// Forgets what the texture holds and the frame before (nothing to keep any more, or no texture).
    void Reset();

    /// Up to four rectangles: `area` without `hole`.
    static std::vector<PixelRect> Around(PixelRect area, PixelRect hole);
    /// Rectangles that make `area` without any of `holes`.
    static std::vector<PixelRect> Without(PixelRect area, const std::vector<PixelRect>& holes);
    /// Adds `r` to a short list of places (at most `most`), joining those that overlap: a superset
    /// of every place added, in rectangles that do not overlap.
    static void AddPlace(std::vector<PixelRect>& places, PixelRect r, size_t most = 16);
    static PixelRect Intersect(PixelRect a, PixelRect b);

private:
    // Whether `now` is `before` with a few draws changed, left out or new: their places go into `dirty`.
    bool Similar(const std::vector<Draw>& before, const std::vector<Draw>& now, std::vector<PixelRect>& dirty) const;
    void Redraw(Plan& plan, PixelRect area) const;
    // Makes the places of `draws` not made yet (below the rows made, outside the card's hole).
    void MakePlaces(Plan& plan, const std::vector<Draw>& draws, size_t from);
    void Restart();  // the texture holds nothing; the frame before is still known

    std::vector<Draw> held_;  // the draws the texture's rows show
    std::vector<Draw> last_;  // the draws beneath of the frame before
    bool holds_ = false;      // anything made
    int rows_ = 0;            // rows made
    std::vector<PixelRect> places_;  // places made below them (none overlap)
    int made_ = 0;            // strips made
    PixelRect excluded_;      // left out of the texture: inside the card's hole since it was made
    PixelSize surface_;
};

}  // namespace engine
