/*
 * Looks up the body and transform through the hit's collider at call time, giving null without a
 * collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
