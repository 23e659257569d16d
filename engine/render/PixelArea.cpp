/*
 * Measures a triangle's area inside a rectangle by cutting it with the four sides in turn and
 * taking the area of the polygon that remains. Bounding-box tests first settle the triangles
 * wholly outside or wholly inside without cutting.
 */
#include "engine/render/PixelArea.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct P {
    double x, y;
};

// Shoelace sum; the absolute value makes the winding irrelevant. Corners (0,0), (4,0), (0,3) sum
// to 12, so the area is 6.
double PolygonArea(const P* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const P& u = p[i];
        const P& v = p[(i + 1) % n];
        twice += u.x * v.y - v.x * u.y;
    }
    return std::fabs(twice) / 2;
}

// One edge of the rectangle cuts the polygon (Sutherland–Hodgman): keeps the side where
// `inside` holds. A triangle clipped by four edges has at most seven corners.
template <class Inside, class Cross>
int ClipEdge(const P* in, int n, P* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const P& cur = in[i];
        const P& prev = in[(i + n - 1) % n];
        bool ci = inside(cur), pi = inside(prev);
        // The crossing goes in before the current corner, which keeps the corners in order. As
        // `cross` runs only when the two ends lie on different sides, its divisor is not zero.
        if (ci != pi) out[m++] = cross(prev, cur);
        if (ci) out[m++] = cur;
    }
    return m;
}

}  // namespace

double ClippedTriangleArea(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const PixelRect& clip) {
    if (clip.w <= 0 || clip.h <= 0) return 0;
    const double x0 = clip.x, y0 = clip.y, x1 = double(clip.x) + clip.w, y1 = double(clip.y) + clip.h;
    P poly[8] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    double minX = std::min({poly[0].x, poly[1].x, poly[2].x}), maxX = std::max({poly[0].x, poly[1].x, poly[2].x});
    double minY = std::min({poly[0].y, poly[1].y, poly[2].y}), maxY = std::max({poly[0].y, poly[1].y, poly[2].y});
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return 0;
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) return PolygonArea(poly, 3);

    P tmp[8];
    auto atX = [](double x) {
        return [x](const P& p, const P& q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](const P& p, const P& q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    int n = 3;
    // The polygon passes back and forth between the two buffers, because ClipEdge cannot write
    // over its input; after four cuts it is in `poly` again. A polygon cut away entirely passes
    // through the remaining cuts as zero corners.
    n = ClipEdge(poly, n, tmp, [=](const P& p) { return p.x >= x0; }, atX(x0));
    n = ClipEdge(tmp, n, poly, [=](const P& p) { return p.x <= x1; }, atX(x1));
    n = ClipEdge(poly, n, tmp, [=](const P& p) { return p.y >= y0; }, atY(y0));
    n = ClipEdge(tmp, n, poly, [=](const P& p) { return p.y <= y1; }, atY(y1));
    return n >= 3 ? PolygonArea(poly, n) : 0;
}

}  // namespace engine
