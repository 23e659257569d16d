/*
 * Ties the shared collider code to its two kinds. Construction hands the facade's world to the
 * base, the body lookup climbs the parents, and a trigger enter ends in a call through `Enter`.
 */
#include "engine/physics/WorldCollider.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

template <class Self, class BodyT, class FacadeT, void (Behaviour::*Enter)(Self&)>
WorldCollider<Self, BodyT, FacadeT, Enter>::WorldCollider() : PhysicsShape(FacadeT::Get().world()) {}

template <class Self, class BodyT, class FacadeT, void (Behaviour::*Enter)(Self&)>
BodyT* WorldCollider<Self, BodyT, FacadeT, Enter>::attachedRigidbody() const {
    // Looked up afresh on each call, so a change of parent shows at once; without an object the
    // answer is nullptr.
    return gameObject() ? gameObject()->template GetComponentInParent<BodyT>() : nullptr;
}

template <class Self, class BodyT, class FacadeT, void (Behaviour::*Enter)(Self&)>
PhysicsBody* WorldCollider<Self, BodyT, FacadeT, Enter>::FindBody() const {
    return attachedRigidbody();
}

template <class Self, class BodyT, class FacadeT, void (Behaviour::*Enter)(Self&)>
void WorldCollider<Self, BodyT, FacadeT, Enter>::SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) {
    // A world holds colliders of one kind only, so the other side is one of these too.
    (receiver.*Enter)(static_cast<Self&>(other));
}

// The member bodies live in this source file, so a further kind needs its own line here or it will
// not link.
template class WorldCollider<Collider, Rigidbody, Physics3D, &Behaviour::OnTriggerEnter>;
template class WorldCollider<Collider2D, Rigidbody2D, Physics2D, &Behaviour::OnTriggerEnter2D>;

}  // namespace engine
