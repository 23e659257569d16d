// The wheel's rhythm: which step runs when, for how long, and how far it turns.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "slicing/Circle.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

constexpr float kFrame = 1 / 60.f;

struct StepStart {
    int index;     // the step that began
    double time;   // game time it began at
    float angle;   // the wheel's angle then, in [0, 360)
};

float Folded(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

struct WheelRig {
    test::Harness h;
    game::Circle* wheel = nullptr;

    WheelRig(std::vector<game::RotationVariation> steps, std::vector<std::pair<const char*, int>> prefs) {
        for (auto& [key, value] : prefs) h.prefs().Set(key, value);
        GameObject* go = GameObject::Create("Wheel");
        wheel = go->AddComponent<game::Circle>();
        wheel->RandomRotation = std::move(steps);
    }

    /// Runs frames until `count` steps have begun (the first one when the wheel starts).
    std::vector<StepStart> Watch(int count, float limitSeconds = 60) {
        std::vector<StepStart> out;
        int last = wheel->currentRoationIndex;
        bool started = false;
        for (int f = 0; f < static_cast<int>(limitSeconds / kFrame) && static_cast<int>(out.size()) < count; ++f) {
            h.Frames(1);
            // A new step begins exactly when the index moves (every list here has at least two steps).
            if (!started || wheel->currentRoationIndex != last) {
                out.push_back({wheel->currentRoationIndex, Time::time, Folded(wheel->transform()->localEulerAngles.z)});
                last = wheel->currentRoationIndex;
                started = true;
            }
        }
        return out;
    }
};

std::vector<game::RotationVariation> ThreeSteps(float t0 = 1, float t1 = 1, float t2 = 1) {
    return {{t0, 40, AnimationCurve::Linear(0, 0, 1, 1)},
            {t1, 70, AnimationCurve::Linear(0, 0, 1, 1)},
            {t2, -100, AnimationCurve::Linear(0, 0, 1, 1)}};
}

struct PaceCase {
    const char* name;
    int map, mapLevel, levelNo;
    float seconds;
};

TEST(Wheel, StepsRunOneTwoZeroAtTheBasePaceOfTheLevel) {
    const PaceCase cases[] = {
        {"level 1", 0, 0, 0, 3.5f},      {"level 21", 0, 0, 20, 3.5f}, {"level 22", 0, 0, 21, 3.f},
        {"map level 1", 1, 0, 0, 2.f},   {"map level 5", 1, 4, 30, 2.f}, {"map level 6", 1, 5, 0, 1.f},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        WheelRig rig(ThreeSteps(), {{"Map", c.map}, {"MapLevel", c.mapLevel}, {"LevelNo", c.levelNo}});
        std::vector<StepStart> starts = rig.Watch(7);
        ASSERT_EQ(starts.size(), 7u);
        const int order[] = {1, 2, 0, 1, 2, 0, 1};
        const float zOf[] = {40, 70, -100};
        float expectedAngle = 0;
        for (size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(starts[i].index, order[i]) << "step " << i;
            // Each step sets off from where the last one left the wheel.
            // (The first step has already turned one frame's worth when it is seen.)
            EXPECT_NEAR(starts[i].angle, Folded(expectedAngle), i == 0 ? 1.5f : 0.5f) << "step " << i;
            expectedAngle += zOf[order[i]];
            if (i > 0) {
                EXPECT_NEAR(starts[i].time - starts[i - 1].time, c.seconds, 1.5 * kFrame) << "step " << i;
            }
        }
        EXPECT_EQ(rig.h.Logged("time temp: "), c.map == 0);
        if (c.map == 0) {
            EXPECT_EQ(rig.h.Logged("time temp: 3.5"), c.seconds == 3.5f);
        }
    }
}

TEST(Wheel, HotAndColdBladesPlayTheStepsOwnTimesAndAFullChargeSlowsEveryStep) {
    struct Case {
        const char* kind;
        int points;
        std::vector<float> seconds;  // between consecutive step starts
    };
    // Step k+1 runs for the time of step k, the step last used: 1 runs with step 0's 0.5 s, and so on.
    const Case cases[] = {
        {"Hot_SuperWeapon", 3, {0.5f, 1.0f, 1.5f, 0.5f, 1.0f}},
        {"Cold_SuperWeapon", 4, {0.5f, 1.0f, 1.5f, 0.5f, 1.0f}},
        {"Hot_SuperWeapon", 5, {4, 4, 4, 4, 4}},
        {"Cold_SuperWeapon", 5, {4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " with " + std::to_string(c.points) + " points");
        WheelRig rig(ThreeSteps(0.5f, 1.0f, 1.5f), {{"LevelNo", 3}, {c.kind, 1}, {"CurrentSuperPoints", c.points}});
        std::vector<StepStart> starts = rig.Watch(6);
        ASSERT_EQ(starts.size(), 6u);
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i].time - starts[i - 1].time, c.seconds[i - 1], 1.5 * kFrame) << "step " << i;
        EXPECT_EQ(rig.h.Logged("Rotation Speed Decreased"), c.points >= 5);
    }
}

TEST(Wheel, AStepIsEasedByItsCurveFromThePresentAngleFolded) {
    // A step that covers its whole turn in the first quarter and then holds.
    AnimationCurve snap({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 1, 0, 0}});
    WheelRig rig({{1, 100, snap}, {1, 100, snap}}, {{"LevelNo", 30}});  // 3 s a step
    rig.wheel->transform()->localEulerAngles.z = -330;                  // the same as 30°
    rig.h.Run(0.375f);  // an eighth of the step: halfway up the first key's ease
    EXPECT_NEAR(rig.wheel->transform()->localEulerAngles.z, 30 + 50, 2.f);
    rig.h.Run(0.75f);   // past the quarter: the turn is done and the wheel holds
    EXPECT_NEAR(rig.wheel->transform()->localEulerAngles.z, 130, 0.5f);
    rig.h.Run(1.5f);
    EXPECT_NEAR(rig.wheel->transform()->localEulerAngles.z, 130, 0.5f);
}

}  // namespace
