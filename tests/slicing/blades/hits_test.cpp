// What a blade's contacts mean: cuts, praise, the coin animation, misses, and the super charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "slicing/BulletEffect.h"
#include "engine/services/Prefs.h"
#include "scenes/gameplay/GameplayParts.h"
#include "tests/slicing/blades/BladeRig.h"

namespace {

using engine::Prefs;
using engine::Vector3;
using test::BladeRig;
namespace layout = scenes::gameplay::layout;

// A column of up to seven fruits straight above the launcher, below the wheel's log.
void Column(BladeRig& rig, float x, int fruits) {
    for (int i = 0; i < fruits; ++i) rig.Fruit({x, -3.f + 0.5f * static_cast<float>(i), 0});
}

TEST(BladeHits, ThreeFruitsGiveOnePraiseOneCoinAnimationAndOnePoint) {
    BladeRig rig;
    Prefs::SetInt("M_SuperWeapon", 1);
    Prefs::SetInt("FruitCount", 10);
    rig.Build([&] { Column(rig, 0, 3); });
    rig.h.Frames(1);  // the controller starts (with no level object it counts no fruits)
    rig.gm->fruitsRemaining = 3;

    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded());

    EXPECT_EQ(rig.FruitCount(), 13);
    EXPECT_EQ(rig.gm->fruitsRemaining, 0);
    EXPECT_EQ(rig.Praises(), 1);
    EXPECT_EQ(rig.Points(), 1);
    EXPECT_TRUE(rig.dots[0]->activeSelf());
    EXPECT_FALSE(rig.dots[1]->activeSelf());
    EXPECT_FALSE(rig.gm->levelOver());
    EXPECT_EQ(engine::GameObject::Find("Fruit"), nullptr) << "every fruit on the path is cut";

    // The praise timer and exactly one coin animation: the coins show 0.8 s after the flight ends.
    EXPECT_EQ(rig.ControllerSequences(), 2u);
    EXPECT_FALSE(rig.coinAnim->activeSelf());
    rig.h.Run(0.9f);
    EXPECT_EQ(rig.ControllerSequences(), 1u);
    EXPECT_TRUE(rig.coinAnim->activeSelf());
    rig.h.Run(0.8f);
    EXPECT_FALSE(rig.coinAnim->activeSelf());
}

TEST(BladeHits, PraiseTierFollowsTheCount) {
    // Fewer than three cuts earn no praise; the tier itself does not pick the message.
    for (int fruits : {1, 2, 3, 4, 5, 6, 7}) {
        BladeRig rig;
        rig.Build([&] { Column(rig, 0, fruits); });
        ASSERT_TRUE(rig.FireOnce());
        ASSERT_TRUE(rig.RunUntilLanded());
        EXPECT_EQ(rig.FruitCount(), fruits);
        EXPECT_EQ(rig.Praises(), fruits >= 3 ? 1 : 0) << fruits << " fruits";
    }
}

struct ChargeCase {
    const char* name;
    std::vector<const char*> flags;  // kind flags set to 1
    int pointsBefore;
    int fruits;                      // on the blade's path (0: a miss)
    int pointsAfter;
    bool levelLost;
};
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.name; }

class BladeCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(BladeCharge, PointsAndOutcome) {
    const ChargeCase& c = GetParam();
    BladeRig rig;
    for (const char* f : c.flags) Prefs::SetInt(f, 1);
    Prefs::SetInt("CurrentSuperPoints", c.pointsBefore);
    rig.Build([&] { Column(rig, 0, c.fruits); });

    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded());
    EXPECT_EQ(rig.Points(), c.pointsAfter);
    EXPECT_EQ(rig.gm->levelOver(), c.levelLost);
    EXPECT_EQ(rig.FruitCount(), c.fruits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BladeCharge,
    ::testing::Values(
        ChargeCase{"M_cut_gains_one", {"M_SuperWeapon"}, 0, 1, 1, false},
        ChargeCase{"M_and_T_gain_two", {"M_SuperWeapon", "T_SuperWeapon"}, 0, 1, 2, false},
        ChargeCase{"hot_gains_one", {"Hot_SuperWeapon"}, 2, 1, 3, false},
        ChargeCase{"cold_gains_one", {"Cold_SuperWeapon"}, 3, 1, 4, false},
        ChargeCase{"gun_has_no_charge", {"G_SuperWeapon"}, 3, 1, 3, false},
        ChargeCase{"no_kind_has_no_charge", {}, 2, 1, 2, false},
        ChargeCase{"M_full_discharges_into_one", {"M_SuperWeapon"}, 5, 1, 1, false},
        ChargeCase{"miss_loses_and_empties", {"M_SuperWeapon"}, 3, 0, 0, true},
        ChargeCase{"miss_at_full_charge_only_empties", {"M_SuperWeapon"}, 5, 0, 0, false},
        ChargeCase{"miss_at_full_charge_any_weapon", {}, 5, 0, 0, false},
        ChargeCase{"tampered_charge_is_held_at_full", {"M_SuperWeapon"}, 77, 0, 0, false},
        ChargeCase{"negative_charge_reads_as_empty", {"M_SuperWeapon"}, -4, 1, 1, false}));

TEST(BladeHits, FifthPointTurnsOnTheChargedLookAndTheNextGoodBladeTurnsItOff) {
    BladeRig rig;
    Prefs::SetInt("M_SuperWeapon", 1);
    Prefs::SetInt("CurrentSuperPoints", 4);
    rig.Build([&] { Column(rig, 0, 1); });
    engine::GameObject* weapon = rig.gm->Weapon.get();
    engine::GameObject* glow = rig.gm->superAbilityParticle.get();
    ASSERT_TRUE(weapon && glow && rig.gm->weaponAnimator);
    EXPECT_FALSE(glow->activeSelf());

    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded());
    EXPECT_EQ(rig.Points(), 5);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FLOAT_EQ(weapon->transform()->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(rig.gm->weaponAnimator->speed, 2);
    for (auto* d : rig.dots) EXPECT_TRUE(d->activeSelf());

    rig.Fruit({0, -1, 0});
    rig.launcher->reloadDelay = 0;
    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded());
    EXPECT_EQ(rig.Points(), 1);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FLOAT_EQ(weapon->transform()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(rig.gm->weaponAnimator->speed, 1);
    EXPECT_TRUE(rig.dots[0]->activeSelf());
    EXPECT_FALSE(rig.dots[1]->activeSelf());
}

TEST(BladeHits, TheChargedLookEndsWithTheChargeEvenOnAMissAndNeverGrowsPastOneAndAHalf) {
    BladeRig rig;
    Prefs::SetInt("M_SuperWeapon", 1);
    Prefs::SetInt("CurrentSuperPoints", 5);
    rig.Build();
    engine::GameObject* weapon = rig.gm->Weapon.get();
    engine::GameObject* glow = rig.gm->superAbilityParticle.get();
    rig.h.Frames(1);
    ASSERT_TRUE(glow->activeSelf());
    ASSERT_NEAR(weapon->transform()->localScale.x, 1.5f, 0.02f);

    // The charged blade meets nothing: the charge is spent, and so is its look.
    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded());
    EXPECT_EQ(rig.Points(), 0);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FLOAT_EQ(weapon->transform()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(rig.gm->weaponAnimator->speed, 1);
    for (auto* d : rig.dots) EXPECT_FALSE(d->activeSelf());

    // Charging again brings the look back at 1.5, not 2.25.
    for (int i = 0; i < 5; ++i) {
        rig.Fruit({0, -1, 0});
        rig.launcher->reloadDelay = 0;
        ASSERT_TRUE(rig.FireOnce());
        ASSERT_TRUE(rig.RunUntilLanded());
    }
    EXPECT_EQ(rig.Points(), 5);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(weapon->transform()->localScale.x, 1.5f, 0.02f);  // the charged pulse rides on it
}

TEST(BladeHits, ChargedThreeBladeShotFliesAtBothSidesAndEndsAtOnePoint) {
    BladeRig rig;
    Prefs::SetInt("T_SuperWeapon", 1);
    Prefs::SetInt("CurrentSuperPoints", 5);
    const float offsets[] = {-0.85f, 0.f, 0.85f};
    rig.Build([&] {
        for (float x : offsets) rig.Fruit({layout::kLauncher.x + x, -1, 0}, 0.3f);
    });

    ASSERT_TRUE(rig.FireOnce());
    std::vector<float> xs;
    for (engine::GameObject* b : rig.Blades()) xs.push_back(b->transform()->position().x - layout::kLauncher.x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(xs[static_cast<size_t>(i)], offsets[i], 1e-4f);
    EXPECT_FALSE(rig.launcher->weapon2->activeSelf()) << "the side blades leave the launcher with the shot";

    ASSERT_TRUE(rig.RunUntilLanded());
    EXPECT_EQ(rig.FruitCount(), 3);
    EXPECT_EQ(rig.Points(), 1);
    EXPECT_FALSE(rig.gm->levelOver());
    EXPECT_FALSE(rig.gm->superParticle2->activeSelf());
}

TEST(BladeHits, UnchargedThreeBladeWeaponFiresOneBlade) {
    BladeRig rig;
    Prefs::SetInt("T_SuperWeapon", 1);
    Prefs::SetInt("CurrentSuperPoints", 4);
    rig.Build([&] { Column(rig, 0, 1); });
    ASSERT_TRUE(rig.FireOnce());
    EXPECT_EQ(rig.Blades().size(), 1u);
    // Made at four points, the blade already shows the two side blades waiting on the launcher...
    ASSERT_TRUE(rig.RunUntilLanded());
    // ...and its cut fills the charge: the next shot is the three-blade one.
    EXPECT_EQ(rig.Points(), 5);
    EXPECT_TRUE(rig.launcher->weapon2->activeSelf());
    EXPECT_TRUE(rig.launcher->weapon3->activeSelf());
    EXPECT_TRUE(rig.gm->superParticle2->activeSelf());
}

TEST(BladeHits, HotAndColdOverlaysShowFromTheFourthPoint) {
    for (const char* kind : {"Hot_SuperWeapon", "Cold_SuperWeapon"}) {
        BladeRig rig;
        Prefs::SetInt(kind, 1);
        Prefs::SetInt("CurrentSuperPoints", 4);
        rig.Build([&] { Column(rig, 0, 2); });
        engine::GameObject* overlay = std::string(kind) == "Hot_SuperWeapon" ? rig.gm->hot_bg.get() : rig.gm->cold_bg.get();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->activeSelf());
        ASSERT_TRUE(rig.FireOnce());
        EXPECT_TRUE(overlay->activeSelf()) << kind;
        ASSERT_TRUE(rig.RunUntilLanded());
        EXPECT_EQ(rig.Points(), 5);

        // The next good blade discharges and takes the overlay away again.
        rig.Fruit({0, -1, 0});
        rig.launcher->reloadDelay = 0;
        ASSERT_TRUE(rig.FireOnce());
        ASSERT_TRUE(rig.RunUntilLanded());
        EXPECT_EQ(rig.Points(), 1);
        EXPECT_FALSE(overlay->activeSelf()) << kind;
    }
}

TEST(BladeHits, FruitBesideTheLogCountsEvenWhenBothAreMetInOneStep) {
    // A fruit on the rim overlaps the log; with a unit a step the blade often meets both in the
    // same step, and the order those contacts come in must not turn a cut into a miss.
    for (int phase = 0; phase < 10; ++phase) {
        BladeRig rig;
        float y = layout::kWheelCenter.y - layout::kFruitRing - 0.1f * static_cast<float>(phase);
        rig.Build([&] { rig.Fruit({0, y, 0}, 0.36f); });
        ASSERT_TRUE(rig.FireOnce());
        ASSERT_TRUE(rig.RunUntilLanded());
        EXPECT_EQ(rig.FruitCount(), 1) << "phase " << phase;
        EXPECT_FALSE(rig.gm->levelOver()) << "phase " << phase;
    }
}

TEST(BladeHits, OtherBladesAreNotFruit) {
    // Two blades overlapping in flight (a blade fired into a slower one) cut nothing of each other.
    BladeRig rig;
    Prefs::SetInt("CurrentSuperPoints", 5);  // a full charge: the misses below lose nothing
    rig.Build();
    rig.launcher->Speed1 = 5;
    ASSERT_TRUE(rig.FireOnce());
    rig.launcher->Speed1 = 60;
    rig.launcher->reloadDelay = 0;
    ASSERT_TRUE(rig.FireOnce());
    ASSERT_TRUE(rig.RunUntilLanded(4));
    EXPECT_EQ(rig.FruitCount(), 0);
}

TEST(BladeHits, ABladeDestroysAnyFlatObjectItTouches) {
    // The flat (2D) world has nothing a blade should meet in this scene; whatever it touches there goes.
    BladeRig rig;
    rig.Build();
    engine::GameObject* blade = engine::GameObject::Create("FlatBlade");
    auto* body = blade->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    auto* edge = blade->AddComponent<engine::CircleCollider2D>();
    edge->isTrigger = true;
    blade->AddComponent<game::BulletEffect>();
    engine::GameObject* thing = engine::GameObject::Create("FlatThing");
    thing->transform()->localPosition = {0.3f, 0, 0};
    thing->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    engine::Ref<engine::GameObject> ref(thing);
    rig.h.Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(rig.FruitCount(), 0) << "a flat contact is not a cut";
}

}  // namespace
