/*
 * Answers each question in two stages: Box2D's tree proposes fixtures, then a callback filters
 * them by layer and trigger flag. An overlap also tests the exact shape and passes its finds
 * through TopFirst, while a ray keeps one nearest hit. Fixture user data leads back to the
 * engine's records, so it must hold a ShapeRecord pointer or null. Unusable input gives an empty
 * answer.
 */
#include "engine/physics/WorldQuery.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {
namespace {

constexpr float kLongestRay = 1e5f;  // far beyond any scene; keeps Box2D's tree maths finite

ShapeRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ShapeRecord*>(f->GetUserData().pointer); }

bool Wanted(const ShapeRecord* s, int layerMask, bool hitTriggers) {
    if (!s || !s->component || !s->live) return false;
    if (s->trigger && !hitTriggers) return false;
    GameObject* go = s->component->gameObject();
    // The mask with 31 keeps the shift in range, so layers wrap: layer 33 is tested against bit 1.
    return go && (layerMask & (1 << (go->layer & 31))) != 0;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Top first: the lowest z is nearest the camera; among equals the newest was drawn last.
std::vector<PhysicsShape*> TopFirst(std::vector<ShapeRecord*>& found) {
    // A collider of several pieces is found once per fixture; sorting by address puts its repeats
    // side by side, as std::unique needs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::pair<float, ShapeRecord*>> keyed;
    keyed.reserve(found.size());
    for (ShapeRecord* s : found) keyed.push_back({s->component->transform()->position().z, s});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // The serial settles equal depths, so the order never depends on addresses: (z 0, serial
        // 7), (z 0, serial 9), (z -1, serial 3) come out as 3, 9, 7.
        return a.first != b.first ? a.first < b.first : a.second->serial > b.second->serial;
    });
    std::vector<PhysicsShape*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second->component);
    return out;
}

class Gather : public b2QueryCallback {
public:
    template <class Test>
    Gather(int mask, bool triggers, Test test) : mask_(mask), triggers_(triggers), test_(std::move(test)) {}
    bool ReportFixture(b2Fixture* f) override {
        ShapeRecord* s = RecordOf(f);
        if (Wanted(s, mask_, triggers_) && test_(*f)) found.push_back(s);
        // True keeps the query going; false would end it at this fixture.
        return true;
    }
    std::vector<ShapeRecord*> found;

private:
    int mask_;
    bool triggers_;
    std::function<bool(b2Fixture&)> test_;
};

class Closest : public b2RayCastCallback {
public:
    Closest(int mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        ShapeRecord* s = RecordOf(f);
        if (!Wanted(s, mask_, triggers_)) return -1;  // look straight through it
        // Fixtures arrive in tree order, not by distance. The test for no shape yet lets in a hit
        // at fraction 1, which is not below the starting `best`.
        if (!shape || fraction < best || (fraction == best && s->serial > shape->serial)) {
            shape = s;
            best = fraction;
            at = point;
            facing = normal;
        }
        return fraction;  // only nearer hits matter now
    }
    ShapeRecord* shape = nullptr;
    float best = 1;
    b2Vec2 at{0, 0}, facing{0, 0};

private:
    int mask_;
    bool triggers_;
};

}  // namespace

bool WorldQuery::Raycast(const b2World& world, Vector2 origin, Vector2 direction, float maxDistance, int layerMask,
                         bool hitTriggers, PhysicsWorld::Hit& hit) {
    hit = {};
    Vector2 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused too.
    if (!Finite(origin) || !Finite(dir) || (dir.x == 0 && dir.y == 0) || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kLongestRay);
    Vector2 end = origin + dir * length;
    Closest cb(layerMask, hitTriggers);
    world.RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    if (!cb.shape) return false;
    hit.shape = cb.shape->component;
    hit.point = {cb.at.x, cb.at.y};
    hit.normal = {cb.facing.x, cb.facing.y};
    hit.fraction = cb.best;
    // The fraction is of the shortened ray, not of `maxDistance`: with an infinite distance, 0.002
    // means 200 units.
    hit.distance = cb.best * length;
    return true;
}

std::vector<PhysicsShape*> WorldQuery::OverlapPoint(const b2World& world, Vector2 point, int layerMask,
                                                    bool hitTriggers) {
    if (!Finite(point)) return {};
    b2Vec2 p(point.x, point.y);
    // Box2D's point test is false for edges, so segment pieces are not found here.
    Gather cb(layerMask, hitTriggers, [p](b2Fixture& f) { return f.TestPoint(p); });
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    world.QueryAABB(&cb, box);
    return TopFirst(cb.found);
}

std::vector<PhysicsShape*> WorldQuery::OverlapCircle(const b2World& world, Vector2 centre, float radius, int layerMask,
                                                     bool hitTriggers) {
    if (!Finite(centre) || !std::isfinite(radius)) return {};
    // NaN was refused above, since it would slip past this comparison.
    if (radius <= 0) return OverlapPoint(world, centre, layerMask, hitTriggers);
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(centre.x, centre.y);
    // The circle's centre is already in world space, so only the fixture needs its body's
    // transform.
    b2Transform identity;
    identity.SetIdentity();
    Gather cb(layerMask, hitTriggers, [&](b2Fixture& f) {
        return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world.QueryAABB(&cb, box);
    return TopFirst(cb.found);
}

}  // namespace engine
