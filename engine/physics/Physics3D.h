// The planar physics world of the fruit-slicing game: blades, fruits and the things that end a
// flight, as Rigidbody and Collider components (x and y only; z never matters). One world per
// scene, stepped at each fixed step after every FixedUpdate; trigger enters are delivered after
// the step. Queries look at the state of the latest sync (they sync first).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsFacade.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics3D : public PhysicsFacade<Physics3D, Collider> {
public:
    Vector3 gravity{0, -9.81f, 0};   // units per second² (z is ignored)

    /// The nearest collider along the ray (direction need not be unit length); fills `hit`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kNoLimit,
                        int layerMask = kAllLayers);

    Vector2 PlaneGravity() const { return gravity.xy(); }
};

}  // namespace engine
