// What the physics world keeps about each rigid body and collider: the Box2D objects made for it,
// the state last pushed in, and the poses the trigger sweep needs. Private to engine/physics.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/ShapePiece.h"

namespace engine {

class GameObject;
class PhysicsBody;
class PhysicsShape;
struct ShapeRecord;

/// A body's place in the plane: origin and angle in radians (not wrapped, so spins add up).
struct Pose {
    b2Vec2 p{0, 0};
    float angle = 0;
    b2Transform Xf() const { return b2Transform(p, b2Rot(angle)); }
};

/// A root object's own position, turn and scale, compared bit for bit to notice that nobody moved it.
struct RootPose {
    float x = 0, y = 0, degrees = 0, sx = 1, sy = 1;
};

struct BodyRecord {
    uint32_t serial = 0;                 // creation order in this world: fixes every iteration order
    PhysicsBody* component = nullptr;    // null: the static body of a collider with no rigid body
    PhysicsShape* loneShape = nullptr;   // the collider such a static body carries
    b2Body* body = nullptr;              // made on the first sync that finds the object live
    BodySettings applied;                // what `body` was last given
    bool live = false;                   // in a live scene, active, simulated
    bool dead = false;                   // its component is gone; dropped at the next sync
    bool massDirty = true;               // fixtures or mass changed since the mass was last set
    bool sweeps = false;                 // this step's trigger contacts are found along its path
    bool hasTrigger = false;             // carries at least one live trigger collider
    Affine2 world;                       // its transform's world matrix, as of the latest sync
    Pose synced;                         // the transform's pose as last pushed in or written out
    RootPose sig;                        // a root object's transform as of `world`
    bool sigValid = false;               // sig can be trusted (false for children: they recompute)
    Pose from, to;                       // where it was before and after this step (for sweeps)
    // A child object's pose hangs on its parents, so it has no sig; instead the stamp of its world
    // matrix tells that nothing moved it since the physics last looked (still*) or wrote it (wrote*).
    uint64_t stillStamp = 0;             // as of a sync that had nothing to push (0: none)
    Pose stillBody, stillSynced;         // the body's pose and `synced` then
    uint64_t wroteStamp = 0;             // right after the step wrote it back (0: not written)
    Pose wrotePose;                      // the body's pose written
    Pose freezeAt;                       // where frozen axes are held
    Vector2 storedV;                     // the component's velocity fields as last written back
    float storedW = 0;
    bool velocityKnown = false;          // storedV/storedW are valid (false: push the fields in)
    bool restoreVelocity = false;        // a MovePosition lent the body a velocity for one step
    b2Vec2 keptVelocity{0, 0};
    float keptAngular = 0;
    std::vector<ShapeRecord*> shapes;    // live colliders on it, rebuilt every sync
    uint8_t warned = 0;                  // kWarn* bits: each kind of bad value is reported once

    static constexpr uint8_t kWarnPose = 1, kWarnVelocity = 2, kWarnMass = 4;

    GameObject* object() const;
};

struct ShapeRecord {
    uint32_t serial = 0;                 // creation order in this world
    PhysicsShape* component = nullptr;
    BodyRecord* body = nullptr;          // the body its fixtures are on
    BodyRecord* own = nullptr;           // its own static body when no rigid body carries it
    PhysicsBody* bodyComponent = nullptr;// the rigid body found last time (compare only)
    uint64_t chainKey = 0;               // ancestors' ids last time, to notice re-parenting
    uint32_t epochSeen = 0;              // the world's body epoch when the body was last looked up
    bool dead = false;
    bool live = false;                   // active, enabled and on a live body
    bool trigger = false;                // isTrigger as built
    float friction = 0, bounciness = 0, density = 0;  // material as built
    std::vector<ShapePiece> pieces;      // body-local geometry as built
    std::vector<ShapePiece> described;   // the collider's own description it was built from
    Affine2 frame;                       // collider space → body space it was built with
    std::vector<b2Fixture*> fixtures;    // one per usable piece
    bool warned = false;                 // a bad outline is reported once, not every step
};

}  // namespace engine
