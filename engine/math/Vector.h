// Small value types shared by every engine piece: 2D/3D vectors, colours and rectangles.
// World units are about a metre; the 2D game plane is x to the right and y up.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Plain float values passed by copy: operators return new values, and only += and -= change the
// object in place. A Vector2 becomes a Vector3 implicitly with z 0, while the way back has to be
// asked for with xy(). Equality compares components exactly, with no tolerance. The Lerp of
// vectors and colours goes past its ends when t leaves 0..1, whereas Mathf::Lerp clamps t first.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be 0 where a finite result is needed; Normalized tests the length before it
    // divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // The result has length 1, up to rounding, or is zero: (3, 4) gives (0.6, 0.8), and a vector
    // no longer than 1e-6 gives (0, 0) instead of a division by almost nothing.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // With t 1.5, going from 0 to 10 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so a point given by x and y alone lies in the plane z = 0.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it mirrors

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // The same cut-off as in 2D: too short a vector gives zero, so callers that need a direction
    // must allow for that.
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component: (1, 2, 3) and (2, 3, 4) give (2, 6, 12).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
};

/// RGBA colour with components in 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when the two are
    // multiplied.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints one colour by the other, alpha included. Factors within 0..1 give a result within
    // 0..1; nothing is clamped.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From a 0xRRGGBB value (alpha 1).
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each byte is shifted to the bottom and divided by 255: 0xFF8000 gives r 1, g 128/255 =
        // 0.502 and b 0. Bits above the low 24 are ignored, so alpha comes only from the second
        // argument.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// x and y are the corner with the smallest coordinates; width and height reach from there towards
// larger x and y.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// lo must not exceed hi. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// floor makes negative values wrap upwards: Repeat(-1, 5) is -1 + 5 = 4, and Repeat(7, 5) is 2.
// length must not be 0. PingPong folds this over twice the length: for t 7 and length 5, Repeat
// gives 7 and 5 - |7 - 5| is 3.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
/// 0..length..0 back and forth.
inline float PingPong(float t, float length) { float r = Repeat(t, length * 2); return length - std::fabs(r - length); }
}  // namespace Mathf

}  // namespace engine
