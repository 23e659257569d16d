/*
 * Describes a board body to the shared PhysicsBody code and queues its pushes and moves. Settings
 * goes out to the world, while StoreVelocity brings the solved motion back. Game code sees spin in
 * degrees, the physics side in radians, and the conversion happens only in AngularVelocity and
 * StoreVelocity.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Physics2D.h"

namespace engine {

Rigidbody2D::Rigidbody2D() : PhysicsBody(Physics2D::Get().world()) {}

BodySettings Rigidbody2D::Settings() const {
    BodySettings s;
    switch (bodyType) {
        case RigidbodyType2D::Dynamic: s.kind = BodyKind::Dynamic; break;
        case RigidbodyType2D::Kinematic: s.kind = BodyKind::Kinematic; break;
        case RigidbodyType2D::Static: s.kind = BodyKind::Static; break;
    }
    s.simulated = simulated;
    s.mass = mass;
    s.gravityScale = gravityScale;
    s.linearDamping = drag;
    s.angularDamping = angularDrag;
    s.freezeRotation = HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
    s.freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
    s.freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
    s.continuous = continuous;
    return s;
}

float Rigidbody2D::AngularVelocity() const { return angularVelocity * Mathf::Deg2Rad; }

void Rigidbody2D::StoreVelocity(Vector2 linear, float angularRadians) {
    velocity = linear;
    angularVelocity = angularRadians * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Every mode other than Impulse is queued as a force.
    if (mode == ForceMode2D::Impulse) QueueImpulse(force);
    else QueueForce(force);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) QueueAngularImpulse(torque);
    else QueueTorque(torque);
}

void Rigidbody2D::MovePosition(Vector2 position) { QueueMove(position); }

void Rigidbody2D::MoveRotation(float degrees) { QueueRotation(degrees); }

}  // namespace engine
