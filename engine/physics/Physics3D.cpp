#include "engine/physics/Physics3D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

std::vector<Collider*> AsColliders(const std::vector<PhysicsShape*>& shapes) {
    // The planar world only ever holds Collider components.
    std::vector<Collider*> out;
    out.reserve(shapes.size());
    for (PhysicsShape* s : shapes) out.push_back(static_cast<Collider*>(s));
    return out;
}

}  // namespace

Physics3D& Physics3D::Get() { return Engine::current().System<Physics3D>(); }

void Physics3D::CopySettings() {
    world_.gravity = gravity.xy();
    world_.queriesHitTriggers = queriesHitTriggers;
    world_.velocityIterations = velocityIterations;
    world_.positionIterations = positionIterations;
}

void Physics3D::OnFixedStep(float dt) {
    CopySettings();
    world_.Step(dt);
}

void Physics3D::OnSceneUnloading(Scene& scene) { world_.SceneUnloading(scene); }

bool Physics3D::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    Physics3D& p = Get();
    p.CopySettings();
    PhysicsWorld::Hit h;
    hit = {};
    if (!p.world_.Raycast(origin.xy(), direction.xy(), maxDistance, layerMask, h)) return false;
    hit.collider = static_cast<Collider*>(h.shape);
    hit.point = Vector3(h.point.x, h.point.y, origin.z);
    hit.normal = Vector3(h.normal.x, h.normal.y, 0);
    hit.distance = h.distance;
    return true;
}

std::vector<Collider*> Physics3D::OverlapPointAll(Vector2 point, int layerMask) {
    Physics3D& p = Get();
    p.CopySettings();
    return AsColliders(p.world_.OverlapPoint(point, layerMask));
}

Collider* Physics3D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics3D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    Physics3D& p = Get();
    p.CopySettings();
    return AsColliders(p.world_.OverlapCircle(centre, radius, layerMask));
}

Collider* Physics3D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    auto all = OverlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
