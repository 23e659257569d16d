#include "engine/physics/Collider.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : PhysicsShape(Physics3D::Get().world()) {}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

PhysicsBody* Collider::FindBody() const { return attachedRigidbody(); }

void Collider::SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) {
    // The planar world holds only Collider components, so the other side is one too.
    receiver.OnTriggerEnter(static_cast<Collider&>(other));
}

}  // namespace engine
