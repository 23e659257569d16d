#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A point of the unit square [0,1]² (u right, t up) turned into a vertex of `rect`.
FillVertex At(Rect r, float u, float t) {
    return {{r.x + r.width * u, r.y + r.height * t}, {u, 1 - t}};
}

void Quad(Rect r, float u0, float t0, float u1, float t1, std::vector<FillVertex>& v, std::vector<int>& idx) {
    int base = static_cast<int>(v.size());
    v.push_back(At(r, u0, t0));
    v.push_back(At(r, u1, t0));
    v.push_back(At(r, u1, t1));
    v.push_back(At(r, u0, t1));
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// Where a ray from the centre at `degrees` leaves the square [-1,1]², mapped to [0,1]².
Vector2 Boundary(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float dx = std::cos(r), dy = std::sin(r);
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

void Radial(Rect r, float amount, int origin, bool clockwise, std::vector<FillVertex>& v, std::vector<int>& idx) {
    // The sweep is even in angle over the picture's own square (as a clock hand moves), then
    // stretched with the rectangle, so half a fill always splits the picture through its centre.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.f : 1.f;  // clockwise on a y-up screen turns the angle down
    float sweep = 360 * amount;

    int base = static_cast<int>(v.size());
    v.push_back(At(r, 0.5f, 0.5f));
    auto push = [&](float deg) {
        Vector2 p = Boundary(deg);
        v.push_back(At(r, p.x, p.y));
    };
    push(start);
    // Every corner the sweep passes is a vertex of the pie; corners sit at 45° + k·90°.
    float k = (start - 45) / 90;
    float corner = 45 + 90 * (clockwise ? std::floor(k - 1e-4f) : std::ceil(k + 1e-4f));
    while (std::fabs(corner - start) < sweep - 1e-3f) {
        push(corner);
        corner += dir * 90;
    }
    push(start + dir * sweep);
    int count = static_cast<int>(v.size()) - base;
    for (int i = 1; i + 1 < count; ++i) {
        idx.push_back(base);
        idx.push_back(base + i);
        idx.push_back(base + i + 1);
    }
}

}  // namespace

void FillGeometry::Build(Rect rect, FillMethod method, float amount, int origin, bool clockwise,
                         std::vector<FillVertex>& vertices, std::vector<int>& indices) {
    if (rect.width == 0 || rect.height == 0) return;
    if (method == FillMethod::None || amount >= 1) {
        Quad(rect, 0, 0, 1, 1, vertices, indices);
        return;
    }
    if (!(amount > 0)) return;  // also drops NaN
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) Quad(rect, 1 - amount, 0, 1, 1, vertices, indices);
            else Quad(rect, 0, 0, amount, 1, vertices, indices);
            break;
        case FillMethod::Vertical:
            if (origin == 1) Quad(rect, 0, 1 - amount, 1, 1, vertices, indices);
            else Quad(rect, 0, 0, 1, amount, vertices, indices);
            break;
        case FillMethod::Radial360:
            Radial(rect, amount, origin, clockwise, vertices, indices);
            break;
        case FillMethod::None:
            break;
    }
}

void FillGeometry::RoundedRect(Rect rect, float radius, float feather, std::vector<FillVertex>& vertices,
                               std::vector<int>& indices) {
    if (rect.width == 0 || rect.height == 0) return;
    float w = std::fabs(rect.width), h = std::fabs(rect.height);
    float r = std::clamp(radius, 0.f, std::min(w, h) / 2);
    feather = std::clamp(feather, 0.f, 2 * r);
    // An outline of points around the corners (a quarter circle each), then a fan inside and a
    // rim `feather` wide centred on the true edge, fading from opaque to clear across it.
    constexpr int kCornerSteps = 8;
    Vector2 centres[4] = {{w - r, h - r}, {r, h - r}, {r, r}, {w - r, r}};  // top right, top left, bottom left, bottom right
    std::vector<Vector2> normals;
    std::vector<Vector2> inner;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            float a = (90.f * c + 90.f * i / kCornerSteps) * Mathf::Deg2Rad;
            Vector2 n{std::cos(a), std::sin(a)};
            normals.push_back(n);
            inner.push_back(centres[c] + n * (r - feather / 2));
        }
    }
    auto vertex = [&](Vector2 p, float alpha) {
        float u = p.x / w, t = p.y / h;
        return FillVertex{{rect.x + rect.width * u, rect.y + rect.height * t}, {u, 1 - t}, alpha};
    };
    int base = static_cast<int>(vertices.size());
    int n = static_cast<int>(inner.size());
    vertices.push_back(vertex({w / 2, h / 2}, 1));
    for (Vector2 p : inner) vertices.push_back(vertex(p, 1));
    for (int i = 0; i < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 1 + (i + 1) % n);
    }
    if (feather <= 0) return;
    int rim = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) vertices.push_back(vertex(inner[size_t(i)] + normals[size_t(i)] * feather, 0));
    for (int i = 0; i < n; ++i) {
        int a = base + 1 + i, b = base + 1 + (i + 1) % n;
        int c = rim + i, d = rim + (i + 1) % n;
        for (int k : {a, c, d, a, d, b}) indices.push_back(k);
    }
}

bool FillGeometry::Trim(const float outline[8], std::vector<FillVertex>& vertices, std::vector<int>& indices) {
    if (vertices.size() != 4 || indices.size() != 6) return false;
    // Corners in turn (0, 1, 2, 3 go round the quad), cut by each side in turn: a·uv.x + b·uv.y ≥ c.
    std::vector<FillVertex> poly(vertices.begin(), vertices.end()), next;
    const float sides[8][3] = {{1, 0, outline[0]},  {-1, 0, -outline[1]}, {0, 1, outline[2]},  {0, -1, -outline[3]},
                               {1, 1, outline[4]},  {-1, -1, -outline[5]}, {1, -1, outline[6]}, {-1, 1, -outline[7]}};
    auto lerp = [](const FillVertex& p, const FillVertex& q, float t) {
        return FillVertex{p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t, p.alpha + (q.alpha - p.alpha) * t};
    };
    for (const auto& side : sides) {
        next.clear();
        auto value = [&side](const FillVertex& v) { return side[0] * v.uv.x + side[1] * v.uv.y - side[2]; };
        for (size_t i = 0; i < poly.size(); ++i) {
            const FillVertex& p = poly[(i + poly.size() - 1) % poly.size()];
            const FillVertex& q = poly[i];
            const float fp = value(p), fq = value(q);
            if ((fp >= 0) != (fq >= 0)) next.push_back(lerp(p, q, fp / (fp - fq)));
            if (fq >= 0) next.push_back(q);
        }
        poly.swap(next);
        if (poly.size() < 3) return false;  // nothing shows: left whole rather than guessed at
    }
    auto area = [](const std::vector<FillVertex>& v) {
        double a = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector2& p = v[i].uv;
            const Vector2& q = v[(i + 1) % v.size()].uv;
            a += double(p.x) * q.y - double(q.x) * p.y;
        }
        return std::fabs(a) / 2;
    };
    if (area(poly) > 0.9 * area(vertices)) return false;
    vertices = poly;
    indices.clear();
    for (int k = 1; k + 1 < int(poly.size()); ++k) indices.insert(indices.end(), {0, k, k + 1});
    return true;
}

}  // namespace engine
