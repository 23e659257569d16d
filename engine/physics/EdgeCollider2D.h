// A chain of line segments that collides on both sides: the walls of a tube drawn as one open
// line (left rim, down, across the bottom, up to the right rim).
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};   // the chain, in the object's units
    float edgeRadius = 0;   // thickens every segment (a rounded wall), in the object's units

protected:
    void Describe(ShapeList& out) const override {
        for (size_t i = 1; i < points.size(); ++i)
            out.push_back(ShapePiece::Edge(points[i - 1] + offset, points[i] + offset, edgeRadius));
    }
    const char* TypeName() const override { return "EdgeCollider2D"; }
};

}  // namespace engine
