// What Physics3D::Raycast found: the collider, where the ray met it and how far along.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;   // what the ray met (empty once it is destroyed)
    Vector3 point;            // where, in world units
    Vector3 normal;           // the surface's outward direction there
    float distance = 0;       // from the ray's origin

    /// The collider's rigid body, or nullptr. Transient — do not store.
    Rigidbody* rigidbody() const;
    /// The collider's transform, or nullptr. Transient — do not store.
    Transform* transform() const;
};

}  // namespace engine
