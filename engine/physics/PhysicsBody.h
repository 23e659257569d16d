// The part Rigidbody and Rigidbody2D share: the link to their physics world, and the pushes
// (forces, impulses, moves) waiting for the next step. Game code uses the two derived classes.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/physics/BodySettings.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

class PhysicsBody : public Component {
public:
    ~PhysicsBody() override;

    /// Whether the body lies still and is skipped by the solver until something touches it.
    bool IsSleeping() const;
    /// Wakes a sleeping body.
    void WakeUp();

protected:
    explicit PhysicsBody(PhysicsWorld& world);

    /// The settings for the next step, read from the derived class's fields.
    virtual BodySettings Settings() const = 0;
    /// The velocity fields in world terms: units per second, and radians per second.
    virtual Vector2 LinearVelocity() const = 0;
    virtual float AngularVelocity() const = 0;
    /// Writes the body's velocity back into the fields after a step.
    virtual void StoreVelocity(Vector2 linear, float angularRadians) = 0;

    // Pushes kept until the next step (see ForceMode).
    void QueueForce(Vector2 force) { pendingForce_ += force; }
    void QueueImpulse(Vector2 impulse) { pendingImpulse_ += impulse; }
    void QueueVelocityChange(Vector2 dv) { pendingVelocityChange_ += dv; }
    void QueueTorque(float torque) { pendingTorque_ += torque; }
    void QueueAngularImpulse(float impulse) { pendingAngularImpulse_ += impulse; }
    void QueueAngularVelocityChange(float dw) { pendingAngularVelocityChange_ += dw; }
    void QueueMove(Vector2 position) { moveTarget_ = position; hasMoveTarget_ = true; }
    void QueueRotation(float degrees) { moveRotation_ = degrees; hasMoveRotation_ = true; }
    /// Where the physics body is now (its transform's pose before it was built).
    Vector2 BodyPosition() const;
    float BodyRotationDegrees() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;   // cleared if the world goes first
    BodyRecord* record_ = nullptr;    // owned by the world

    Vector2 pendingForce_;
    Vector2 pendingImpulse_;
    Vector2 pendingVelocityChange_;
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;
    float pendingAngularVelocityChange_ = 0;
    Vector2 moveTarget_;
    float moveRotation_ = 0;
    bool hasMoveTarget_ = false;
    bool hasMoveRotation_ = false;
};

}  // namespace engine
