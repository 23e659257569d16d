// The base of the board's colliders (circle, box, edge chain). A collider moves with the
// Rigidbody2D on its object or nearest parent; without one it is a still obstacle that follows its
// transform. A trigger collider pushes nothing and reports OnTriggerEnter2D instead.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/physics/WorldCollider.h"

namespace engine {

class Collider2D;
class Physics2D;
class Rigidbody2D;

extern template class WorldCollider<Collider2D, Rigidbody2D, Physics2D, &Behaviour::OnTriggerEnter2D>;

class Collider2D : public WorldCollider<Collider2D, Rigidbody2D, Physics2D, &Behaviour::OnTriggerEnter2D> {
public:
    Vector2 offset;   // shifts the outline from the object's origin, in its units
};

}  // namespace engine
