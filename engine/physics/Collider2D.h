// The base of the board's colliders (circle, box, polygon, edge chain). A collider moves with the
// Rigidbody2D on its object or nearest parent; without one it is a still obstacle that follows its
// transform. A trigger collider pushes nothing and reports OnTriggerEnter2D instead.
#pragma once

#include "engine/physics/PhysicsShape.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public PhysicsShape {
public:
    Vector2 offset;   // shifts the outline from the object's origin, in its units

    Collider2D();

    /// The Rigidbody2D it moves with (on its object or a parent), or nullptr. Transient — do not store.
    Rigidbody2D* attachedRigidbody() const;

protected:
    PhysicsBody* FindBody() const override;
    void SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) override;
};

}  // namespace engine
