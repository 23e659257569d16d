// One convex piece of a collider's outline, in plain engine maths: a circle, a convex polygon of up
// to eight corners (the most a physics polygon may have) or a line segment. Colliders describe
// themselves as pieces; the physics world turns each piece into one fixture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct ShapePiece {
    static constexpr int kMaxCorners = 8;

    enum class Kind : uint8_t { Circle, Polygon, Edge };

    Kind kind = Kind::Circle;
    int count = 0;                              // corners used (Polygon: 3..8; Edge: 2; Circle: 1, the centre)
    float radius = 0;                           // circle radius, or the rounding of a segment
    std::array<Vector2, kMaxCorners> points{};  // Circle: [0] centre; Edge: [0]..[1]; Polygon: [0]..[count-1]

    static ShapePiece Circle(Vector2 centre, float r) {
        ShapePiece p;
        p.kind = Kind::Circle;
        p.count = 1;
        p.radius = r;
        p.points[0] = centre;
        return p;
    }
    static ShapePiece Edge(Vector2 a, Vector2 b, float rounding) {
        ShapePiece p;
        p.kind = Kind::Edge;
        p.count = 2;
        p.radius = rounding;
        p.points[0] = a;
        p.points[1] = b;
        return p;
    }
    /// An axis-aligned box of `size` around `centre`.
    static ShapePiece Box(Vector2 centre, Vector2 size) {
        ShapePiece p;
        p.kind = Kind::Polygon;
        p.count = 4;
        Vector2 h = size * 0.5f;
        p.points[0] = {centre.x - h.x, centre.y - h.y};
        p.points[1] = {centre.x + h.x, centre.y - h.y};
        p.points[2] = {centre.x + h.x, centre.y + h.y};
        p.points[3] = {centre.x - h.x, centre.y + h.y};
        return p;
    }
};

using ShapeList = std::vector<ShapePiece>;

}  // namespace engine
