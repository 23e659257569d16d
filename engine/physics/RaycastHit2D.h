// What Physics2D::Raycast found; reads as false when the ray met nothing.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;   // what the ray met (empty when nothing, or once destroyed)
    Vector2 point;              // where, in world units
    Vector2 normal;             // the surface's outward direction there
    float distance = 0;         // from the ray's origin
    float fraction = 0;         // of the ray's length

    /// Whether the ray met something (that still exists).
    explicit operator bool() const;
    /// The collider's rigid body, or nullptr. Transient — do not store.
    Rigidbody2D* rigidbody() const;
    /// The collider's transform, or nullptr. Transient — do not store.
    Transform* transform() const;
};

}  // namespace engine
