#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) e.Frame(dt);
    }
    void Seconds(float s, float dt = 1 / 60.f) { Frames(static_cast<int>(std::lround(s / dt)), dt); }
    static Transform* Make(const char* name = "obj") { return GameObject::Create(name)->transform(); }

    Engine e;
};

TEST_F(TweenTest, LastsExactlyItsDurationAndLandsExactlyOnTarget) {
    // Frame times that do not add up exactly in float arithmetic must still end on the right frame.
    for (float dt : {1 / 60.f, 1 / 30.f, 0.02f, 0.1f, 0.2f}) {
        SCOPED_TRACE(dt);
        Transform* t = Make();
        t->localPosition = {0.1f, 0.2f, 0};
        int completed = 0;
        Tween tw = Tween::LocalMove(t, {3.7f, -2.9f, 1.3f}, 1.2f).OnComplete([&] { ++completed; });
        int frames = static_cast<int>(std::lround(1.2f / dt));
        Frames(frames - 1, dt);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_NE(t->localPosition, Vector3(3.7f, -2.9f, 1.3f));
        Frames(1, dt);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(t->localPosition, Vector3(3.7f, -2.9f, 1.3f));  // exactly, not within a tolerance
        EXPECT_EQ(completed, 1);
        Frames(5, dt);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAndFollowsItsEase) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tween::LocalMoveX(a, 10, 1);
    Tween::LocalMoveX(b, 10, 1).SetEase(Ease::InQuad);
    a->localPosition.x = 4;  // moved after the tween was made, before it first ran
    Seconds(0.5f);
    EXPECT_NEAR(a->localPosition.x, 7, 1e-3f);           // halfway from 4, linear by default
    EXPECT_NEAR(b->localPosition.x, 10 * 0.25f, 1e-3f);  // InQuad at the middle: a quarter
    Seconds(0.5f);
    EXPECT_EQ(a->localPosition.x, 10);
    EXPECT_EQ(b->localPosition.x, 10);
}

TEST_F(TweenTest, YoyoLoopsTurnTheRightNumberOfTimesAndEndWhereTheyShould) {
    struct Case {
        int loops;
        float end;
        int turns;
    };
    for (Case c : {Case{2, 0, 1}, Case{3, 10, 2}, Case{4, 0, 3}}) {
        SCOPED_TRACE(c.loops);
        Transform* t = Make();
        int completed = 0;
        Tween tw = Tween::LocalMoveX(t, 10, 0.5f).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] { ++completed; });
        std::vector<float> xs{0};
        for (int i = 0; i < 30 * c.loops + 30; ++i) {
            e.Frame(1 / 60.f);
            xs.push_back(t->localPosition.x);
        }
        int turns = 0;
        for (size_t i = 2; i < xs.size(); ++i)
            if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns;
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(t->localPosition.x, c.end);
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 10, 1e-4f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_NEAR(xs[15], 5, 1e-3f);                // a quarter of the first there-and-back
        EXPECT_NEAR(xs[45], 5, 1e-3f);                // on the way back
        EXPECT_NEAR(xs[30 * c.loops - 1], c.end == 0 ? 1 / 3.f : 10 - 1 / 3.f, 1e-3f);  // one frame before the end
    }
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartEachRound) {
    Transform* t = Make();
    int completed = 0;
    Tween::LocalMoveX(t, 10, 0.5f).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completed; });
    std::vector<float> xs;
    for (int i = 0; i < 100; ++i) {
        e.Frame(1 / 60.f);
        xs.push_back(t->localPosition.x);
    }
    int jumpsBack = 0;
    for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i] < xs[i - 1]) ++jumpsBack;
    EXPECT_EQ(jumpsBack, 2);
    EXPECT_NEAR(xs[44], 5, 1e-3f);  // 0.75 s: halfway through the second round
    EXPECT_EQ(t->localPosition.x, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndNeverComplete) {
    Transform* t = Make();
    int completed = 0;
    Tween tw = Tween::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Seconds(100.25f, 0.25f);  // 100.25 s: halfway through round 200 (an outward one)
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NEAR(t->localScale.x, 1.1f, 1e-4f);
    tw.Kill();
    Frames(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_NEAR(t->localScale.x, 1.1f, 1e-4f);  // left where it stood
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadAfterIt) {
    Transform* t = Make();
    int completed = 0;
    Tween tw = Tween::LocalMoveY(t, 10, 1).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Seconds(0.25f);
    t->localPosition.y = 2;  // still waiting: the tween will start from here
    Seconds(0.25f);
    EXPECT_NEAR(t->localPosition.y, 2, 1e-4f);  // the delay has just run out
    EXPECT_TRUE(tw.IsActive());
    Seconds(0.5f);
    EXPECT_NEAR(t->localPosition.y, 6, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition.y, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensWhileRealTimeOnesRun) {
    Transform* game = Make("game");
    Transform* menu = Make("menu");
    bool menuDone = false;
    Tween scaled = Tween::LocalMoveX(game, 10, 1);
    Tween unscaled = Tween::LocalMoveX(menu, 10, 1).SetUpdate(true).OnComplete([&] { menuDone = true; });
    Seconds(0.5f);
    Time::timeScale = 0;
    Seconds(2);
    EXPECT_NEAR(game->localPosition.x, 5, 1e-3f);  // paused halfway
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(menu->localPosition.x, 10);
    EXPECT_TRUE(menuDone);
    EXPECT_FALSE(unscaled.IsActive());
    Time::timeScale = 2;  // and a faster game clock runs it faster
    Seconds(0.25f);
    EXPECT_EQ(game->localPosition.x, 10);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenTest, DiesQuietlyWithItsTarget) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* owner = GameObject::Create("owner");
    int completed = 0, setterCalls = 0;
    float* counter = new float(0);  // stands for state that goes away with the owner
    Tween move = Tween::Move(go->transform(), {5, 5, 0}, 1).OnComplete([&] { ++completed; });
    Tween count = Tween::To(0.f, 100.f, [&setterCalls, counter](float v) { ++setterCalls; *counter = v; }, 1, owner)
                      .OnComplete([&] { ++completed; });
    Seconds(0.5f);
    Destroy(go);
    Destroy(owner);
    Frames(1);  // destroyed at the end of this frame
    delete counter;
    int callsBefore = setterCalls;
    Seconds(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(count.IsActive());
    EXPECT_EQ(setterCalls, callsBefore);  // never touched after its owner went
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(e.System<TweenManager>().activeCount(), 0u);
    // Handles of dead tweens are safe to use.
    move.SetEase(Ease::OutBack).SetLoops(3).Kill(true);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    struct Case {
        int loops;
        LoopType type;
        float delay;
        int framesBeforeKill;
        float expectedEnd;
    };
    const Case cases[] = {
        {1, LoopType::Restart, 0, 20, 10},
        {1, LoopType::Restart, 0, 0, 10},     // killed before it ever ran
        {1, LoopType::Restart, 2, 30, 10},    // killed while still waiting out its delay
        {2, LoopType::Yoyo, 0, 20, 2},        // an even yoyo ends where it started
        {-1, LoopType::Yoyo, 0, 45, 10},      // an endless one ends on its target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeKill);
        Transform* t = Make();
        t->localPosition.x = 2;
        int completed = 0;
        Tween tw = Tween::LocalMoveX(t, 10, 1).SetLoops(c.loops, c.type).SetDelay(c.delay).OnComplete([&] { ++completed; });
        Frames(c.framesBeforeKill);
        tw.Kill(true);
        EXPECT_EQ(t->localPosition.x, c.expectedEnd);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tw.IsActive());
        tw.Kill(true);
        Frames(2);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(t->localPosition.x, c.expectedEnd);
    }
}

TEST_F(TweenTest, KillByTargetTakesEveryTweenOfThatObject) {
    GameObject* a = GameObject::Create("a");
    Transform* b = Make("b");
    Tween ma = Tween::LocalMoveX(a->transform(), 5, 1);
    Tween sa = Tween::Scale(a->transform(), 2, 1);
    Tween fa = Tween::To(0.f, 1.f, [](float) {}, 1, a);  // owned by the object itself
    Tween mb = Tween::LocalMoveX(b, 5, 1);
    Seconds(0.5f);
    EXPECT_EQ(Tween::Kill(a), 3);  // the object and its transform
    EXPECT_FALSE(ma.IsActive() || sa.IsActive() || fa.IsActive());
    EXPECT_TRUE(mb.IsActive());
    EXPECT_EQ(Tween::Kill(b, true), 1);
    EXPECT_EQ(b->localPosition.x, 5);
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(TweenTest, RotationIsTakenLiterallySoAFullTurnTurns) {
    Transform* wheel = Make("wheel");
    Tween::LocalRotate(wheel, 360, 1);
    Seconds(0.5f);
    EXPECT_NEAR(wheel->localEulerAngles.z, 180, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(wheel->localEulerAngles.z, 360);

    // World rotation under a turned parent: the world angle goes 0 → 450 (one and a quarter turns).
    Transform* parent = Make("parent");
    parent->localEulerAngles.z = 90;
    Transform* child = GameObject::Create("child", parent)->transform();
    child->localEulerAngles.z = -90;
    Tween::Rotate(child, 450, 1);
    Seconds(0.5f);
    EXPECT_NEAR(child->localEulerAngles.z, 225 - 90, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(child->localEulerAngles.z, 360, 1e-3f);
    EXPECT_NEAR(child->rotationZ(), 90, 1e-3f);

    // Relative: a further half turn from wherever it stands.
    Tween::LocalRotate(wheel, Vector3(0, 0, -180), 1).SetRelative();
    Seconds(1);
    EXPECT_EQ(wheel->localEulerAngles.z, 180);
}

TEST_F(TweenTest, UserInterfaceObjectsMoveByAnchoredPosition) {
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* panel = GameObject::CreateUI("panel", canvas->transform());
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchor({0.5f, 1}, {200, 100}, {0, -100});  // top centre, 100 units down
    Tween::LocalMove(rt, {40, -300, 0}, 1);
    Seconds(0.5f);
    EXPECT_NEAR(rt->anchoredPosition.x, 20, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, -200, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(rt->anchoredPosition, Vector2(40, -300));
    EXPECT_EQ(rt->localPosition, Vector3());  // unused by UI objects: never written

    // A world (canvas-space) move lands the pivot on that canvas point.
    Tween::Move(rt, {100, 200, 0}, 1);
    Seconds(1);
    EXPECT_NEAR(rt->position().x, 100, 1e-3f);
    EXPECT_NEAR(rt->position().y, 200, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 100 - 360, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 200 - 1280, 1e-3f);
}

TEST_F(TweenTest, AnyValueCurvesColoursAndChaining) {
    // A counter from a fixed start, eased by a curve that overshoots and settles.
    int shown = -1;
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    Tween::To(0.f, 500.f, [&](float v) { shown = static_cast<int>(std::lround(v)); }, 2).SetEase(curve);
    Seconds(1);
    EXPECT_EQ(shown, 600);  // the curve's peak of 1.2 at the middle
    Seconds(1);
    EXPECT_EQ(shown, 500);

    // Getter and setter: the start is read at the first update.
    float fill = 0.25f;
    Tween::To([&] { return fill; }, [&](float v) { fill = v; }, 1.f, 1);
    Seconds(0.5f);
    EXPECT_NEAR(fill, 0.625f, 1e-4f);

    // Colour and alpha on anything with a `color` field.
    struct Tint : Component {
        Color color = Color::white();
    };
    auto* faded = GameObject::Create("faded")->AddComponent<Tint>();
    auto* reddened = GameObject::Create("reddened")->AddComponent<Tint>();
    Tween::Fade(faded, 0, 1);
    Tween::ColorTo(reddened, Color(1, 0, 0, 0.5f), 1);
    Seconds(0.5f);
    EXPECT_NEAR(faded->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(faded->color.g, 1);  // only the alpha moves
    EXPECT_NEAR(reddened->color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(reddened->color.a, 0.75f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(faded->color, Color(1, 1, 1, 0));
    EXPECT_EQ(reddened->color, Color(1, 0, 0, 0.5f));

    // OnComplete may start the next tween; it runs from the next frame, so the chain is seamless.
    Transform* t = Make();
    Tween::LocalMoveX(t, 1, 0.5f).OnComplete([t] { Tween::LocalMoveX(t, 0, 0.5f); });
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition.x, 1);
    Seconds(0.25f);
    EXPECT_NEAR(t->localPosition.x, 0.5f, 1e-4f);
    Seconds(0.25f);
    EXPECT_EQ(t->localPosition.x, 0);
}

TEST_F(TweenTest, BadInputEndsTheTweenNotTheGame) {
    // No target, a zero or broken duration, and a setter that throws.
    EXPECT_FALSE(Tween::Move(nullptr, {1, 1, 0}, 1).IsActive());
    EXPECT_TRUE(LogBuffer::Contains("Tween::Move called without a target"));

    Transform* t = Make();
    int completed = 0;
    Tween::LocalMoveX(t, 3, 0).OnComplete([&] { ++completed; });
    Tween::LocalMoveY(t, 4, NAN);
    Frames(1);
    EXPECT_EQ(t->localPosition, Vector3(3, 4, 0));
    EXPECT_EQ(completed, 1);

    int calls = 0;
    Tween bad = Tween::To(0.f, 1.f, [&](float) { if (++calls == 3) throw std::runtime_error("boom"); }, 1);
    EXPECT_NO_THROW(Seconds(1));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(LogBuffer::Contains("stopped by an error: boom"));
}

}  // namespace
