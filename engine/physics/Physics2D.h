// The physics world of the ball-sort board: balls as dynamic Rigidbody2D circles, tube walls as
// static colliders, taps answered by OverlapPoint. One world per scene, stepped at each fixed step
// after every FixedUpdate; OnTriggerEnter2D is delivered after the step.
#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsFacade.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Physics2D : public PhysicsFacade<Physics2D, Collider2D> {
public:
    Vector2 gravity{0, -9.81f};      // units per second²

    /// The nearest collider along the ray (direction need not be unit length); empty if none.
    /// A zero direction asks what is at the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kNoLimit,
                                int layerMask = kAllLayers);

    Vector2 PlaneGravity() const { return gravity; }
};

}  // namespace engine
