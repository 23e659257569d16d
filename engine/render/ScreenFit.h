// How the screen fills a window of any shape. Layouts are made for the 720 × 1280 reference
// screen; it is matched by width on windows taller than 9:16 and by height on wider ones, and the
// screen grows on the spare side to reach the window's edges (720 × 1560 on a 9:19.5 phone,
// 2276 × 1280 on a 16:9 desktop window), so there are no bars. Canvases stretch to this size and
// their pieces follow their anchors. Screen units have their origin at the bottom left, y up;
// pixels at the top left, y down.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct ScreenFit {
    static constexpr float kReferenceWidth = 720;    // the screen every layout is made for
    static constexpr float kReferenceHeight = 1280;

    float scale = 1;                      // pixels per screen unit, the same on both axes
    float pixelWidth = kReferenceWidth;   // the surface in pixels
    float pixelHeight = kReferenceHeight;

    /// The fit of the reference screen to a surface of this many pixels.
    static ScreenFit Fit(float surfaceWidth, float surfaceHeight);

    /// The screen in screen units: at least 720 × 1280, the window's shape.
    Vector2 size() const { return {pixelWidth / scale, pixelHeight / scale}; }
    /// Pixel (y down) → screen units (y up).
    Vector2 PixelToScreen(Vector2 pixel) const;
    /// Screen units (y up) → pixel (y down).
    Vector2 ScreenToPixel(Vector2 screen) const;
};

}  // namespace engine
