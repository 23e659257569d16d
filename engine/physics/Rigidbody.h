// A body of the planar world that moves by physics: gravity, pushes and collisions. A kinematic
// one instead goes wherever its transform is put (by code, a tween or a moving parent), and pushes
// dynamic bodies out of its way. Colliders on its object or its children move with it.
#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/ConstraintSet.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

/// Axes a Rigidbody may not move or turn along (the bit values of the engine this mirrors; only
/// x, y and the turn about z mean anything in the plane).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

template <>
inline constexpr bool kIsConstraintSet<RigidbodyConstraints> = true;

class Rigidbody : public PhysicsBody {
public:
    float mass = 1;                  // kilograms
    Vector3 velocity;                // units per second (z stays 0); read back after every step
    Vector3 angularVelocity;         // radians per second about z
    bool useGravity = true;          // false: gravity leaves it alone
    bool isKinematic = false;        // true: follows its transform, untouched by forces
    float gravityScale = 1;          // multiplies the world's gravity
    float drag = 0;                  // slows it down over time
    float angularDrag = 0.05f;       // slows its spin down over time
    bool continuous = false;         // sweep its path each step (dynamic bodies with a trigger always are)
    RigidbodyConstraints constraints = RigidbodyConstraints::None;  // axes it may not move or turn

    Rigidbody();

    /// Pushes the body; applied at the next physics step (see ForceMode). Ignored when kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about z (torque.z); applied at the next physics step.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Where the physics body is (its transform's position before it first steps).
    Vector3 position() const;

protected:
    BodySettings Settings() const override;
    Vector2 LinearVelocity() const override { return velocity.xy(); }
    float AngularVelocity() const override { return angularVelocity.z; }
    void StoreVelocity(Vector2 linear, float angularRadians) override;
};

}  // namespace engine
