/*
 * Runs tween sequences inside a real engine, advancing it frame by frame and checking transforms,
 * callback counts and the number of active tweens at chosen moments. A sequence is built by
 * chaining calls that lay tweens, pauses and callbacks on one timeline, which then plays by itself
 * as frames pass. Time accumulates across the Seconds calls in a test, so an expectation depends
 * on the total of those before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

using namespace engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    TweenSequenceTest() { LogBuffer::echoToStderr = false; }
    // Steps whole frames of 1/60 s, so 0.25 s is 15 frames. Rounding keeps a float product just
    // under a whole number from losing a frame.
    void Seconds(float s) {
        for (long i = 0, n = std::lround(s * 60); i < n; ++i) e.Frame(1 / 60.f);
    }
    Engine e;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackFollowTheTimeline) {
    Transform* t = GameObject::Create("panel")->transform();
    int called = 0, completed = 0;
    // x over 0–1 s, scale beside it over 0–0.5 s, a pause to 1.5 s, a callback, then y over 1.5–2.5 s.
    TweenSequence seq = TweenSequence::Create()
                            .Append(Tween::LocalMoveX(t, 10, 1))
                            .Join(Tween::Scale(t, 2, 0.5f))
                            .AppendInterval(0.5f)
                            .AppendCallback([&] { ++called; })
                            .Append(Tween::LocalMoveY(t, 5, 1));
    seq.OnComplete([&] { ++completed; });
    Seconds(0.5f);
    EXPECT_NEAR(t->localPosition.x, 5, 1e-3f);
    EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition.x, 10);
    t->localPosition.y = 1;  // the y tween has not started: it will start from here
    Seconds(0.25f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(t->localPosition.y, 1);
    Seconds(0.25f);
    EXPECT_EQ(called, 1);
    Seconds(0.5f);
    // Halfway from 1 to 5. Had the start value been taken when the tween was created, this would
    // be 2.5.
    EXPECT_NEAR(t->localPosition.y, 3, 1e-3f);
    EXPECT_TRUE(seq.IsActive());
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition.y, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(e.System<TweenManager>().activeCount(), 0u);  // its tweens went with it
}

TEST_F(TweenSequenceTest, LoopsReplayTheWholeTimeline) {
    Transform* t = GameObject::Create("dot")->transform();
    int called = 0, ends = 0, completed = 0;
    // One round lasts 1 s, with callbacks at 0.5 s and 1 s. SetLoops counts total rounds, so the
    // sequence ends at 2 s and OnComplete fires once, not once per round.
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(t, 10, 0.5f))
        .AppendCallback([&] { ++called; })
        .Append(Tween::LocalMoveY(t, 4, 0.5f))
        .AppendCallback([&] { ++ends; })  // at the very end of the timeline: must fire every round
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    Seconds(1.25f);  // a quarter into the second round: x rewound and halfway out again, y back at 0
    EXPECT_NEAR(t->localPosition.x, 5, 1e-3f);
    EXPECT_EQ(t->localPosition.y, 0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ends, 1);
    Seconds(0.75f);
    EXPECT_EQ(t->localPosition, Vector3(10, 4, 0));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(completed, 1);

    // A yoyo sequence plays back to the start.
    Transform* u = GameObject::Create("yo")->transform();
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(u, 10, 0.5f))
        .Append(Tween::LocalMoveY(u, 4, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    // The second round runs backwards, so y goes first: 0.25 s into its 0.5 s return it is halfway
    // from 4 to 0, while x still waits at 10.
    Seconds(1.25f);
    EXPECT_EQ(u->localPosition.x, 10);
    EXPECT_NEAR(u->localPosition.y, 2, 1e-3f);
    Seconds(0.75f);
    EXPECT_EQ(u->localPosition, Vector3(0, 0, 0));
}

TEST_F(TweenSequenceTest, ADeadTargetStopsOnlyItsTweenButADeadOwnerStopsTheSequence) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completed = 0;
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(a->transform(), 10, 1))
        .Append(Tween::LocalMoveX(b->transform(), 10, 1))
        .OnComplete([&] { ++completed; });
    Seconds(0.5f);
    Destroy(a);
    // Brings the total to 2 s, the end of b's tween. Losing a target neither blocks the later
    // tween nor the completion callback.
    Seconds(1.5f);
    EXPECT_EQ(b->transform()->localPosition.x, 10);
    EXPECT_EQ(completed, 1);

    GameObject* owner = GameObject::Create("owner");
    GameObject* c = GameObject::Create("c");
    TweenSequence owned = TweenSequence::Create(owner).Append(Tween::LocalMoveX(c->transform(), 10, 1));
    owned.OnComplete([&] { ++completed; });
    Seconds(0.5f);
    Destroy(owner);
    // Long enough for c to reach 10 if the sequence were still running.
    Seconds(1);
    EXPECT_FALSE(owned.IsActive());
    // One frame moves x by 10/60, about 0.17, so the tolerance allows a single extra step around
    // the destruction.
    EXPECT_NEAR(c->transform()->localPosition.x, 5, 0.2f);  // stopped where it was
    // Still 1 from the first sequence: being stopped by its owner's death does not count as
    // completing.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e.System<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenSequenceTest, KillWithCompleteFinishesEverything) {
    Transform* t = GameObject::Create("t")->transform();
    int called = 0, childDone = 0, completed = 0;
    // With the sequence's 0.25 s delay, x runs from 0.25 to 1.25 s, the callback follows at 1.25
    // s, and y starts at 1.75 s after its own delay.
    Tween seq = TweenSequence::Create()
                            .Append(Tween::LocalMoveX(t, 10, 1).OnComplete([&] { ++childDone; }))
                            .AppendCallback([&] { ++called; })
                            .Append(Tween::LocalMoveY(t, 3, 1).SetDelay(0.5f))  // the delay is part of its place
                            .SetDelay(0.25f);
    seq.OnComplete([&] { ++completed; });
    Seconds(0.25f);
    EXPECT_NEAR(t->localPosition.x, 0, 1e-4f);  // the sequence's own delay
    Seconds(1.25f);
    EXPECT_EQ(childDone, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(t->localPosition.y, 0);  // the y tween waits 0.5 s after x
    // At 1.5 s y has not started, yet completing takes it to its end value. The callbacks that
    // already fired must not fire again.
    seq.Kill(true);
    EXPECT_EQ(t->localPosition, Vector3(10, 3, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(childDone, 1);
}

}  // namespace
