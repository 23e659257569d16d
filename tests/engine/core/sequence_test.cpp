// Timed sequences and scheduled calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {

// The coroutines append numbers to marks on either side of their waits, so the list tells how far
// each got and in what order. Tests start them with StartSequence, let simulated time pass with
// Run and compare the list. Time moves just by the frames that Run or the test itself asks for, so
// the waits do not depend on how fast the machine is.
struct Runner : Behaviour {
    std::vector<int> marks;
    int calls = 0;
    std::vector<double> callTimes;

    Sequence Scaled(float seconds) {
        marks.push_back(1);
        co_await Wait(seconds);
        marks.push_back(2);
    }
    Sequence Realtime(float seconds) {
        co_await WaitRealtime(seconds);
        marks.push_back(3);
    }
    Sequence Frames() {
        co_await NextFrame();
        marks.push_back(static_cast<int>(Time::frameCount));
    }
    Sequence Instant() { co_return; }
    Sequence ManyInstantChildren(int n) {
        for (int i = 0; i < n; ++i) co_await Instant();
        marks.push_back(n);
    }
    Sequence Child() {
        co_await Wait(0.5f);
        marks.push_back(10);
    }
    Sequence Parent() {
        co_await Child();
        marks.push_back(11);
    }
};

class SequenceTest : public ::testing::Test {
protected:
    // Runs whole frames until they add up to the given time: 0.4 s at 1/60 s is 24 frames. The
    // small tolerance keeps rounding in the sum from adding one more.
    void Run(float seconds, float dt = 1 / 60.f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Frame(dt);
    }
    Engine engine;
    // Members are initialised in the order they are declared, so the engine must stay above this
    // line: Create needs a running engine.
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

}  // namespace

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    runner->StartSequence(runner->Scaled(1));
    EXPECT_EQ(runner->marks, std::vector<int>{1});
    Run(0.9f);
    EXPECT_EQ(runner->marks.size(), 1u);
    Run(0.2f);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 2}));
}

TEST_F(SequenceTest, ScaledWaitStandsStillWhilePausedButRealtimeRunsOn) {
    runner->StartSequence(runner->Scaled(0.5f));
    runner->StartSequence(runner->Realtime(0.5f));
    Time::timeScale = 0;
    // Two seconds at scale 0 are four times the real-time wait but no scaled time at all, so 3 is
    // written and 2 is not.
    Run(2);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3}));
    Time::timeScale = 1;
    Run(0.6f);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3, 2}));
}

TEST_F(SequenceTest, NextFrameResumesInTheFollowingFrame) {
    engine.Frame(1 / 60.f);
    uint64_t started = Time::frameCount;
    runner->StartSequence(runner->Frames());
    engine.Frame(1 / 60.f);
    ASSERT_EQ(runner->marks.size(), 1u);
    EXPECT_EQ(runner->marks[0], static_cast<int>(started + 1));
}

TEST_F(SequenceTest, DeactivatingTheOwnerEndsItsSequences) {
    runner->StartSequence(runner->Scaled(0.5f));
    runner->gameObject()->SetActive(false);
    // Waking the owner again does not revive the sequence: mark 2 stays missing after twice its
    // wait.
    runner->gameObject()->SetActive(true);
    Run(1);
    EXPECT_EQ(runner->marks, std::vector<int>{1});
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    // The runner's marks go with it, so the test keeps a handle and checks that instead of the raw
    // pointer.
    Ref<Runner> ref(runner);
    runner->StartSequence(runner->Scaled(0.5f));
    Destroy(runner->gameObject());
    Run(1);
    EXPECT_FALSE(ref);
}

TEST_F(SequenceTest, StopSequenceEndsOnlyThatOne) {
    SequenceHandle a = runner->StartSequence(runner->Scaled(0.5f));
    runner->StartSequence(runner->Realtime(0.5f));
    runner->StopSequence(a);
    Run(1);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3}));
}

TEST_F(SequenceTest, ChildSequencesRunInsideTheirParent) {
    runner->StartSequence(runner->Parent());
    Run(0.4f);
    EXPECT_TRUE(runner->marks.empty());
    // The child's 0.5 s wait is over at 0.6 s, and the parent goes on after it, so 10 comes before
    // 11.
    Run(0.2f);
    EXPECT_EQ(runner->marks, (std::vector<int>{10, 11}));
}

TEST_F(SequenceTest, LongChainOfInstantChildrenDoesNotGrowTheStack) {
    // All of this runs inside StartSequence, with no frame. If each finished child resumed its
    // parent through a nested call, 200,000 of them would exhaust the stack.
    runner->StartSequence(runner->ManyInstantChildren(200000));
    EXPECT_EQ(runner->marks, std::vector<int>{200000});
}

TEST_F(SequenceTest, InvokeRepeatingFirstCallAfterDelayThenEveryPeriod) {
    runner->InvokeRepeating([r = runner] { r->callTimes.push_back(Time::time); }, 2.0f, 0.3f, "tick");
    Run(1.99f, 0.01f);
    EXPECT_TRUE(runner->callTimes.empty());
    Run(0.92f, 0.01f);  // up to 2.91 s: calls at 2.0, 2.3, 2.6, 2.9
    ASSERT_EQ(runner->callTimes.size(), 4u);
    // A call comes in the first frame at or after its due time, so it may be one 0.01 s frame
    // late; 0.011 leaves a little for rounding.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(runner->callTimes[i], 2.0 + 0.3 * static_cast<double>(i), 0.011);
    runner->CancelInvoke("tick");
    // Without the cancel, this second would bring calls at 3.2, 3.5 and 3.8 s.
    Run(1, 0.01f);
    EXPECT_EQ(runner->callTimes.size(), 4u);
    EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(SequenceTest, InvokeFollowsScaledTimeAndEndsWithItsOwner) {
    int calls = 0;
    runner->Invoke([&calls] { ++calls; }, 1.0f);
    Time::timeScale = 0;
    Run(2);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1;
    Run(1.05f);
    EXPECT_EQ(calls, 1);
    runner->Invoke([&calls] { ++calls; }, 0.5f);
    Destroy(runner->gameObject());
    Run(1);
    EXPECT_EQ(calls, 1);
}
