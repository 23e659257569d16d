/*
 * Reaches the body and transform through the hit's collider handle when asked, and answers null if
 * the handle no longer yields a collider.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

RaycastHit2D::operator bool() const { return static_cast<bool>(collider); }

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
