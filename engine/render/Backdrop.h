// A picture that fills the camera's whole view on a screen of any shape: drawn as tall as the
// visible world plus the strongest shake on every side (so a shake never uncovers the clear
// colour), in its own proportions, and where it is narrower than the view, mirrored copies carry
// it on to the sides, meeting without a seam. The copies may show a quieter picture of the same
// size (`sideSprite`: the same edges without the centrepiece, so a sun is not seen three times).
// It follows the camera, not its object; the object's z sorts it like any world drawable.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Backdrop : public WorldDrawable {
public:
    Sprite sprite;                 // the art; an empty sprite draws nothing
    Sprite sideSprite;             // the copies beside the middle one; empty: `sprite` again
    Color color = Color::white();  // tint
    int sortingOrder = -100;       // far back
    bool staticBackground = false; // part of the static background: drawn once and blitted while unchanged

    struct Tile {
        Rect rect;                 // world units
        bool mirrored = false;     // drawn flipped left-right
        bool side = false;         // a copy beside the middle one (drawn with sideSprite if set)
    };
    /// Where the copies go this frame, left to right (empty without a camera or art).
    std::vector<Tile> Tiles(DrawContext& ctx) const;
    void Draw(DrawContext& ctx) override;
    bool isStaticBackground() const override { return staticBackground; }

protected:
    int SortingOrderValue() const override { return sortingOrder; }
};

}  // namespace engine
