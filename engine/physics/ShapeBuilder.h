// Turns collider outlines into what Box2D accepts: pieces moved into body space, checked (Box2D
// stops the program on a degenerate polygon, so a zero-size box must never reach it), outlines
// split into convex pieces of at most eight corners, and fixtures made from the pieces.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/physics/ShapePiece.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class ShapeBuilder {
public:
    /// The piece seen through `frame` (collider space → body space); a circle grows with the larger scale.
    static ShapePiece Transformed(const ShapePiece& piece, const Affine2& frame);
    /// Makes a piece safe for Box2D (a polygon becomes its convex hull). Returns why it cannot be
    /// used, or nullptr when it can.
    static const char* Clean(ShapePiece& piece);
    /// Whether two pieces are the same within rounding (so a rebuild is not needed).
    static bool Same(const ShapePiece& a, const ShapePiece& b);
    /// Splits a closed outline (any winding, convex or not) into convex pieces of ≤ 8 corners.
    static void AddOutline(const std::vector<Vector2>& outline, Vector2 offset, ShapeList& out);
    /// One fixture for a cleaned piece; `def` carries the material and user data.
    static b2Fixture* MakeFixture(b2Body& body, const ShapePiece& piece, b2FixtureDef& def);
};

}  // namespace engine
