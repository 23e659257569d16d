// The physics world of the ball-sort board: balls as dynamic Rigidbody2D circles, tube walls as
// static colliders, taps answered by OverlapPoint. One world per scene, stepped at each fixed step
// after every FixedUpdate; OnTriggerEnter2D is delivered after the step.
#pragma once

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D : public Subsystem {
public:
    static constexpr int kAllLayers = ~0;       // a layer mask that lets every layer through
    static constexpr float kNoLimit = 1e30f;    // a ray that goes on (in practice 100 000 units)

    Vector2 gravity{0, -9.81f};      // units per second²
    bool queriesHitTriggers = true;  // whether Raycast and Overlap* see trigger colliders
    int velocityIterations = 8;      // solver passes for velocities (more: steadier stacks)
    int positionIterations = 3;      // solver passes for overlaps

    /// The current engine's board world, made on first use.
    static Physics2D& Get();

    /// The nearest collider along the ray (direction need not be unit length); empty if none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kNoLimit,
                                int layerMask = kAllLayers);
    /// The top collider under a point (lowest z, then the newest), or nullptr: what a tap is on.
    /// Transient — do not store.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    /// Every collider under the point, top first. Transient — do not store the pointers.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    /// The top collider touching the circle, or nullptr. Transient.
    static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = kAllLayers);
    /// Every collider touching the circle, top first. Transient — do not store the pointers.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = kAllLayers);

    /// The world underneath (steps taken, body count; used by the components).
    PhysicsWorld& world() { return world_; }

    void OnFixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    void CopySettings();
    PhysicsWorld world_;
};

}  // namespace engine
