// What Physics3D::Raycast found: the collider, where the ray met it and how far along.
#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsHit.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit : PhysicsHit<Collider, Rigidbody> {
    Vector3 point;            // where, in world units
    Vector3 normal;           // the surface's outward direction there
    float distance = 0;       // from the ray's origin
};

}  // namespace engine
