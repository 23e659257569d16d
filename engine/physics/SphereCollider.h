// A round collider of the planar world (a circle in x, y): fruits, blade tips.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;   // in the object's units; grows with the larger of its x, y scales
    Vector3 center;        // offset from the object's origin, in its units (z ignored)

protected:
    void Describe(ShapeList& out) const override { out.push_back(ShapePiece::Circle(center.xy(), radius)); }
    const char* TypeName() const override { return "SphereCollider"; }
};

}  // namespace engine
