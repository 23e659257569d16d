// The base of the planar world's colliders (SphereCollider, BoxCollider). A collider moves with
// the Rigidbody on its object or nearest parent; without one it is a still obstacle that follows
// its transform. A trigger collider pushes nothing and reports OnTriggerEnter instead.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/physics/WorldCollider.h"

namespace engine {

class Collider;
class Physics3D;
class Rigidbody;

extern template class WorldCollider<Collider, Rigidbody, Physics3D, &Behaviour::OnTriggerEnter>;

class Collider : public WorldCollider<Collider, Rigidbody, Physics3D, &Behaviour::OnTriggerEnter> {};

}  // namespace engine
