#include "engine/physics/Physics2D.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    if (direction.x == 0 && direction.y == 0) {
        // No direction: what is at the origin, met where it stands (the board's taps ask this way).
        hit.collider = OverlapPoint(origin, layerMask);
        if (hit.collider.id()) hit.point = origin;
        return hit;
    }
    PhysicsWorld::Hit h;
    hit.collider = RaycastPlane(origin, direction, distance, layerMask, h);
    if (!hit.collider.id()) return hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.fraction = h.fraction;
    return hit;
}

}  // namespace engine
