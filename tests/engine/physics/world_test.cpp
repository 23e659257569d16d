// The worlds in the frame: steps follow scaled time, one world per scene (reset when the scene
// goes, objects kept across loads carried into the next), objects of a scene still loading wait.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// One frame of this length at time scale 1 is worth exactly one physics step.
constexpr float kStep = 0.02f;

// Counts the steps as a script sees them, so the test can hold that number against the world's own
// stepCount().
struct StepCounter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

}  // namespace

TEST(PhysicsWorld, StepsFollowScaledTimeAndStopAtTimeScaleZero) {
    QuietLog quiet;
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("stone", {0, 0}, 0.2f, false, &rb);
    rb->useGravity = true;
    auto* counter = go->AddComponent<StepCounter>();
    Frames(e, 6, 1 / 60.f);  // 0.1 s: five steps of 0.02
    PhysicsWorld& w = Physics3D::Get().world();
    EXPECT_EQ(w.stepCount(), 5u);
    EXPECT_EQ(counter->fixed, 5);

    Time::timeScale = 0;
    // Read once time has stopped, so exact equality is fair: with no step run, nothing may move
    // the stone at all.
    float y = go->transform()->position().y;
    Frames(e, 30, 1 / 60.f);
    EXPECT_EQ(w.stepCount(), 5u) << "paused: no steps";
    EXPECT_EQ(counter->fixed, 5);
    EXPECT_EQ(go->transform()->position().y, y);

    Time::timeScale = 0.5f;
    // 12 frames of 1/60 s are 0.2 s, halved by the scale to 0.1 s: five more steps on top of the
    // first five.
    Frames(e, 12, 1 / 60.f);  // 0.1 s of scaled time
    EXPECT_EQ(w.stepCount(), 10u);
    // The scale is global rather than part of this engine, so it is put back by hand; the checks
    // above are EXPECTs, which carry on after a failure and still reach this line.
    Time::timeScale = 1;
}

TEST(PhysicsWorld, EachSceneGetsAFreshWorldAndKeptObjectsCarryOn) {
    QuietLog quiet;
    Engine e;
    e.sceneManager().Add("first", 0, [] {
        Sphere("fruit", {0, 0}, 0.3f, false);
        Rigidbody* rb = nullptr;
        Sphere("blade", {0, 0}, 0.1f, true, &rb);
        rb->isKinematic = true;
        // rb now points at the keeper's body, so gravity goes to it and not to the blade. At x = 5
        // it stays clear of the overlapping pair at the origin.
        GameObject* keeper = Sphere("keeper", {5, 0}, 0.2f, false, &rb);
        rb->useGravity = true;
        DontDestroyOnLoad(keeper);
    });
    e.sceneManager().Add("second", 1, [] { Sphere("rock", {0, 0}, 0.3f, false); });
    e.LoadFirstScene("first");
    GameObject* blade = GameObject::Find("blade");
    auto* log = blade->AddComponent<TriggerLog>();
    Frames(e, 5);
    // The fruit and the blade overlap through all five frames, yet the log holds one entry, not
    // one a step.
    EXPECT_EQ(log->count(), 1);
    EXPECT_EQ(Physics3D::Get().world().liveBodyCount(), 3);

    SceneManager::LoadScene("second");
    e.Frame(kStep);  // the switch happens at the end of this frame
    GameObject* keeper = GameObject::Find("keeper");
    ASSERT_NE(keeper, nullptr);
    // Taken after the switch, so the fall measured below happens wholly in the second scene's
    // world.
    float y = keeper->transform()->position().y;
    Frames(e, 5);
    EXPECT_EQ(Physics3D::Get().world().liveBodyCount(), 2) << "the rock and the kept body only";
    EXPECT_LT(keeper->transform()->position().y, y) << "the kept body still falls in the new world";
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0})->gameObject()->name, "rock");
}

TEST(PhysicsWorld, ASceneLoadingInTheBackgroundTakesNoPartUntilItGoesLive) {
    QuietLog quiet;
    Engine e;
    e.sceneManager().Add("menu", 0, [] {});
    e.sceneManager().Add("board", 1, [] { Ball("ball", {0, 0}, 0.5f); });
    e.LoadFirstScene("menu");
    auto op = SceneManager::LoadSceneAsync("board");
    op->allowSceneActivation = false;
    Frames(e, 5);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    op->allowSceneActivation = true;
    Frames(e, 2);
    // The ball's top starts at 0.5; the point at 0.45 stays inside it until it has fallen 0.05,
    // the same limit as the last check.
    ASSERT_NE(Physics2D::OverlapPoint({0, 0.5f - 0.05f}), nullptr);
    GameObject* ball = GameObject::Find("ball");
    EXPECT_LT(ball->transform()->position().y, 0.f) << "falling only since the scene went live";
    EXPECT_GT(ball->transform()->position().y, -0.05f);
}
