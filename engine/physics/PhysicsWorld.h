// One Box2D world with the rigid bodies and colliders of one kind (the planar world or the
// ball-sort board). Before a step it pulls in what game code changed (transforms, velocities,
// pushes, collider outlines); after it, it writes moving bodies back to their transforms and
// hands out trigger contacts. Physics3D and Physics2D each own one and reset it per scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BodySettings.h"

class b2World;

namespace engine {

class Engine;
class Scene;
class GameObject;
class PhysicsBody;
class PhysicsShape;
class TriggerTracker;
struct BodyRecord;
struct ShapeRecord;

class PhysicsWorld {
public:
    Vector2 gravity{0, -9.81f};   // units per second², for every body with gravity scale 1
    int velocityIterations = 8;   // solver passes for velocities (more: stiffer stacks)
    int positionIterations = 3;   // solver passes for overlaps
    bool queriesHitTriggers = true;  // whether ray and overlap queries see trigger colliders
    bool continuousPhysics = true;   // Box2D's time-of-impact pass: a moving body cannot pass through a
                                     // still one within a step. Off, it runs only while a body is marked
                                     // continuous; a world whose bodies never travel their own radius in
                                     // a step does not need it.

    /// A ray or query result. Transient — do not store the shape pointer.
    struct Hit {
        PhysicsShape* shape = nullptr;   // what was met
        Vector2 point;                   // where, in world units
        Vector2 normal;                  // the surface's outward direction there
        float distance = 0;              // from the ray's origin
        float fraction = 0;              // of the ray's length
    };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: sync, simulate, write back, then trigger callbacks.
    void Step(float dt);
    /// Brings the bodies up to date with their transforms and colliders (queries call this).
    void Sync();
    /// Drops what belongs to `scene`; when it is the active scene, starts a fresh world.
    void SceneUnloading(Scene& scene);

    /// The closest collider the ray meets within `maxDistance`.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, int layerMask, Hit& hit);
    /// Colliders containing `point`, the top one first (lowest z, then the newest).
    std::vector<PhysicsShape*> OverlapPoint(Vector2 point, int layerMask);
    /// Colliders touching a circle, the top one first.
    std::vector<PhysicsShape*> OverlapCircle(Vector2 centre, float radius, int layerMask);
    bool ShapeContains(const PhysicsShape& shape, Vector2 point);

    uint64_t stepCount() const { return steps_; }
    /// Box2D bodies that exist right now (for tests).
    int liveBodyCount() const;

    // ---- used by the components (not by game code) ----
    void Add(PhysicsBody* body);
    void Remove(PhysicsBody* body);
    void Add(PhysicsShape* shape);
    void Remove(PhysicsShape* shape);
    bool IsSleeping(const PhysicsBody& body) const;
    void WakeUp(PhysicsBody& body);
    Vector2 Position(const PhysicsBody& body) const;
    float RotationDegrees(const PhysicsBody& body) const;

private:
    friend class TriggerTracker;
    struct Scratch;

    void EnsureWorld();
    void Compact();
    void SyncBodies(Engine& engine, bool forStep);
    void SyncBody(BodyRecord& b, Engine& engine, bool forStep);
    void ApplyPushes(BodyRecord& b, float dt);
    void BodySettingsChanged(BodyRecord& b, const BodySettings& s);
    void SyncShapes(Engine& engine);
    void SyncShape(ShapeRecord& s, Engine& engine);
    void BuildFixtures(ShapeRecord& s);
    void DropFixtures(ShapeRecord& s);
    void UpdateMass(BodyRecord& b);
    void AfterStep(float dt);
    void DestroyBody(BodyRecord& b);
    BodyRecord* NewStaticFor(ShapeRecord& s);
    static bool InLiveScene(const GameObject* go, Engine& engine);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<Scratch> scratch_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ShapeRecord>> shapes_;
    uint32_t nextSerial_ = 1;
    uint32_t bodyEpoch_ = 1;     // bumped whenever a rigid body comes or goes
    bool needsCompact_ = false;
    Vector2 appliedGravity_{0, 0};
    uint64_t steps_ = 0;
    int liveTriggers_ = 0;       // trigger colliders in the world as of the latest sync
    bool liveContinuous_ = false;  // a live body is marked continuous, as of the latest sync
};

}  // namespace engine
