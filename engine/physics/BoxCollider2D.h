// A rectangular collider on the board that turns and scales with its object: tube bottoms, walls.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};   // in the object's units

protected:
    void Describe(ShapeList& out) const override { out.push_back(ShapePiece::Box(offset, size)); }
    const char* TypeName() const override { return "BoxCollider2D"; }
};

}  // namespace engine
