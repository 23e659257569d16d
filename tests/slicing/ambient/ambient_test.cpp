// The ambient animators: the speed patterns (the ramp that holds, back and forth, noise within
// 0..1, the swing that grows every fifteen levels), the fan's fixed axes, the rays' turn, and the
// timed destroyer that waits in game time.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "slicing/AnimatorSpeedController.h"
#include "slicing/HeliFanRotation.h"
#include "slicing/ObjectTimedDestroyer.h"
#include "slicing/raysRotation.h"
#include "tests/support/Harness.h"

namespace {

using game::AnimatorSpeedController;
using game::AnimType;

struct Speedy {
    test::Harness h;
    engine::Animator* anim = nullptr;
    AnimatorSpeedController* c = nullptr;
    Speedy(int draw, int levelNo, float range = 1) {
        h.prefs().Set("LevelNo", levelNo);
        h.random().QueueInt(draw);
        engine::GameObject* go = engine::GameObject::Create("Decoration");
        anim = go->AddComponent<engine::Animator>();
        c = go->AddComponent<AnimatorSpeedController>();
        c->speedRange = range;
        h.Frames(1);
    }
    float v() const { return anim->GetFloat("Speed"); }
};

TEST(AnimatorSpeed, TheDrawPicksThePatternAndLoopIsNeverDrawn) {
    const AnimType expected[6] = {AnimType::PingPong, AnimType::PingPong, AnimType::PingPongOneWay,
                                  AnimType::perlinNoise, AnimType::clamp, AnimType::LerpUnclamped};
    for (int k = 0; k < 6; ++k) {
        Speedy s(k, 0);
        EXPECT_EQ(s.c->type, expected[k]) << k;
        EXPECT_FLOAT_EQ(s.c->Speed, 1.f);
    }
}

TEST(AnimatorSpeed, ClampReachesItsRangeAfterOneSecondAndHolds) {
    Speedy s(4, 0);
    s.h.Run(0.5f);
    EXPECT_NEAR(s.v(), 0.5f, 0.03f);
    s.h.Run(0.5f);
    EXPECT_NEAR(s.v(), 1.f, 1e-4f);
    s.h.Run(3.f);
    EXPECT_FLOAT_EQ(s.v(), 1.f);
}

TEST(AnimatorSpeed, TheSwingGrowsEveryFifteenLevels) {
    // The one-way pattern's top is s + L/100: 1 up to level 14, 1.01 from 15, 1.02 from 30.
    for (auto [levelNo, top] : {std::pair{14, 1.f}, std::pair{15, 1.01f}, std::pair{30, 1.02f}}) {
        Speedy s(4, levelNo);  // the ramp holds at the top
        s.h.Run(3.f);
        EXPECT_NEAR(s.v(), top, 1e-4f) << levelNo;
    }
    Speedy pingPong(0, 0);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 240; ++i) {
        pingPong.h.Frames(1);
        lowest = std::min(lowest, pingPong.v());
        highest = std::max(highest, pingPong.v());
    }
    EXPECT_NEAR(lowest, -1.f, 0.03f);  // s × (pingpong(t, s) − s) runs from −s to 0
    EXPECT_NEAR(highest, 0.f, 0.03f);
}

TEST(AnimatorSpeed, PingPongAndNoiseStayInTheirRanges) {
    struct Case { float t, n, expected; };
    for (Case c : {Case{0.25f, 1, 0.25f}, Case{1.5f, 1, 0.5f}, Case{2.f, 1, 0.f}, Case{3.75f, 1.5f, 2.25f - 1.5f}, Case{-0.5f, 1, 0.5f}})
        EXPECT_NEAR(AnimatorSpeedController::PingPong(c.t, c.n), c.expected, 1e-5f) << c.t << " " << c.n;
    float lo = 1, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        float x = static_cast<float>(i) * 0.037f, y = 1.f + static_cast<float>(i % 7) * 0.31f;
        float p = AnimatorSpeedController::PerlinNoise(x, y);
        ASSERT_GE(p, 0.f);
        ASSERT_LE(p, 1.f);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
        // Smooth: a small step moves it a little.
        EXPECT_LT(std::fabs(AnimatorSpeedController::PerlinNoise(x + 0.01f, y) - p), 0.05f);
    }
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
}

TEST(Ambient, AFanKeepsItsFixedAnglesAndTheRaysTurnClockwise) {
    test::Harness h;
    engine::GameObject* go = engine::GameObject::Create("Fan");
    auto* fan = go->AddComponent<game::HeliFanRotation>();
    fan->HeliAxisToRotate = game::Axis::Y;
    fan->XRot = 90;
    engine::GameObject* raysGo = engine::GameObject::Create("Rays");
    raysGo->AddComponent<game::raysRotation>();
    h.Run(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles.x, 90.f);
    EXPECT_NEAR(go->transform()->localEulerAngles.y, 5000.f, 200.f);
    EXPECT_NEAR(raysGo->transform()->localEulerAngles.z, -25.f, 1.f);
}

TEST(Ambient, ATimedDestroyerWaitsInGameTime) {
    test::Harness h;
    engine::Ref<engine::GameObject> fx(engine::GameObject::Create("Splash"));
    fx->AddComponent<game::ObjectTimedDestroyer>();  // 2 s by default
    h.Run(1.9f);
    EXPECT_TRUE(fx);
    engine::Time::timeScale = 0;
    h.Run(5.f);
    EXPECT_TRUE(fx);  // a held game keeps it
    engine::Time::timeScale = 1;
    h.Run(0.2f);
    EXPECT_FALSE(fx);
}

}  // namespace
