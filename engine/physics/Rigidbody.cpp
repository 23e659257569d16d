/*
 * Maps the three-dimensional fields and pushes of game code onto the planar body that PhysicsBody
 * handles. Settings and the velocity getters feed the world, and StoreVelocity takes the solved
 * values back. Pushes are only queued here, so their effect does not show in velocity straight
 * away.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics3D.h"

namespace engine {

Rigidbody::Rigidbody() : PhysicsBody(Physics3D::Get().world()) {}

BodySettings Rigidbody::Settings() const {
    BodySettings s;
    s.kind = isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    s.followsTransform = isKinematic;
    s.mass = mass;
    // Turning gravity off sends a scale of 0 and leaves the gravityScale field intact for later.
    s.gravityScale = useGravity ? gravityScale : 0.f;
    s.linearDamping = drag;
    s.angularDamping = angularDrag;
    s.freezeRotation = HasConstraint(constraints, RigidbodyConstraints::FreezeRotationZ);
    s.freezeX = HasConstraint(constraints, RigidbodyConstraints::FreezePositionX);
    s.freezeY = HasConstraint(constraints, RigidbodyConstraints::FreezePositionY);
    s.continuous = continuous;
    return s;
}

void Rigidbody::StoreVelocity(Vector2 linear, float angularRadians) {
    // Both vectors are replaced whole, so a z velocity or an x or y spin set by game code is lost
    // here.
    velocity = {linear.x, linear.y, 0};
    angularVelocity = {0, 0, angularRadians};
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Vector2 f = force.xy();
    switch (mode) {
        case ForceMode::Force: QueueForce(f); break;
        // One step of this acceleration is exactly this change of velocity.
        case ForceMode::Acceleration: QueueVelocityChange(f * Time::fixedDeltaTime); break;
        case ForceMode::Impulse: QueueImpulse(f); break;
        case ForceMode::VelocityChange: QueueVelocityChange(f); break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: QueueTorque(torque.z); break;
        // At a step of 0.02 s, an angular acceleration of 10 becomes a change of 0.2 radians per
        // second.
        case ForceMode::Acceleration: QueueAngularVelocityChange(torque.z * Time::fixedDeltaTime); break;
        case ForceMode::Impulse: QueueAngularImpulse(torque.z); break;
        case ForceMode::VelocityChange: QueueAngularVelocityChange(torque.z); break;
    }
}

Vector3 Rigidbody::position() const {
    Vector2 p = BodyPosition();
    // The plane has no depth, so z comes from the transform.
    return {p.x, p.y, transform()->position().z};
}

}  // namespace engine
