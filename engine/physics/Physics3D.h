// The planar physics world of the fruit-slicing game: blades, fruits and the things that end a
// flight, as Rigidbody and Collider components (x and y only; z never matters). One world per
// scene, stepped at each fixed step after every FixedUpdate; trigger enters are delivered after
// the step. Queries look at the state of the latest sync (they sync first).
#pragma once

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics3D : public Subsystem {
public:
    static constexpr int kAllLayers = ~0;          // a layer mask that lets every layer through
    static constexpr float kNoLimit = 1e30f;       // a ray that goes on (in practice 100 000 units)

    Vector3 gravity{0, -9.81f, 0};   // units per second² (z is ignored)
    bool queriesHitTriggers = true;  // whether Raycast and Overlap* see trigger colliders
    int velocityIterations = 8;      // solver passes for velocities
    int positionIterations = 3;      // solver passes for overlaps

    /// The current engine's planar world, made on first use.
    static Physics3D& Get();

    /// The nearest collider along the ray (direction need not be unit length); fills `hit`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kNoLimit,
                        int layerMask = kAllLayers);
    /// The top collider containing the point (lowest z, then the newest), or nullptr. Transient.
    static Collider* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    /// Every collider containing the point, top first. Transient — do not store the pointers.
    static std::vector<Collider*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    /// The top collider touching the circle, or nullptr. Transient.
    static Collider* OverlapCircle(Vector2 centre, float radius, int layerMask = kAllLayers);
    /// Every collider touching the circle, top first. Transient — do not store the pointers.
    static std::vector<Collider*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = kAllLayers);

    /// The world underneath (steps taken, body count; used by the components).
    PhysicsWorld& world() { return world_; }

    void OnFixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    void CopySettings();
    PhysicsWorld world_;
};

}  // namespace engine
