/*
 * Passes the outline and offset to ShapeBuilder, which does the convex cutting.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::Describe(ShapeList& out) const { ShapeBuilder::AddOutline(points, offset, out); }

}  // namespace engine
