// The triangles that show part of a picture: the whole rectangle, a horizontal or vertical wipe,
// or a radial pie (like a cooldown clock). Built in the picture's local space with texture
// coordinates over the picture, so the renderer only maps them to pixels and to an atlas.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/DrawContext.h"

namespace engine {

struct FillVertex {
    Vector2 position;  // local space (y up)
    Vector2 uv;        // over the picture: (0,0) top left, (1,1) bottom right
    float alpha = 1;   // coverage (the soft rim of a rounded rectangle fades to 0)
};

class FillGeometry {
public:
    /// Appends the triangles that show `amount` (0..1) of `rect` filled by `method` from `origin`.
    /// Indices are relative to the first appended vertex. Nothing is appended for an empty fill.
    static void Build(Rect rect, FillMethod method, float amount, int origin, bool clockwise,
                      std::vector<FillVertex>& vertices, std::vector<int>& indices);
    /// Appends a rectangle with corners rounded by `radius`, with a rim `feather` wide (local units,
    /// about one pixel) that fades out so the curve looks smooth without multisampling.
    static void RoundedRect(Rect rect, float radius, float feather, std::vector<FillVertex>& vertices,
                            std::vector<int>& indices);
    /// Cuts the one quad in `vertices` (as Build makes it) down to the convex polygon within
    /// `outline`: the least and most uv.x, uv.y, uv.x + uv.y and uv.x − uv.y that show. Left as
    /// it is (false) unless that drops at least a tenth of it.
    static bool Trim(const float outline[8], std::vector<FillVertex>& vertices, std::vector<int>& indices);
};

}  // namespace engine
