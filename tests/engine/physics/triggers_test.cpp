// Trigger enters: one per meeting, none while the pair still overlaps, a new one after they part;
// delivered after the step to every behaviour on both sides; safe to destroy or move things inside.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

class Triggers : public ::testing::Test {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_F(Triggers, OneEnterPerMeetingAndAnotherAfterParting) {
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {-3, 0}, 0.1f, true, &rb);
    rb->isKinematic = true;
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.3f, false);  // static, solid
    auto* bladeLog = blade->AddComponent<TriggerLog>();
    auto* fruitLog = fruit->AddComponent<TriggerLog>();
    auto moveTo = [&](float x) {
        blade->transform()->localPosition = {x, 0, 0};
        e.Frame(kStep);
    };
    moveTo(-2);
    EXPECT_EQ(bladeLog->count(), 0);
    moveTo(-0.1f);  // in
    EXPECT_EQ(bladeLog->count(), 1);
    EXPECT_EQ(fruitLog->count(), 1);
    for (float x : {0.f, 0.1f, 0.2f, 0.f}) moveTo(x);  // still overlapping
    EXPECT_EQ(bladeLog->count(), 1);
    moveTo(1);  // out
    moveTo(0.1f);  // back in
    EXPECT_EQ(bladeLog->count(), 2);
    EXPECT_EQ(fruitLog->count(), 2);
    EXPECT_EQ(bladeLog->enters, (std::vector<std::string>{"fruit", "fruit"}));
    EXPECT_EQ(fruitLog->enters, (std::vector<std::string>{"blade", "blade"}));
}

TEST_F(Triggers, EveryBehaviourOnBothSidesHearsIt) {
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {0, 0}, 0.1f, true, &rb);
    auto* a = blade->AddComponent<TriggerLog>();
    auto* b = blade->AddComponent<TriggerLog>();
    auto* off = blade->AddComponent<TriggerLog>();
    off->SetEnabled(false);
    // The collider sits on a child; the rigid body's own object hears it too.
    GameObject* fruit = GameObject::Create("fruit");
    auto* fruitLog = fruit->AddComponent<TriggerLog>();
    fruit->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* skin = Sphere("skin", {0, 0}, 0.3f, false);
    skin->transform()->SetParent(fruit->transform(), false);
    auto* skinLog = skin->AddComponent<TriggerLog>();
    e.Frame(kStep);
    EXPECT_EQ(a->count(), 1);
    EXPECT_EQ(b->count(), 1);
    EXPECT_EQ(off->count(), 0) << "a disabled behaviour is not called";
    EXPECT_EQ(skinLog->enters, std::vector<std::string>{"blade"});
    EXPECT_EQ(fruitLog->enters, std::vector<std::string>{"blade"});
    EXPECT_EQ(a->enters, std::vector<std::string>{"skin"}) << "the other side is the collider's object";
}

TEST_F(Triggers, NeedNoDynamicBodyAndNothingBetweenStillOrSolidPairs) {
    // Box2D needs a dynamic body for a contact; our triggers work for kinematic ones too, but two
    // still colliders, or two solid ones, never report.
    Rigidbody* rb = nullptr;
    GameObject* k = Sphere("kinematic", {0, 0}, 0.3f, true, &rb);
    rb->isKinematic = true;
    GameObject* still = Sphere("still", {0.2f, 0}, 0.3f, false);
    GameObject* stillTrigger = Sphere("stillTrigger", {5, 0}, 0.3f, true);
    GameObject* stillToo = Sphere("stillToo", {5.2f, 0}, 0.3f, false);
    Rigidbody* s1 = nullptr;
    Rigidbody* s2 = nullptr;
    GameObject* solidA = Sphere("solidA", {10, 0}, 0.3f, false, &s1);
    GameObject* solidB = Sphere("solidB", {10.2f, 0}, 0.3f, false, &s2);
    std::vector<TriggerLog*> logs;
    for (GameObject* go : {k, still, stillTrigger, stillToo, solidA, solidB}) logs.push_back(go->AddComponent<TriggerLog>());
    Frames(e, 3);
    EXPECT_EQ(logs[0]->count(), 1);
    EXPECT_EQ(logs[1]->count(), 1);
    EXPECT_EQ(logs[2]->count() + logs[3]->count(), 0);
    EXPECT_EQ(logs[4]->count() + logs[5]->count(), 0);
}

TEST_F(Triggers, AreDeliveredAfterTheStepWithTransformsAlreadyWritten) {
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {-1, 0}, 0.1f, true, &rb);
    rb->velocity = {40, 0, 0};  // 0.8 per step: ends the first step at -0.2, inside the fruit
    Sphere("fruit", {0, 0}, 0.3f, false);
    auto* log = blade->AddComponent<TriggerLog>();
    float seenX = 0;
    uint64_t seenStep = 0;
    log->onEnter = [&](TriggerLog&, GameObject&) {
        seenX = blade->transform()->position().x;
        seenStep = Physics3D::Get().world().stepCount();
    };
    e.Frame(kStep);
    ASSERT_EQ(log->count(), 1);
    EXPECT_EQ(seenStep, 1u) << "after the first step, not at the next";
    EXPECT_NEAR(seenX, -0.2f, 1e-5f);
}

TEST_F(Triggers, ACallbackThatMovesThingsDoesNotDisturbTheStep) {
    // Two blades reach two fruits in the same step. The first callback throws the second fruit
    // far away; the second meeting still counts (it happened), and the step's results stand.
    Rigidbody* r1 = nullptr;
    Rigidbody* r2 = nullptr;
    GameObject* b1 = Sphere("b1", {-0.5f, 0}, 0.1f, true, &r1);
    GameObject* b2 = Sphere("b2", {-0.5f, 5}, 0.1f, true, &r2);
    r1->velocity = r2->velocity = {25, 0, 0};  // 0.5 per step: both end inside their fruit
    GameObject* f1 = Sphere("f1", {0, 0}, 0.3f, false);
    GameObject* f2 = Sphere("f2", {0, 5}, 0.3f, false);
    auto* l1 = f1->AddComponent<TriggerLog>();
    auto* l2 = f2->AddComponent<TriggerLog>();
    l1->onEnter = [&](TriggerLog&, GameObject&) {
        f2->transform()->localPosition = {50, 50, 0};
        b1->transform()->localPosition = {-20, 0, 0};
    };
    e.Frame(kStep);
    EXPECT_EQ(l1->count(), 1);
    EXPECT_EQ(l2->count(), 1);
    EXPECT_NEAR(b2->transform()->position().x, 0.f, 1e-5f);
    e.Frame(kStep);
    // The moves took effect from the next step on: b1 was placed where the callback put it.
    EXPECT_NEAR(b1->transform()->position().x, -20 + 0.5f, 1e-4f);
    EXPECT_EQ(Physics3D::OverlapPoint({50, 50}), f2->GetComponent<Collider>());
    EXPECT_EQ(l2->count(), 1);
}

namespace {

enum class Undo { DestroyFruitObject, DestroyFruitCollider, DestroyFruitBody, DeactivateFruit, DisableFruitCollider,
                  DestroyBlade };

struct UndoCase {
    const char* name;
    Undo what;
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class TriggersUndone : public ::testing::TestWithParam<UndoCase> {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_P(TriggersUndone, InsideTheCallbackIsSafeAndEndsLaterMeetings) {
    // Blade A (made first, so it hears first) and blade B meet the same fruit in one step. A's
    // first behaviour undoes the fruit (or itself). The meeting under way is still heard by both
    // sides (as a blade that destroys a fruit must still let the fruit make its cut effect), but
    // the undone side meets nothing more.
    Rigidbody* ra = nullptr;
    Rigidbody* rb = nullptr;
    GameObject* bladeA = Sphere("bladeA", {-0.15f, 0.1f}, 0.1f, true, &ra);
    GameObject* bladeB = Sphere("bladeB", {0.15f, -0.1f}, 0.1f, true, &rb);
    Rigidbody* rf = nullptr;
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.3f, false, &rf);
    rf->isKinematic = true;
    // Counted outside the behaviours: some of them are destroyed by the time we look.
    int a1 = 0, a2 = 0, bCount = 0, f2 = 0;
    std::vector<std::string> fruitHeard;
    Undo what = GetParam().what;
    bladeA->AddComponent<TriggerLog>()->onEnter = [&, what](TriggerLog&, GameObject& other) {
        ++a1;
        switch (what) {
            case Undo::DestroyFruitObject: Destroy(&other); break;
            case Undo::DestroyFruitCollider: Destroy(other.GetComponent<Collider>()); break;
            case Undo::DestroyFruitBody: Destroy(other.GetComponent<Rigidbody>()); break;
            case Undo::DeactivateFruit: other.SetActive(false); break;
            case Undo::DisableFruitCollider: other.GetComponent<Collider>()->enabled = false; break;
            case Undo::DestroyBlade: Destroy(bladeA); break;
        }
    };
    bladeA->AddComponent<TriggerLog>()->onEnter = [&](TriggerLog&, GameObject&) { ++a2; };
    bladeB->AddComponent<TriggerLog>()->onEnter = [&](TriggerLog&, GameObject&) { ++bCount; };
    fruit->AddComponent<TriggerLog>()->onEnter = [&](TriggerLog&, GameObject& other) { fruitHeard.push_back(other.name); };
    fruit->AddComponent<TriggerLog>()->onEnter = [&](TriggerLog&, GameObject&) { ++f2; };
    ObjectId fruitId = fruit->id(), bladeId = bladeA->id();
    e.Frame(kStep);

    EXPECT_EQ(a1, 1);
    EXPECT_EQ(a2, 1) << "the rest of blade A hears the meeting under way";
    if (what == Undo::DestroyBlade) {
        EXPECT_EQ(fruitHeard, (std::vector<std::string>{"bladeA", "bladeB"}));
        EXPECT_EQ(f2, 2);
        EXPECT_EQ(bCount, 1);
        EXPECT_EQ(Object::Find(bladeId), nullptr);
    } else {
        EXPECT_EQ(bCount, 0) << "the undone fruit is not reported to the other blade in the same step";
        if (what == Undo::DeactivateFruit) {
            EXPECT_TRUE(fruitHeard.empty()) << "an inactive object's behaviours hear nothing";
        } else {
            EXPECT_EQ(fruitHeard, std::vector<std::string>{"bladeA"}) << "the fruit hears the cut that undid it";
            EXPECT_EQ(f2, 1);
        }
        if (what == Undo::DestroyFruitObject) {
            EXPECT_EQ(Object::Find(fruitId), nullptr);
        }
    }
    // The world carries on, and no late enter turns up for what was undone.
    Frames(e, 3);
    EXPECT_EQ(a1, 1);
    EXPECT_EQ(bCount, what == Undo::DestroyBlade ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggersUndone,
                         ::testing::Values(UndoCase{"destroyFruitObject", Undo::DestroyFruitObject},
                                           UndoCase{"destroyFruitCollider", Undo::DestroyFruitCollider},
                                           UndoCase{"destroyFruitBody", Undo::DestroyFruitBody},
                                           UndoCase{"deactivateFruit", Undo::DeactivateFruit},
                                           UndoCase{"disableFruitCollider", Undo::DisableFruitCollider},
                                           UndoCase{"destroyBlade", Undo::DestroyBlade}));

TEST_F(Triggers, DestroyedPairsLeaveTheWorldAndReappearingOnesEnterAgain) {
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {0, 0}, 0.1f, true, &rb);
    rb->isKinematic = true;
    auto* log = blade->AddComponent<TriggerLog>();
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.3f, false);
    e.Frame(kStep);
    EXPECT_EQ(log->count(), 1);
    EXPECT_EQ(Physics3D::Get().world().liveBodyCount(), 2);
    Destroy(fruit);
    e.Frame(kStep);
    EXPECT_EQ(Physics3D::Get().world().liveBodyCount(), 1);
    Sphere("fruit2", {0, 0}, 0.3f, false);
    e.Frame(kStep);
    EXPECT_EQ(log->enters, (std::vector<std::string>{"fruit", "fruit2"}));
}

TEST_F(Triggers, PoolingByDeactivationGivesAFreshEnter) {
    Rigidbody* rb = nullptr;
    GameObject* blade = Sphere("blade", {0, 0}, 0.1f, true, &rb);
    rb->isKinematic = true;
    auto* log = blade->AddComponent<TriggerLog>();
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.3f, false);
    e.Frame(kStep);
    fruit->SetActive(false);
    e.Frame(kStep);
    fruit->SetActive(true);
    e.Frame(kStep);
    EXPECT_EQ(log->count(), 2);
}
