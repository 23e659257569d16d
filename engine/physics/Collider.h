// The base of the planar world's colliders (SphereCollider, BoxCollider). A collider moves with
// the Rigidbody on its object or nearest parent; without one it is a still obstacle that follows
// its transform. A trigger collider pushes nothing and reports OnTriggerEnter instead.
#pragma once

#include "engine/physics/PhysicsShape.h"

namespace engine {

class Rigidbody;

class Collider : public PhysicsShape {
public:
    Collider();

    /// The Rigidbody it moves with (on its object or a parent), or nullptr. Transient — do not store.
    Rigidbody* attachedRigidbody() const;

protected:
    PhysicsBody* FindBody() const override;
    void SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) override;
};

}  // namespace engine
