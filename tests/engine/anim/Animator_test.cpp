/*
 * Plays motions on a plain object and checks two things: which state the animator is in, and
 * whether the transform is back at its rest pose. The fixture builds one engine, object and
 * animator per test, and notes the rest pose before the animator is added. Tests set triggers,
 * bools or numbers first and then step the engine, since the animator acts on parameters during a
 * frame. Later cases cover time scaling, game code changing the rest pose mid-motion, canvas
 * objects, and a state graph built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

struct Pose {
    Vector3 position, euler, scale;
    // Memberwise comparison with no tolerance added here, so "back at rest" means equal values,
    // not nearly equal ones.
    bool operator==(const Pose&) const = default;
};
// Reads local values only. A canvas object's anchoredPosition is not part of a Pose, so the user
// interface test checks that separately.
Pose PoseOf(const Transform* t) { return {t->localPosition, t->localEulerAngles, t->localScale}; }

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
        go = GameObject::Create("cannon");
        go->transform()->localPosition = {1, 2, 0.5f};
        go->transform()->localEulerAngles = {0, 0, 30};
        go->transform()->localScale = {2, 2, 1};
        // Taken before the animator exists, so no motion can have touched it.
        rest = PoseOf(go->transform());
        anim = go->AddComponent<Animator>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1 / 60.f);
    }
    // Rounds to whole frames, because a product such as 0.05f * 60 may land just under 3 and a
    // plain cast would then drop a frame. 0.25 s gives 15 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    Pose pose() const { return PoseOf(go->transform()); }

    Engine e;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    Pose rest;
};

TEST_F(AnimatorTest, ATriggerPlaysItsMotionOnceAndIsUsedUp) {
    anim->PlayOnTrigger("Fire", "recoil");
    // With no trigger set, the animator must stay idle and leave the transform alone.
    Frames(2);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(pose(), rest);

    anim->SetTrigger("Fire");
    anim->SetTrigger("Fire");  // a trigger is a flag: twice before it is used is still one shot
    EXPECT_TRUE(anim->GetTrigger("Fire"));
    // Six frames are 0.1 s, still inside the recoil. The 15 frames that follow bring the total to
    // 0.35 s, by which time it must have ended.
    Frames(6);
    EXPECT_EQ(anim->currentState(), "recoil");
    EXPECT_FALSE(anim->GetTrigger("Fire"));
    EXPECT_NE(pose(), rest);
    Seconds(0.25f);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(pose(), rest);
    Seconds(1);
    EXPECT_EQ(anim->currentState(), "idle");  // never replays by itself

    // A trigger reset before the animator saw it plays nothing.
    anim->SetTrigger("Fire");
    anim->ResetTrigger("Fire");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "idle");

    // Fired again mid-recoil, it starts over (rapid fire kicks every shot).
    anim->SetTrigger("Fire");
    Seconds(0.1f);
    float before = anim->stateTime();
    anim->SetTrigger("Fire");
    // Without a restart stateTime would grow by 1/60 s here. A smaller value than before shows
    // that the state began again.
    Frames(1);
    EXPECT_EQ(anim->currentState(), "recoil");
    EXPECT_LT(anim->stateTime(), before);
}

TEST_F(AnimatorTest, RecoilKicksAgainstTheWayTheObjectFaces) {
    go->transform()->localEulerAngles.z = 90;  // facing left (its up is -x), so it kicks to +x
    anim->PlayOnTrigger("Shoot", "recoil");
    anim->SetTrigger("Shoot");
    Seconds(0.05f);  // at the far end of the kick
    Vector3 p = go->transform()->localPosition;
    // The rest position is x = 1, y = 2, so this asks for a kick of more than 0.1 along x. The
    // small tolerance on y leaves room for rounding when the kick is turned by 90 degrees.
    EXPECT_GT(p.x, 1.1f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
}

TEST_F(AnimatorTest, EveryMotionPutsTheRestPoseBackExactly) {
    struct Case {
        const char* motion;
        bool loops;
    };
    const Case cases[] = {{"recoil", false}, {"squash", false}, {"shake", false}, {"pop-in", false},
                          {"pulse", true},   {"bob", true},     {"spin", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        const Motion* m = MotionLibrary::Find(c.motion);
        // Has to be an ASSERT, since m is dereferenced on the next lines.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->loop, c.loops);
        // A new object for each motion, so nothing left by one case can hide or cause a failure in
        // the next. The uneven angles and scale make a reset to default values show up.
        GameObject* obj = GameObject::Create(c.motion);
        obj->transform()->localPosition = {1, 2, 0.5f};
        obj->transform()->localEulerAngles = {10, 0, 30};
        obj->transform()->localScale = {2, 3, 1};
        Pose before = PoseOf(obj->transform());
        auto* a = obj->AddComponent<Animator>();
        if (c.loops) {
            a->PlayWhileBool("On", c.motion);
            a->SetBool("On", true);
        } else {
            a->PlayOnTrigger("Go", c.motion);
            a->SetTrigger("Go");
        }
        // Partway through the motion, where the pose has to differ from rest. Otherwise the later
        // check for an unchanged pose would prove nothing.
        Seconds(m->duration * 0.4f);
        EXPECT_EQ(a->currentState(), c.motion);
        EXPECT_NE(PoseOf(obj->transform()), before);
        if (c.loops) {
            Seconds(m->duration * 3);  // several cycles
            a->SetBool("On", false);
            Frames(1);
        } else {
            // Seconds() rounds this wait and the earlier one separately, and each can lose up to
            // half a frame. The extra frame makes up for both, so the motion's full duration has
            // passed.
            Seconds(m->duration * 0.6f + 1 / 60.f);
        }
        EXPECT_EQ(a->currentState(), "idle");
        EXPECT_EQ(PoseOf(obj->transform()), before);
    }
}

TEST_F(AnimatorTest, SpeedZeroAndTimeScaleZeroFreezeAndSpeedScalesTime) {
    anim->PlayWhileBool("super", "pulse");
    anim->SetBool("super", true);
    Seconds(0.2f);
    anim->speed = 0;
    Pose frozen = pose();
    float t = anim->stateTime();
    Seconds(1);
    EXPECT_EQ(pose(), frozen);
    // Compared exactly: at speed 0 nothing at all may be added to the state's time.
    EXPECT_EQ(anim->stateTime(), t);
    EXPECT_NE(frozen, rest);

    anim->speed = 2;
    Seconds(0.5f);
    // Half a second at speed 2 adds 1.0. That runs past the end of a pulse, which is at its
    // halfway point after 0.4 s, so stateTime keeps counting over loops instead of wrapping.
    EXPECT_NEAR(anim->stateTime(), t + 1.0f, 1e-4f);

    anim->speed = 1;
    Time::timeScale = 0;  // a paused game stops its animators too
    // Read again, because the run at speed 2 moved the time on.
    t = anim->stateTime();
    Seconds(1);
    EXPECT_EQ(anim->stateTime(), t);
    // timeScale is shared, not the animator's own, so the steps below would stand still without
    // this.
    Time::timeScale = 1;

    // A state may take its rate from a float parameter too (the scenery's "Speed").
    AnimatorState s;
    s.name = "spin";
    s.motion = "spin";
    s.speedParameter = "Speed";
    anim->AddState(s);
    anim->SetFloat("Speed", 0.25f);
    // Play enters the state directly, with no transition. "super" is still true, yet the spin is
    // kept and its time starts from zero.
    anim->Play("spin");
    Seconds(1);
    // One second at a rate of 0.25 gives 0.25 of state time, in which the spin turns 90 degrees.
    EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(go->transform()->localEulerAngles.z, 30 + 90, 1e-3f);  // a quarter turn on the rest angle
}

// Reads the pose game code sees in Update, and changes the rest scale once.
class Probe : public Behaviour {
public:
    std::vector<Vector3> seen;
    int frame = 0;
    void Update() override {
        seen.push_back(transform()->localScale);
        // The old scale is stored before the change, so entries 0 to 9 hold 2 and entry 10 is the
        // first to hold 2 * 1.5 = 3.
        if (++frame == 10) {
            transform()->localScale.x *= 1.5f;
            transform()->localScale.y *= 1.5f;
        }
    }
};

TEST_F(AnimatorTest, GameCodeSeesAndSetsTheRestPose) {
    auto* probe = go->AddComponent<Probe>();
    anim->PlayWhileBool("super", "pulse");
    anim->SetBool("super", true);
    Seconds(0.4f);  // halfway through a pulse: drawn bigger than rest
    EXPECT_GT(go->transform()->localScale.x, 2.1f);
    // About 24 frames were recorded while the pulse was running. None may show the pulsed scale:
    // Update has to find the rest pose, including the game's own change from frame 10 on.
    for (size_t i = 0; i < probe->seen.size(); ++i) {
        float expected = i < 10 ? 2.f : 3.f;
        EXPECT_EQ(probe->seen[i], Vector3(expected, expected, 1)) << "frame " << i;
    }
    anim->SetBool("super", false);
    Frames(1);
    EXPECT_EQ(go->transform()->localScale, Vector3(3, 3, 1));  // the game's change is kept, the pulse is gone

    // Disabling the animator mid-motion puts the rest pose back at once.
    anim->SetBool("super", true);
    Seconds(0.4f);
    anim->SetEnabled(false);
    // Checked with no frame in between, so the pose must be restored inside SetEnabled itself.
    EXPECT_EQ(go->transform()->localScale, Vector3(3, 3, 1));
    Seconds(0.2f);
    EXPECT_EQ(go->transform()->localScale, Vector3(3, 3, 1));
}

TEST_F(AnimatorTest, UserInterfaceMotionsMoveAnchoredPositionInCanvasUnits) {
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* badge = GameObject::CreateUI("badge", canvas->transform());
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    auto* rt = static_cast<RectTransform*>(badge->transform());
    rt->anchoredPosition = {50, 60};
    auto* a = badge->AddComponent<Animator>();
    a->PlayWhileBool("on", "bob");
    a->SetBool("on", true);
    Seconds(0.4f);  // a quarter of a bob: the top of it
    // The bob rises 0.1 world units, which is converted to canvas units and added to the resting
    // 60.
    EXPECT_NEAR(rt->anchoredPosition.y, 60 + 0.1f * Animator::kCanvasUnitsPerWorldUnit, 1e-3f);
    // The motion goes to anchoredPosition alone; localPosition stays at zero.
    EXPECT_EQ(rt->localPosition, Vector3());
    a->SetBool("on", false);
    Frames(1);
    EXPECT_EQ(rt->anchoredPosition, Vector2(50, 60));
}

TEST_F(AnimatorTest, TransitionsFollowBoolFloatAndIntParameters) {
    AnimatorState idle;
    idle.name = "idle";
    AnimatorState fast;
    fast.name = "fast";
    fast.motion = "spin";
    AnimatorState mega;
    mega.name = "mega";
    mega.motion = "pulse";
    anim->AddState(idle);
    anim->AddState(fast);
    anim->AddState(mega);
    // Builds a transition with a single condition. "*" as the source stands for any state.
    auto way = [](std::string from, std::string to, AnimatorCondition c) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions.push_back(std::move(c));
        return t;
    };
    anim->AddTransition(way("*", "mega", AnimatorCondition::Equals("Level", 3)));
    anim->AddTransition(way("idle", "fast", AnimatorCondition::Greater("Speed", 1)));
    anim->AddTransition(way("fast", "idle", AnimatorCondition::Less("Speed", 1)));
    anim->AddTransition(way("mega", "idle", AnimatorCondition::NotEqual("Level", 3)));

    // Steps run in order on one animator, so each expected state depends on the one before it.
    struct Step {
        float speed;
        int level;
        const char* state;
    };
    const Step steps[] = {{0, 0, "idle"}, {2, 0, "fast"}, {1, 0, "fast"},  // exactly 1 is neither above nor below
                          {0.5f, 0, "idle"}, {5, 3, "mega"}, {5, 4, "idle"}, {5, 4, "fast"}};
    // At {5, 3} both idle's way to fast and the "*" way to mega are open, and mega is expected. At
    // {5, 4} mega first falls back to idle, and the repeated step then reaches fast, because a
    // frame takes one transition.
    for (const Step& s : steps) {
        anim->SetFloat("Speed", s.speed);
        anim->SetInteger("Level", s.level);
        Frames(1);  // one transition a frame
        EXPECT_EQ(anim->currentState(), s.state) << "speed " << s.speed << " level " << s.level;
    }
    EXPECT_EQ(anim->GetInteger("Level"), 4);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 5);
    // Reading a parameter that was never set gives false or 0.
    EXPECT_FALSE(anim->GetBool("never set"));
    EXPECT_EQ(anim->GetFloat("never set"), 0);

    // An unknown name is logged and the current state is kept.
    anim->Play("no such state");
    EXPECT_TRUE(LogBuffer::Contains("no state \"no such state\""));
    EXPECT_EQ(anim->currentState(), "fast");
}

}  // namespace
