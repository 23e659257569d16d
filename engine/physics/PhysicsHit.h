// The part RaycastHit and RaycastHit2D share: the collider met, and its body and transform.
#pragma once

#include "engine/object/Ref.h"

namespace engine {

class Transform;

/// `ColliderT` is the kind's collider base, `BodyT` its rigid body. The accessors need the
/// collider's header where they are called.
template <class ColliderT, class BodyT>
struct PhysicsHit {
    Ref<ColliderT> collider;   // what was met (empty when nothing, or once destroyed)

    /// The collider's rigid body, or nullptr. Transient — do not store.
    BodyT* rigidbody() const {
        ColliderT* c = collider.get();
        return c ? c->attachedRigidbody() : nullptr;
    }
    /// The collider's transform, or nullptr. Transient — do not store.
    Transform* transform() const {
        ColliderT* c = collider.get();
        return c ? c->transform() : nullptr;
    }
};

}  // namespace engine
