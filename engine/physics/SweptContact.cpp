#include "engine/physics/SweptContact.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Closer than this counts as touching; a hair more than Box2D's own overlap test, so a shape
// that ends a step resting against another is not missed by rounding.
constexpr float kTouch = 0.5f * b2_linearSlop;
constexpr int kMaxIterations = 40;

Pose Lerp(const Pose& from, const Pose& to, float t) {
    return {from.p + t * (to.p - from.p), from.angle + t * (to.angle - from.angle)};
}

}  // namespace

float SweptContact::Reach(const b2Shape& shape) {
    float reach = 0;
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            reach = static_cast<const b2CircleShape&>(shape).m_p.Length();
            break;
        case b2Shape::e_polygon: {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            for (int i = 0; i < poly.m_count; ++i) reach = std::max(reach, poly.m_vertices[i].Length());
            break;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            reach = std::max(edge.m_vertex1.Length(), edge.m_vertex2.Length());
            break;
        }
        default:
            break;
    }
    return reach + shape.m_radius;
}

bool SweptContact::Touched(const b2Shape& a, const Pose& a0, const Pose& a1, const b2Shape& b, const Pose& b0,
                           const Pose& b1) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;

    // No point of either shape moves faster, relative to the other, than this (per whole step):
    // the difference of the straight moves plus what each turn sweeps at the shape's reach.
    b2Vec2 relative = (a1.p - a0.p) - (b1.p - b0.p);
    float bound = relative.Length() + std::fabs(a1.angle - a0.angle) * Reach(a) +
                  std::fabs(b1.angle - b0.angle) * Reach(b);

    float t = 0;
    for (int i = 0; i < kMaxIterations; ++i) {
        Pose pa = Lerp(a0, a1, t), pb = Lerp(b0, b1, t);
        input.transformA = pa.Xf();
        input.transformB = pb.Xf();
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        if (out.distance <= kTouch) return true;
        if (bound <= 1e-9f) return false;
        // The gap cannot close before this much of the step has passed, so jump there.
        t += out.distance / bound;
        if (t > 1) return false;
    }
    return false;  // still creeping closer: a graze within a hair, not a hit
}

}  // namespace engine
