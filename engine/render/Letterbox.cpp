/*
 * Fit settles the scale and the centring offsets, and both conversions then use those same fields,
 * each turning y over about the bottom edge of the fitted area, so one undoes the other up to
 * rounding.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(float surfaceWidth, float surfaceHeight) {
    Letterbox lb;
    if (surfaceWidth <= 0 || surfaceHeight <= 0) {
        // A minimised window: nothing is visible, but the maths must stay finite.
        lb.scale = 1e-3f;
        lb.width = kReferenceWidth * lb.scale;
        lb.height = kReferenceHeight * lb.scale;
        return lb;
    }
    // The smaller ratio lets both sides fit: a 1440 × 1280 surface gives min(2, 1) = 1, hence
    // width 720 and x 360.
    lb.scale = std::min(surfaceWidth / kReferenceWidth, surfaceHeight / kReferenceHeight);
    lb.width = kReferenceWidth * lb.scale;
    lb.height = kReferenceHeight * lb.scale;
    lb.x = (surfaceWidth - lb.width) / 2;
    lb.y = (surfaceHeight - lb.height) / 2;
    return lb;
}

Vector2 Letterbox::PixelToScreen(Vector2 pixel) const {
    return {(pixel.x - x) / scale, (y + height - pixel.y) / scale};
}

Vector2 Letterbox::ScreenToPixel(Vector2 screen) const {
    return {x + screen.x * scale, y + height - screen.y * scale};
}

bool Letterbox::ContainsPixel(Vector2 pixel) const {
    return pixel.x >= x && pixel.x <= x + width && pixel.y >= y && pixel.y <= y + height;
}

}  // namespace engine
