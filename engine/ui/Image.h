// A picture on the user interface: an SVG sprite or, with no sprite, a plain (optionally rounded)
// rectangle of its colour. Filled images show part of the picture (a timer ring, a progress bar).
// Swapping the sprite is just assigning `sprite`; the renderer caches the rasterised art, and
// makes the art of `alternates` with the scene's, so a swap to one of them costs no frame.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    Sprite sprite;                                // empty: a plain rectangle of `color`
    ImageType type = ImageType::Simple;           // Filled shows fillAmount of the picture
    FillMethod fillMethod = FillMethod::Radial360; // how a Filled image is cut
    int fillOrigin = 0;                           // where the fill starts (see SpriteDraw::fillOrigin)
    float fillAmount = 1;                         // 0..1 of the picture shown when Filled
    bool fillClockwise = true;                    // direction of a radial fill
    bool preserveAspect = false;                  // fit the art inside the rectangle without stretching
    float cornerRadius = 0;                       // plain rectangles only: rounded corners (canvas units)
    std::vector<Sprite> alternates;               // other sprites it will show in its place (none)

    void Draw(DrawContext& ctx) override;
    /// What Draw would hand the renderer this frame (dumps and tests read it).
    SpriteDraw MakeDraw() const;
};

}  // namespace engine
