/*
 * Turns collider outlines into convex pieces and those pieces into Box2D fixtures. AddOutline
 * splits an outline, Transformed carries a piece through a frame, Clean rejects or normalises it,
 * and MakeFixture attaches it to a body. Clean belongs before MakeFixture, because Box2D asserts
 * on degenerate polygons where Clean returns a message. No state is kept between calls.
 */
#include "engine/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kWeld = b2_linearSlop;           // corners closer than this merge
// With Box2D's usual slop of 0.005 this is 0.000025 square units.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 0.001f;

// Twice the signed area of the triangle o, a, b: positive when the path turns left, zero when it
// runs straight. (0,0), (1,0), (1,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The tolerance grows with values above 1 and is fixed below: 1000 and 1000.005 match (limit about
// 0.01), 0 and 0.005 do not (limit 0.00001).
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise ones. The modulo
// joins the last corner to the first.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool Convex(const std::vector<Vector2>& p) {
    // Counter-clockwise input: every turn goes left (straight runs are allowed).
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// The count is not checked here, so callers must pass at most kMaxCorners; AddOutline tests the
// size first or passes a triangle.
void AddPolygon(const std::vector<Vector2>& corners, ShapeList& out) {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.count = static_cast<int>(corners.size());
    for (int i = 0; i < piece.count; ++i) piece.points[static_cast<size_t>(i)] = corners[static_cast<size_t>(i)];
    out.push_back(piece);
}

}  // namespace

ShapePiece ShapeBuilder::Transformed(const ShapePiece& piece, const Affine2& frame) {
    ShapePiece out = piece;
    for (int i = 0; i < piece.count; ++i) {
        auto k = static_cast<size_t>(i);
        out.points[k] = frame.Apply(piece.points[k]);
    }
    Vector2 s = frame.Scale();
    // A circle piece has one radius and cannot become an ellipse, so the larger axis wins: scale
    // (2, -3) turns 0.5 into 1.5.
    float grow = std::max(std::fabs(s.x), std::fabs(s.y));
    out.radius = piece.radius * grow;
    return out;
}

// Returns null for a usable piece, otherwise the reason as text. A polygon is rewritten only on
// success, as a counter-clockwise hull, so corners in mirrored or mixed order are put right.
const char* ShapeBuilder::Clean(ShapePiece& piece) {
    if (!std::isfinite(piece.radius)) return "a size is not a finite number";
    for (int i = 0; i < piece.count; ++i)
        if (!Finite(piece.points[static_cast<size_t>(i)])) return "a position is not a finite number";
    switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            if (piece.radius < kMinRadius) return "its radius is zero or negative";
            return nullptr;
        case ShapePiece::Kind::Edge:
            if (piece.radius < 0) return "its edge radius is negative";
            if (Vector2::Distance(piece.points[0], piece.points[1]) < kWeld) return "a segment has no length";
            return nullptr;
        case ShapePiece::Kind::Polygon:
            break;
    }
    // Convex hull (monotone chain) of the welded corners: the same shape Box2D would make, but
    // checked here, where a failure is a log line instead of an abort.
    std::vector<Vector2> pts;
    for (int i = 0; i < piece.count; ++i) {
        Vector2 p = piece.points[static_cast<size_t>(i)];
        bool dup = false;
        for (const Vector2& q : pts) dup = dup || Vector2::Distance(p, q) < kWeld;
        if (!dup) pts.push_back(p);
    }
    if (pts.size() < 3) return "its corners are too close together";
    // The chain passes below need the points ordered by x, with ties broken by y.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    // Lower chain, left to right: a corner that makes a right turn or a straight run is popped.
    // For the unit square, (0,1) is pushed and then dropped when (1,0) arrives, leaving (0,0),
    // (1,0), (1,1).
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, right to left. It starts at the second-last point because the last one already
    // ends the lower chain, and t stops the pops from eating into that chain.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the starting corner again, so the last entry goes: the unit square
    // has k = 5 and keeps four corners.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > ShapePiece::kMaxCorners) return "its corners do not make an area";
    if (SignedArea(hull) < kMinArea) return "it is too thin to have an area";
    piece.count = static_cast<int>(hull.size());
    for (size_t i = 0; i < hull.size(); ++i) piece.points[i] = hull[i];
    return nullptr;
}

// Corners are compared in order, so the same polygon listed from another corner counts as
// different.
bool ShapeBuilder::Same(const ShapePiece& a, const ShapePiece& b) {
    if (a.kind != b.kind || a.count != b.count || !Near(a.radius, b.radius)) return false;
    for (int i = 0; i < a.count; ++i) {
        auto k = static_cast<size_t>(i);
        if (!Near(a.points[k].x, b.points[k].x) || !Near(a.points[k].y, b.points[k].y)) return false;
    }
    return true;
}

void ShapeBuilder::AddOutline(const std::vector<Vector2>& outline, Vector2 offset, ShapeList& out) {
    std::vector<Vector2> poly;
    for (Vector2 p : outline) {
        Vector2 q = p + offset;
        if (!Finite(q)) return;  // the world reports the collider as having no usable outline
        if (poly.empty() || Vector2::Distance(poly.back(), q) >= kWeld) poly.push_back(q);
    }
    while (poly.size() > 1 && Vector2::Distance(poly.front(), poly.back()) < kWeld) poly.pop_back();
    if (poly.size() < 3) return;
    // Convex and the ear test take a left turn as a convex corner, so a clockwise outline must be
    // reversed first.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    if (poly.size() <= ShapePiece::kMaxCorners && Convex(poly)) {
        AddPolygon(poly, out);
        return;
    }
    // Ear clipping: cut off one convex corner at a time whose triangle holds no other corner.
    std::vector<Vector2> rest = poly;
    // Each pass removes one corner. For (0,0), (2,1), (0,2), (0.5,1) the first ear is at (0,0),
    // and the triangle left over is added after the loop.
    while (rest.size() > 3) {
        size_t n = rest.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 1e-9f) continue;  // a reflex or straight corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InsideTriangle(rest[j], a, b, c);
            }
            if (!empty) continue;
            AddPolygon({a, b, c}, out);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return;  // crosses itself: keep the pieces found so far
    }
    if (SignedArea(rest) > 0) AddPolygon(rest, out);
}

b2Fixture* ShapeBuilder::MakeFixture(b2Body& body, const ShapePiece& piece, b2FixtureDef& def) {
    switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            b2CircleShape shape;
            shape.m_p.Set(piece.points[0].x, piece.points[0].y);
            shape.m_radius = piece.radius;
            def.shape = &shape;
            return body.CreateFixture(&def);
        }
        case ShapePiece::Kind::Polygon: {
            // The array limits the corner count, and b2PolygonShape::Set needs at least three
            // distinct corners.
            b2Vec2 pts[b2_maxPolygonVertices];
            for (int i = 0; i < piece.count; ++i) {
                auto k = static_cast<size_t>(i);
                pts[i].Set(piece.points[k].x, piece.points[k].y);
            }
            b2PolygonShape shape;
            shape.Set(pts, piece.count);
            def.shape = &shape;
            return body.CreateFixture(&def);
        }
        case ShapePiece::Kind::Edge: {
            b2EdgeShape shape;
            shape.SetTwoSided(b2Vec2(piece.points[0].x, piece.points[0].y), b2Vec2(piece.points[1].x, piece.points[1].y));
            // A smaller radius is raised to Box2D's own polygon skin, so a piece with radius 0
            // gets b2_polygonRadius.
            shape.m_radius = std::max(b2_polygonRadius, piece.radius);
            def.shape = &shape;
            return body.CreateFixture(&def);
        }
    }
    return nullptr;
}

}  // namespace engine
