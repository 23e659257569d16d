/*
 * Keeps a collider registered with its physics world until either is destroyed.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsShape::PhysicsShape(PhysicsWorld& world) { world.Add(this); }

PhysicsShape::~PhysicsShape() {
    if (world_) world_->Remove(this);
}

// The world syncs first, so moves since the last step count.
bool PhysicsShape::OverlapPoint(Vector2 point) const { return world_ && world_->ShapeContains(*this, point); }

}  // namespace engine
