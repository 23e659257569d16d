// How many pixels a triangle covers inside a rectangle: what the renderer counts as fill.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

/// The area in pixels of the triangle (a, b, c) inside `clip` (output pixels, y down).
double ClippedTriangleArea(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const PixelRect& clip);

}  // namespace engine
