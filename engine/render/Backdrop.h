// A picture that fills the camera's whole view on a screen of any shape: drawn as tall as the
// visible world plus the strongest shake on every side (so a shake never uncovers the clear
// colour), in its own proportions, and where it is narrower than the view, mirrored copies carry
// it on to the sides, meeting without a seam. It follows the camera, not its object; the object's
// z sorts it like any world drawable.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Backdrop : public WorldDrawable {
public:
    Sprite sprite;                 // the art; an empty sprite draws nothing
    Color color = Color::white();  // tint
    int sortingOrder = -100;       // far back
    bool staticBackground = false; // part of the static background: drawn once and blitted while unchanged

    struct Tile {
        Rect rect;                 // world units
        bool mirrored = false;     // drawn flipped left-right
    };
    /// Where the copies go this frame, left to right (empty without a camera or art).
    std::vector<Tile> Tiles(DrawContext& ctx) const;
    void Draw(DrawContext& ctx) override;
    bool isStaticBackground() const override { return staticBackground; }

protected:
    int SortingOrderValue() const override { return sortingOrder; }
};

}  // namespace engine
