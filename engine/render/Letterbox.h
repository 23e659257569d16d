// How the 720 × 1280 reference screen sits in a window of any size: scaled uniformly to fit and
// centred, with dark bars on the two spare sides. Also the conversion between window pixels
// (origin top left, y down) and reference screen units (origin bottom left, y up) for the mouse.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Letterbox {
    static constexpr float kReferenceWidth = 720;    // the screen every layout is made for
    static constexpr float kReferenceHeight = 1280;

    float scale = 1;      // pixels per reference unit
    float x = 0, y = 0;   // top-left corner of the reference screen in pixels
    float width = kReferenceWidth;    // size of the reference screen in pixels
    float height = kReferenceHeight;

    /// The largest centred fit of the reference screen into a surface of this many pixels.
    static Letterbox Fit(float surfaceWidth, float surfaceHeight);

    /// Pixel (y down) → reference screen units (y up). Points on the bars fall outside 0..720 × 0..1280.
    Vector2 PixelToScreen(Vector2 pixel) const;
    /// Reference screen units (y up) → pixel (y down).
    Vector2 ScreenToPixel(Vector2 screen) const;
    /// Whether a pixel lies on the reference screen (not on a bar).
    bool ContainsPixel(Vector2 pixel) const;
};

}  // namespace engine
