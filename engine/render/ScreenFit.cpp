#include "engine/render/ScreenFit.h"

#include <algorithm>

namespace engine {

ScreenFit ScreenFit::Fit(float surfaceWidth, float surfaceHeight) {
    ScreenFit f;
    if (!(surfaceWidth > 0) || !(surfaceHeight > 0)) {
        // A minimised window: nothing is visible, but the screen keeps its reference size and
        // the maths stays finite.
        f.scale = 1e-3f;
        f.pixelWidth = kReferenceWidth * f.scale;
        f.pixelHeight = kReferenceHeight * f.scale;
        return f;
    }
    // The smaller of the two ratios matches one side exactly and leaves the other side longer.
    f.scale = std::min(surfaceWidth / kReferenceWidth, surfaceHeight / kReferenceHeight);
    f.pixelWidth = surfaceWidth;
    f.pixelHeight = surfaceHeight;
    return f;
}

Vector2 ScreenFit::PixelToScreen(Vector2 pixel) const { return {pixel.x / scale, (pixelHeight - pixel.y) / scale}; }

Vector2 ScreenFit::ScreenToPixel(Vector2 screen) const { return {screen.x * scale, pixelHeight - screen.y * scale}; }

}  // namespace engine
