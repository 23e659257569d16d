// A round collider on the board: the balls.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;   // in the object's units; grows with the larger of its x, y scales

protected:
    void Describe(ShapeList& out) const override { out.push_back(ShapePiece::Circle(offset, radius)); }
    const char* TypeName() const override { return "CircleCollider2D"; }
};

}  // namespace engine
