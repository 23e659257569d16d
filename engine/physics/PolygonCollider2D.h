// A collider of any closed outline. Physics polygons are convex with at most eight corners, so a
// longer or concave outline is cut into convex pieces behind the scenes.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};  // the outline, in the object's units, either winding

protected:
    void Describe(ShapeList& out) const override;
    const char* TypeName() const override { return "PolygonCollider2D"; }
};

}  // namespace engine
