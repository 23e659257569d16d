// What Physics2D and Physics3D are made of: one PhysicsWorld per engine and kind, its settings,
// the step and scene hooks, and the point and circle queries that answer in the kind's own
// collider type. Each facade adds only its gravity type and its form of Raycast.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// `Self` is the facade (Physics2D), `ColliderT` the only kind of collider its world holds.
template <class Self, class ColliderT>
class PhysicsFacade : public Subsystem {
public:
    static constexpr int kAllLayers = ~0;       // a layer mask that lets every layer through
    static constexpr float kNoLimit = 1e30f;    // a ray that goes on (in practice 100 000 units)

    bool queriesHitTriggers = true;  // whether Raycast and Overlap* see trigger colliders
    int velocityIterations = 8;      // solver passes for velocities (more: steadier stacks)
    int positionIterations = 3;      // solver passes for overlaps
    bool continuousPhysics = true;   // moving bodies swept against still ones each step (bodies marked
                                     // continuous are swept whatever this says)

    /// The running engine's world of this kind, made on first use.
    static Self& Get() { return Engine::current().System<Self>(); }

    /// The top collider under a point (lowest z, then the newest), or nullptr: what a tap is on.
    /// Transient — do not store.
    static ColliderT* OverlapPoint(Vector2 point, int layerMask = kAllLayers) {
        return First(OverlapPointAll(point, layerMask));
    }
    /// Every collider under the point, top first. Transient — do not store the pointers.
    static std::vector<ColliderT*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers) {
        return As(Synced().world_.OverlapPoint(point, layerMask));
    }
    /// The top collider touching the circle, or nullptr. Transient.
    static ColliderT* OverlapCircle(Vector2 centre, float radius, int layerMask = kAllLayers) {
        return First(OverlapCircleAll(centre, radius, layerMask));
    }
    /// Every collider touching the circle, top first. Transient — do not store the pointers.
    static std::vector<ColliderT*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = kAllLayers) {
        return As(Synced().world_.OverlapCircle(centre, radius, layerMask));
    }

    /// The world underneath (steps taken, body count; used by the components).
    PhysicsWorld& world() { return world_; }

    void OnFixedStep(float dt) override {
        CopySettings();
        world_.Step(dt);
    }
    void OnSceneUnloading(Scene& scene) override { world_.SceneUnloading(scene); }

protected:
    /// The running engine's facade with its settings handed to the world, ready for a query.
    static Self& Synced() {
        Self& p = Get();
        p.CopySettings();
        return p;
    }
    /// The nearest collider along a ray in the plane, or nullptr; fills `hit`. Transient.
    static ColliderT* RaycastPlane(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                   PhysicsWorld::Hit& hit) {
        if (!Synced().world_.Raycast(origin, direction, distance, layerMask, hit)) return nullptr;
        return static_cast<ColliderT*>(hit.shape);
    }

private:
    void CopySettings() {
        world_.gravity = static_cast<Self&>(*this).PlaneGravity();
        world_.queriesHitTriggers = queriesHitTriggers;
        world_.velocityIterations = velocityIterations;
        world_.positionIterations = positionIterations;
        world_.continuousPhysics = continuousPhysics;
    }
    static std::vector<ColliderT*> As(const std::vector<PhysicsShape*>& shapes) {
        // A world only ever holds colliders of its own kind.
        std::vector<ColliderT*> out;
        out.reserve(shapes.size());
        for (PhysicsShape* s : shapes) out.push_back(static_cast<ColliderT*>(s));
        return out;
    }
    static ColliderT* First(const std::vector<ColliderT*>& all) { return all.empty() ? nullptr : all.front(); }

    PhysicsWorld world_;
};

}  // namespace engine
