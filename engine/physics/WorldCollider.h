// The part every collider of one kind shares: it joins its kind's world when made, moves with the
// rigid body of that kind on its object or nearest parent, and delivers trigger enters through
// the behaviour callback of that kind. Collider and Collider2D are its two forms.
#pragma once

#include "engine/physics/PhysicsShape.h"

namespace engine {

/// `Self` is the collider base of the kind (Collider2D), `BodyT` its rigid body, `FacadeT` its
/// world, `Enter` the Behaviour callback its trigger enters go to.
template <class Self, class BodyT, class FacadeT, void (Behaviour::*Enter)(Self&)>
class WorldCollider : public PhysicsShape {
public:
    WorldCollider();

    /// The rigid body it moves with (on its object or a parent), or nullptr. Transient — do not store.
    BodyT* attachedRigidbody() const;

protected:
    PhysicsBody* FindBody() const override;
    void SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) override;
};

}  // namespace engine
