/*
 * Checks the easing functions, which map progress from 0 to 1 onto eased progress. Properties
 * shared by the whole set, such as exact ends and name lookup, run over one list of eases, while
 * the shapes are pinned by hand-computed points. Overshoot is tested by sampling, because back and
 * elastic curves leave the 0 to 1 range between their ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Easing;

namespace {

// Kept by hand: an ease missing here is skipped by the end-point and name tests.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        // Compared exactly, not within a tolerance, so that a finished animation lands on its
        // target with no rounding left over.
        EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f);
        // Out of range and broken input is pinned to the ends, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Easing::Evaluate(e, 3.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(e, NAN), 0.f);
        // Just inside the ends the curve is close to them (no jump at the first or last frame).
        EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-4f), 1.f, 0.01f);
    }
}

TEST(Ease, KnownValuesInTheMiddle) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Out eases mirror in eases, out(t) = 1 - in(1 - t), so a pair sums to 1 at t = 0.5. In-out
    // eases squeeze the in curve into the first half: InOutQuad at 0.25 is 0.5 * 0.5^2 = 0.125,
    // and at 0.75 it is 1 - 0.125. InBack at 0.5 is about -0.088, already below zero.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 1 - 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1.f},  // the first landing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Symmetric in-out eases pass through the middle.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                   Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << Easing::Name(e);
}

TEST(Ease, BackAndElasticOvershoot) {
    // Seeded at the opposite ends so that the samples replace them. The loop skips 0 and 1, where
    // the result is pinned.
    float lowest = 1, highest = 0;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 100.f));
        highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, i / 100.f));
    }
    EXPECT_LT(lowest, -0.05f);  // pulls back before going
    EXPECT_GT(highest, 1.1f);   // springs past the target
}

TEST(Ease, NamesRoundTrip) {
    // This also catches two eases sharing a name, since FromName could return only one of them.
    for (Ease e : kAll) EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
    EXPECT_EQ(Easing::Name(Ease::InOutSine), "InOutSine");
    EXPECT_FALSE(Easing::FromName("outquad").has_value());  // names are exact
    EXPECT_FALSE(Easing::FromName("").has_value());
}

}  // namespace
