/*
 * Registers a body with its world for the body's lifetime and passes queries on to that world,
 * with fallbacks for when world_ is null.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsBody::PhysicsBody(PhysicsWorld& world) { world.Add(this); }

PhysicsBody::~PhysicsBody() {
    if (world_) world_->Remove(this);
}

bool PhysicsBody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void PhysicsBody::WakeUp() {
    if (world_) world_->WakeUp(*this);
}

Vector2 PhysicsBody::BodyPosition() const {
    // Without a world, the transform's pose stands in.
    return world_ ? world_->Position(*this) : transform()->position().xy();
}

float PhysicsBody::BodyRotationDegrees() const {
    return world_ ? world_->RotationDegrees(*this) : transform()->rotationZ();
}

}  // namespace engine
