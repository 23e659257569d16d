// A box collider of the planar world (a rectangle in x, y that turns and scales with its object):
// blades, walls, the things that end a flight.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};   // in the object's units (z ignored)
    Vector3 center;          // offset from the object's origin (z ignored)

protected:
    void Describe(ShapeList& out) const override { out.push_back(ShapePiece::Box(center.xy(), size.xy())); }
    const char* TypeName() const override { return "BoxCollider"; }
};

}  // namespace engine
