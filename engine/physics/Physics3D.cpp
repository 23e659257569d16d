/*
 * Answers 3D raycasts in the x, y plane: a miss returns false with an emptied hit, and a found
 * point takes its z from the origin.
 */
#include "engine/physics/Physics3D.h"

namespace engine {

bool Physics3D::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld::Hit h;
    hit = {};
    hit.collider = RaycastPlane(origin.xy(), direction.xy(), maxDistance, layerMask, h);
    if (!hit.collider.id()) return false;
    hit.point = Vector3(h.point.x, h.point.y, origin.z);
    hit.normal = Vector3(h.normal.x, h.normal.y, 0);
    hit.distance = h.distance;
    return true;
}

}  // namespace engine
