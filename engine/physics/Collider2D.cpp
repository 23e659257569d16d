#include "engine/physics/Collider2D.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : PhysicsShape(Physics2D::Get().world()) {}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

PhysicsBody* Collider2D::FindBody() const { return attachedRigidbody(); }

void Collider2D::SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) {
    // The board world holds only Collider2D components, so the other side is one too.
    receiver.OnTriggerEnter2D(static_cast<Collider2D&>(other));
}

}  // namespace engine
