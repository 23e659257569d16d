/*
 * Checks keyframe curves by building them from key lists, helper factories or JSON and sampling
 * them at chosen times. Expected values come from the cubic Hermite formula worked by hand, so a
 * change to tangent scaling, key order or clamping shows up as a wrong number. The JSON tests pass
 * in an error string and compare the exact message, which makes the wording and the key path part
 * of the contract.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurve, PassesThroughItsKeysAndClampsOutside) {
    // A key lists time, value, incoming tangent, outgoing tangent. The middle key has steep,
    // unequal tangents to show that they bend the curve around a key without moving the value at
    // it.
    AnimationCurve c({{0, 1, 0, 0}, {1, 3, 5, -2}, {2.5f, -1, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 1);   // before the first key: the first value
    EXPECT_FLOAT_EQ(c.Evaluate(99), -1);   // after the last key: the last value
    // NaN compares false with any time, so a plain range check would not catch it; it has to give
    // the first value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_FLOAT_EQ(c.startTime(), 0);
    EXPECT_FLOAT_EQ(c.endTime(), 2.5f);
}

TEST(AnimationCurve, HermiteBetweenKeysUsesTheTangents) {
    // Worked by hand: h00 = 1/2, h10 = 1/8, h01 = 1/2, h11 = -1/8 at the middle of a segment.
    struct Case {
        Keyframe a, b;
        float t, expected;
    };
    // The third case in full: s = 1/2 and the segment is 2 s long, so 1/8*2*1 + 1/2*4 - 1/8*2*3 =
    // 0.25 + 2 - 0.75 = 1.5.
    const Case cases[] = {
        {{0, 0, 0, 2}, {1, 1, 0, 0}, 0.5f, 0.75f},        // steep start: 1/8*2 + 1/2
        {{0, 0, 0, 0}, {1, 1, 2, 0}, 0.5f, 0.25f},        // steep arrival: 1/2 - 1/8*2
        {{0, 0, 0, 1}, {2, 4, 3, 0}, 1.0f, 1.5f},         // a 2 s segment scales tangents by 2
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},    // flat tangents: smoothstep 3s^2 - 2s^3
        {{1, 5, 0, 0}, {3, 5, 0, 0}, 2.0f, 5.0f},         // flat
    };
    for (const Case& c : cases) {
        AnimationCurve curve({c.a, c.b});
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "at " << c.t;
    }
}

TEST(AnimationCurve, HelpersAndKeyOrder) {
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5 per second, counted from t = 1.
    for (float t : {1.f, 1.5f, 2.f, 2.9f, 3.f}) EXPECT_NEAR(line.Evaluate(t), 10 + (t - 1) * 5, 1e-4f) << t;

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    // Half a second into 2 s is s = 0.25, the smoothstep value 0.15625 from the table above,
    // scaled by 10.
    EXPECT_NEAR(ease.Evaluate(0.5f), 10 * 0.15625f, 1e-4f);
    EXPECT_NEAR(ease.Evaluate(1.f), 5.f, 1e-4f);
    EXPECT_LT(ease.Evaluate(0.1f), line.Evaluate(1.1f) - 10);  // starts slower than a line would

    AnimationCurve flat = AnimationCurve::Constant(0, 4, 7);
    for (float t : {-1.f, 0.f, 2.f, 4.f, 9.f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 7);

    // Keys given out of order are sorted; AddKey inserts in place.
    AnimationCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.keys().front().time, 0);
    // AddKey returns the index where the key landed, here between times 0 and 2.
    EXPECT_EQ(c.AddKey({1, 100, 0, 0}), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 100);
    EXPECT_EQ(c.length(), 3);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);                     // no keys
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 4, 0, 0}}).Evaluate(-3), 4);      // one key
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);  // an infinite tangent holds the value until the next key
}

TEST(AnimationCurve, FromJsonReadsKeysInEitherForm) {
    std::string error;
    // Tangents left out count as 0: the middle is 1/8*2 + 1/2 = 0.75.
    auto objects = AnimationCurve::FromJson(nlohmann::json::parse(
        R"([{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}])"), error);
    ASSERT_TRUE(objects) << error;
    EXPECT_NEAR(objects->Evaluate(0.5f), 0.75f, 1e-5f);

    // Two-number and four-number keys may be mixed, and keys out of time order are accepted.
    auto arrays = AnimationCurve::FromJson(nlohmann::json::parse("[[1, 3], [0, 1, 0, 0]]"), error);
    ASSERT_TRUE(arrays) << error;
    EXPECT_FLOAT_EQ(arrays->Evaluate(0), 1);
    EXPECT_FLOAT_EQ(arrays->Evaluate(1), 3);
}

// Messages start with the path to the bad element, by index and then by member name or position.
// 1e300 is a valid JSON number but does not fit in a float, hence "out of range".
TEST(AnimationCurve, FromJsonNamesWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"time": 0})", "curve: expected an array of keys"},
        {"[]", "curve: needs at least one key"},
        {R"([{"time": 0, "value": 0}, {"time": "late", "value": 1}])", "[1].time: not a number"},
        {R"([{"time": 0}])", "[0].value: missing"},
        {R"([[0, 1], [1, 2, 3]])", "[1]: expected [time, value] or [time, value, inTangent, outTangent]"},
        {R"([[0, 1], [1, null]])", "[1][1]: not a number"},
        {R"([[0, 1, 0, 1e300]])", "[0][3]: out of range"},
        {R"([5])", "[0]: expected a key object or array"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace
