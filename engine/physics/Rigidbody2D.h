// A body on the ball-sort board. Dynamic bodies fall, stack and are pushed; kinematic ones move by
// their velocity or MovePosition and push dynamic ones aside; static ones hold their colliders in
// place. Colliders on its object or its children move with it.
#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/ConstraintSet.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Axes a Rigidbody2D may not move or turn along.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};

template <>
inline constexpr bool kIsConstraintSet<RigidbodyConstraints2D> = true;

class Rigidbody2D : public PhysicsBody {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // how it moves
    bool simulated = true;          // false: it and its colliders sit out (no contacts, no queries)
    float mass = 1;                 // kilograms
    float gravityScale = 1;         // multiplies the world's gravity
    float drag = 0;                 // slows it down over time
    float angularDrag = 0.05f;      // slows its spin down over time
    Vector2 velocity;               // units per second; read back after every step
    float angularVelocity = 0;      // degrees per second, counter-clockwise
    bool continuous = false;        // sweep its path each step (dynamic bodies with a trigger always are)
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;  // axes it may not move or turn

    Rigidbody2D();

    /// Pushes the body; applied at the next physics step. Ignored unless dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body (counter-clockwise for positive values); applied at the next step.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next step, pushing what is in its way.
    void MovePosition(Vector2 position);
    /// Turns the body to `degrees` during the next step.
    void MoveRotation(float degrees);
    /// Where the physics body is (its transform's position before it first steps).
    Vector2 position() const { return BodyPosition(); }
    /// Its angle in degrees.
    float rotation() const { return BodyRotationDegrees(); }

protected:
    BodySettings Settings() const override;
    Vector2 LinearVelocity() const override { return velocity; }
    float AngularVelocity() const override;
    void StoreVelocity(Vector2 linear, float angularRadians) override;
};

}  // namespace engine
