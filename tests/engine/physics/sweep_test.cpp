// Fast bodies never tunnel: a blade that jumps a unit or two per step still meets a small fruit or
// a thin box lying between two of its step positions, when its path is swept.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

enum class Mover {
    Dynamic,      // a dynamic body with a trigger: always swept
    DynamicSolid, // a dynamic body without a trigger: swept only when flagged continuous
    Pushed,       // a kinematic body moved by its transform along x
    Turned,       // a kinematic long blade turned by its transform about its centre
};
enum class Target { SmallFruit, ThinBox };

struct SweepCase {
    const char* name;
    Mover mover;
    bool continuous;
    float perStep;     // units per step along x, or degrees per step for Turned
    Target target;
    int expected;      // enters on each side
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class Sweep : public ::testing::TestWithParam<SweepCase> {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_P(Sweep, MeetsWhatLiesBetweenTwoStepPositions) {
    const SweepCase& c = GetParam();
    Rigidbody* rb = nullptr;
    GameObject* blade = nullptr;
    float startX = -c.perStep / 2;  // the first step ends as far past the target as it began before
    if (c.mover == Mover::Turned) {
        blade = Box("blade", {0, 0}, {2, 0.04f}, true, &rb);
    } else {
        blade = Sphere("blade", {startX, 0}, 0.05f, c.mover != Mover::DynamicSolid, &rb);
    }
    rb->continuous = c.continuous;
    if (c.mover == Mover::Pushed || c.mover == Mover::Turned) rb->isKinematic = true;
    else rb->velocity = {c.perStep / kStep, 0, 0};

    GameObject* target = nullptr;
    if (c.mover == Mover::Turned) {
        // Half way through the first turn, at 0.8 from the centre: 0.4 clear of both end poses.
        float a = c.perStep / 2 * Mathf::Deg2Rad;
        target = Sphere("fruit", {0.8f * std::cos(a), 0.8f * std::sin(a)}, 0.1f, false);
    } else if (c.target == Target::SmallFruit) {
        target = Sphere("fruit", {0, 0}, 0.2f, c.mover == Mover::DynamicSolid);
    } else {
        target = Box("ender", {0, 0}, {0.02f, 3}, true);
    }
    auto* bladeLog = blade->AddComponent<TriggerLog>();
    auto* targetLog = target->AddComponent<TriggerLog>();

    e.Frame(kStep);  // the body is made here, where it stands
    for (int i = 1; i <= 4; ++i) {
        if (c.mover == Mover::Pushed)
            blade->transform()->localPosition = {startX + c.perStep * static_cast<float>(i), 0, 0};
        if (c.mover == Mover::Turned) blade->transform()->localEulerAngles = {0, 0, c.perStep * static_cast<float>(i)};
        e.Frame(kStep);
    }
    EXPECT_EQ(bladeLog->count(), c.expected);
    EXPECT_EQ(targetLog->count(), c.expected);
    if (c.mover == Mover::Dynamic) {
        EXPECT_GT(blade->transform()->position().x, 1.f) << "it really flew past the target";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sweep,
    ::testing::Values(
        SweepCase{"unitPerStepFruit", Mover::Dynamic, false, 1, Target::SmallFruit, 1},
        SweepCase{"atSpeedCapFruit", Mover::Dynamic, false, 2, Target::SmallFruit, 1},
        SweepCase{"atSpeedCapThinBox", Mover::Dynamic, false, 2, Target::ThinBox, 1},
        SweepCase{"beyondSpeedCapFruit", Mover::Dynamic, false, 10, Target::SmallFruit, 1},
        SweepCase{"solidNotFlaggedTunnels", Mover::DynamicSolid, false, 1.6f, Target::SmallFruit, 0},
        SweepCase{"solidFlaggedContinuous", Mover::DynamicSolid, true, 1.6f, Target::SmallFruit, 1},
        SweepCase{"pushedByTransformContinuous", Mover::Pushed, true, 1.5f, Target::SmallFruit, 1},
        SweepCase{"pushedThinBoxContinuous", Mover::Pushed, true, 1.5f, Target::ThinBox, 1},
        SweepCase{"pushedNotFlaggedTunnels", Mover::Pushed, false, 1.5f, Target::SmallFruit, 0},
        // Four turns of 60° sweep both arms of the blade over the fruit: two meetings.
        SweepCase{"turnedContinuous", Mover::Turned, true, 60, Target::SmallFruit, 2},
        SweepCase{"turnedNotFlaggedTunnels", Mover::Turned, false, 60, Target::SmallFruit, 0}));

TEST(SweepJump, AKinematicBodyPutFurtherThanOneStepCanTravelJumpsWithoutSweeping) {
    // Respawning a blade across the screen is a jump, not a slash through everything between.
    QuietLog quiet;
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {-5, 0}, 0.05f, true, &rb);
    rb->isKinematic = true;
    rb->continuous = true;
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.2f, false);
    auto* log = fruit->AddComponent<TriggerLog>();
    e.Frame(kStep);
    blade->transform()->localPosition = {5, 0, 0};
    Frames(e, 2);
    EXPECT_EQ(log->count(), 0);
    EXPECT_NEAR(rb->position().x, 5, 1e-5f);
}
