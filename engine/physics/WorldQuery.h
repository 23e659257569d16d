// The ray and overlap questions asked of a Box2D world, answered in engine terms: colliders
// filtered by layer and trigger flag, overlaps ordered top first (lowest z, then the newest).
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"

class b2World;

namespace engine {

class PhysicsShape;

class WorldQuery {
public:
    static bool Raycast(const b2World& world, Vector2 origin, Vector2 direction, float maxDistance, int layerMask,
                        bool hitTriggers, PhysicsWorld::Hit& hit);
    static std::vector<PhysicsShape*> OverlapPoint(const b2World& world, Vector2 point, int layerMask, bool hitTriggers);
    static std::vector<PhysicsShape*> OverlapCircle(const b2World& world, Vector2 centre, float radius, int layerMask,
                                                    bool hitTriggers);
};

}  // namespace engine
