// What Physics2D::Raycast found; reads as false when the ray met nothing.
#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsHit.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D : PhysicsHit<Collider2D, Rigidbody2D> {
    Vector2 point;              // where, in world units
    Vector2 normal;             // the surface's outward direction there
    float distance = 0;         // from the ray's origin
    float fraction = 0;         // of the ray's length

    /// Whether the ray met something (that still exists).
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
