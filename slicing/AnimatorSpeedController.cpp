/*
 * Feeds an animator's "Speed" float a new value every frame, following a time pattern. Start draws
 * the pattern and copies speedRange into Speed; Update then, for most patterns, advances the phase
 * in temp and shapes it with PingPong, PerlinNoise or a clamp. The saved level number shifts the
 * result one notch per fifteen levels.
 */
#include "slicing/AnimatorSpeedController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"

namespace game {

namespace {

// A fixed shuffle of 0..255, twice over, so corner hashes need no wrapping.
const std::array<int, 512>& Permutation() {
    // Built once, on the first call, from a constant seed, so every run shuffles alike. The
    // largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last entry.
    static const std::array<int, 512> p = [] {
        std::array<int, 512> out{};
        uint32_t state = 0x9e3779b9u;
        std::array<int, 256> base{};
        for (int i = 0; i < 256; ++i) base[static_cast<size_t>(i)] = i;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            std::swap(base[static_cast<size_t>(i)], base[static_cast<size_t>(state % static_cast<uint32_t>(i + 1))]);
        }
        for (size_t i = 0; i < 512; ++i) out[i] = base[i % 256];
        return out;
    }();
    return p;
}

// Eases 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a kink.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The dot product of the corner's gradient (one of eight directions) with the offset to it.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float AnimatorSpeedController::PingPong(float t, float n) {
    if (!(n > 0)) return 0;
    float m = std::fmod(t, 2 * n);
    // fmod keeps the sign of t, so a negative phase moves up one period: t = -0.5 with n = 1 gives
    // 1.5, mirrored to 0.5.
    if (m < 0) m += 2 * n;
    return m > n ? 2 * n - m : m;
}

float AnimatorSpeedController::PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // The mask wraps negative cells too (-1 becomes 255), so the pattern repeats every 256 units.
    int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    auto at = [&](int i) { return p[static_cast<size_t>(i)]; };
    int aa = at(at(xi) + yi), ab = at(at(xi) + yi + 1), ba = at(at(xi + 1) + yi), bb = at(at(xi + 1) + yi + 1);
    float x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1, dy) - Grad(aa, dx, dy));
    float x2 = Grad(ab, dx, dy - 1) + u * (Grad(bb, dx - 1, dy - 1) - Grad(ab, dx, dy - 1));
    float n = x1 + v * (x2 - x1);  // within about -1..1
    return std::clamp((n + 1) * 0.5f, 0.f, 1.f);
}

void AnimatorSpeedController::Start() {
    if (!thisAnimator) thisAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    Speed = speedRange;
    // Six draws over five patterns: back and forth twice as likely, the plain loop never drawn.
    static constexpr AnimType kDraw[6] = {AnimType::PingPong, AnimType::PingPong, AnimType::PingPongOneWay,
                                          AnimType::perlinNoise, AnimType::clamp, AnimType::LerpUnclamped};
    type = kDraw[engine::Random::Range(0, 6)];
}

void AnimatorSpeedController::Update() {
    // The division is between integers: level 47 gives 3, not 3.13.
    const float L = static_cast<float>(engine::Prefs::GetInt(keys::LevelNo, 0) / 15);
    const float dt = engine::Time::deltaTime;
    const float s = speedRange;
    float v = 0;
    switch (type) {
        case AnimType::PingPong:
            temp += dt * (Speed + L / 100);
            // With s = 1 and L = 3 the swing of 0 to 1.06 loses 1.03, so v runs from -1.03 to
            // 0.03.
            v = s * (PingPong(temp, s + L / 50) - (s + L / 100));
            break;
        case AnimType::Loop:
            v = Speed + L / 100;
            speedRange = v;
            break;
        case AnimType::PingPongOneWay:
            temp += dt * (Speed + L / 100);
            v = s * PingPong(temp, s + L / 100);
            break;
        case AnimType::perlinNoise:
            temp += dt * (Speed + L / 100);
            v = s * PerlinNoise(temp, s + L / 100);
            break;
        case AnimType::clamp:
            temp += dt * (Speed + L / 100);
            // temp keeps growing while v holds at its top value. s + L / 100 must not be negative,
            // as std::clamp needs its low bound at or below the high one.
            v = s * std::clamp(temp, 0.f, s + L / 100);
            break;
        case AnimType::LerpUnclamped:
            // Replaces temp with a fresh draw each frame, so nothing accumulates here.
            temp = engine::Random::Range(-0.2f, 1.5f);
            v = s * (s + L / 100) * temp;
            break;
    }
    if (thisAnimator) thisAnimator->SetFloat("Speed", v);
}

}  // namespace game
