#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

std::vector<Collider2D*> AsColliders(const std::vector<PhysicsShape*>& shapes) {
    // The board world only ever holds Collider2D components.
    std::vector<Collider2D*> out;
    out.reserve(shapes.size());
    for (PhysicsShape* s : shapes) out.push_back(static_cast<Collider2D*>(s));
    return out;
}

}  // namespace

Physics2D& Physics2D::Get() { return Engine::current().System<Physics2D>(); }

void Physics2D::CopySettings() {
    world_.gravity = gravity;
    world_.queriesHitTriggers = queriesHitTriggers;
    world_.velocityIterations = velocityIterations;
    world_.positionIterations = positionIterations;
}

void Physics2D::OnFixedStep(float dt) {
    CopySettings();
    world_.Step(dt);
}

void Physics2D::OnSceneUnloading(Scene& scene) { world_.SceneUnloading(scene); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Physics2D& p = Get();
    p.CopySettings();
    PhysicsWorld::Hit h;
    RaycastHit2D hit;
    if (!p.world_.Raycast(origin, direction, distance, layerMask, h)) return hit;
    hit.collider = static_cast<Collider2D*>(h.shape);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.fraction = h.fraction;
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    Physics2D& p = Get();
    p.CopySettings();
    return AsColliders(p.world_.OverlapPoint(point, layerMask));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    Physics2D& p = Get();
    p.CopySettings();
    return AsColliders(p.world_.OverlapCircle(centre, radius, layerMask));
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    auto all = OverlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
