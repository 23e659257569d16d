// A picture in the world: the sprite drawn at its natural size (or `size`), centred on its object
// and following the object's position, z rotation and scale, tinted by `color`. World drawables
// sort by sortingOrder, then by z (farther, larger z first), then by the order they were made.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
public:
    Sprite sprite;                 // the art; an empty sprite draws nothing
    Color color = Color::white();  // tint (alpha fades it)
    int sortingOrder = 0;          // higher draws later, on top
    bool flipX = false;            // mirror left-right about the object's centre
    bool flipY = false;            // mirror top-bottom
    Vector2 size;                  // {0, 0}: the sprite's natural size; else the drawn size in local units
    bool staticBackground = false; // part of the static background: drawn once and blitted while unchanged
    std::vector<Sprite> alternates; // other sprites game code will show in its place: their art is made with the scene's

    /// The drawn size in local units (the natural size unless `size` is set).
    Vector2 DrawnSize() const;
    /// What Draw hands the renderer this frame (dumps and tests read it).
    SpriteDraw MakeDraw(DrawContext& ctx) const;
    void Draw(DrawContext& ctx) override;
    bool isStaticBackground() const override { return staticBackground; }

protected:
    int SortingOrderValue() const override { return sortingOrder; }

private:
    SpriteDraw DrawOf(DrawContext& ctx, const Sprite& art) const;
};

}  // namespace engine
