/*
 * Turns a tween's linear progress into eased progress, and converts eases to and from their names.
 * Evaluate settles both end points before it picks a formula, so the formulas only see t strictly
 * between 0 and 1. The name table is indexed by the enum's numeric value in both directions, so
 * its order and the enum's must change together.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Vector.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;          // the classic overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Four parabolic hops, each smaller than the last.
    constexpr float n = 7.5625f, d = 2.75f;
    // Each hop peaks at 1 where it meets the next, so the pieces join without a gap. For t = 0.5
    // the second hop applies: t becomes about -0.045 and the result is 0.765625.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Entry i names the ease whose value is i. An ease added to the enum needs its name at the same
// position here, or later names shift onto the wrong eases.
constexpr std::array<std::string_view, 25> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InExpo", "OutExpo", "InOutExpo",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned here, so no formula's rounding (or Expo's 2^-10) can leave a tween
    // a hair short of its target.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    const float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut forms run the In shape at double speed in the first half and its mirror image
        // in the second, meeting at 0.5: here 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: {
            constexpr float c = 2 * Mathf::PI / 3;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2 * Mathf::PI / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            // At t = 0.5 the sine's argument is -pi/2, so both branches come to 0.5 and the halves
            // join.
            constexpr float c = 2 * Mathf::PI / 4.5f;
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        // The In form is the Out form turned around in both time and value, so OutBounce serves
        // all three bounce eases.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it eases
    // linearly, in line with the "Linear" that Name returns for it.
    return t;
}

std::string_view Easing::Name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    // The comparison is exact and case-sensitive, so "outback" finds nothing.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
