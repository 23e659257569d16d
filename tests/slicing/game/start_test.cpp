// What the level controller sets up when the scene starts: which level object and number, the
// progress slider, the map header and its backgrounds, the hint, the skip offer and the charged
// super weapon's look.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "tests/slicing/game/GameRig.h"

namespace {

using gametest::Rig;

// One saved LevelNo and what the start must make of it. The label is the number plus one and the
// slider is its remainder by five, so 44 gives "45" and 4; child is the level object shown after
// the set has wrapped around.
struct LevelCase {
    int levelNo;
    int child;
    const char* number;
    int slider;
};
// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "LevelNo " << c.levelNo << " -> object " << c.child; }

class LevelChoice : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelChoice, ShowsTheObjectOfTheCycleAndTheUnpaddedNumber) {
    const LevelCase c = GetParam();
    Rig rig;
    // Saved values go in before Start, because the controller chooses its level while starting.
    rig.Set("LevelNo", c.levelNo);
    rig.Start();
    game::GameManager& gm = rig.gm();
    EXPECT_EQ(rig.ShownChild(gm.Levels), c.child);
    // Here -1 means that no child is shown: a normal level must leave the map set entirely off.
    EXPECT_EQ(rig.ShownChild(gm.MapLevels), -1);
    EXPECT_EQ(gm.LevelNoText->text, c.number);
    EXPECT_EQ(gm.levelFruits, gametest::PlacesOf(c.child));
    EXPECT_EQ(gm.fruitsRemaining, gm.levelFruits);
    EXPECT_EQ(gm.FruitsText->text, std::to_string(gm.levelFruits));
    EXPECT_EQ(gm.levelSlider->value(), c.slider);
    if (c.levelNo < 0) {
        // The fallback of 99 tells a saved 0 from a missing key, so the test passes only if the
        // mended value was really written.
        EXPECT_EQ(rig.Int("LevelNo", 99), 0);  // a tampered negative is mended
    }
}

// 25 and 44 lie past the end of the set and wrap to objects 5 and 4, while -3 is treated as 0.
INSTANTIATE_TEST_SUITE_P(Cases, LevelChoice,
                         ::testing::Values(LevelCase{0, 0, "1", 0}, LevelCase{6, 6, "7", 1}, LevelCase{25, 5, "26", 0},
                                           LevelCase{44, 4, "45", 4}, LevelCase{-3, 0, "1", 0}));

TEST(LevelChoice, MapLevelsCycleTheirOwnSetAndSwapTheHeader) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("MapLevel", 59);
    // LevelNo differs from MapLevel on purpose: a header that read the wrong key would show "8"
    // and not "60".
    rig.Set("LevelNo", 7);
    rig.Set("Heart", 3);
    rig.Start();
    game::GameManager& gm = rig.gm();
    EXPECT_EQ(rig.ShownChild(gm.MapLevels), 59 % gametest::kMapObjects);
    EXPECT_EQ(rig.ShownChild(gm.Levels), -1);
    EXPECT_EQ(gm.LevelNoText->text, "60");
    EXPECT_EQ(gm.TopScoreBar->sprite.asset, "map_top");
    EXPECT_FALSE(Rig::On(gm.score_top));
    EXPECT_FALSE(Rig::On(gm.fruits_top));
    EXPECT_TRUE(Rig::On(gm.heart_top));
    EXPECT_TRUE(Rig::On(gm.heartTouch));
    EXPECT_FALSE(gm.levelSlider->gameObject()->activeSelf());
    // Hearts light from the front of the list, so three hearts mean indices 0, 1 and 2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Rig::On(gm.hearts_top[static_cast<size_t>(i)]), i < 3) << "heart " << i;
}

struct BackgroundCase {
    int map;
    int mapLevel;
    const char* expected;
};
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << "Map " << c.map << " MapLevel " << c.mapLevel << " -> " << c.expected; }

class Backgrounds : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(Backgrounds, MapLevelsHaveTheirOwnAndAboveSixtyTheShopsChoice) {
    const BackgroundCase c = GetParam();
    Rig rig;
    rig.Set("Map", c.map);
    rig.Set("MapLevel", c.mapLevel);
    // Set in each case, including those that must ignore it, so "theme3" can only come from the
    // saved choice.
    rig.Set("SelectedBg", 3);
    rig.Start();
    EXPECT_EQ(rig.gm().BGimage->sprite.asset, c.expected);
}

// The cases stand on both sides of each border: up to 20 is forest, 21 to 40 snow, 41 to 60
// desert, and from 61 the saved choice. With Map 0 the saved choice applies and MapLevel 10 has no
// effect.
INSTANTIATE_TEST_SUITE_P(Cases, Backgrounds,
                         ::testing::Values(BackgroundCase{1, 0, "forest"}, BackgroundCase{1, 20, "forest"},
                                           BackgroundCase{1, 21, "snow"}, BackgroundCase{1, 40, "snow"},
                                           BackgroundCase{1, 41, "desert"}, BackgroundCase{1, 60, "desert"},
                                           BackgroundCase{1, 61, "theme3"}, BackgroundCase{0, 10, "theme3"}));

TEST(Backgrounds, AThemeTheGameDoesNotHaveShowsTheFirstAndSaysSo) {
    Rig rig;
    rig.Set("SelectedBg", 40);
    rig.Start();
    EXPECT_EQ(rig.gm().BGimage->sprite.asset, "theme0");
    EXPECT_TRUE(rig.h.Logged("SelectedBg 40 names no background"));
    EXPECT_EQ(rig.Int("SelectedBg"), 40);  // the saved choice is left alone
}

TEST(Start, TheHintShowsOnTheVeryFirstLevelOnly) {
    Rig rig;
    // Removes the mark that the hint was seen. The start writes it back as 1, which is why the
    // restart below no longer shows the hint.
    rig.h.prefs().Delete("Toturial");
    rig.Start();
    EXPECT_TRUE(Rig::On(rig.gm().toturial));
    EXPECT_EQ(rig.Int("Toturial"), 1);
    rig.gm().BtnAction("restart");
    rig.h.Frames(2);
    EXPECT_FALSE(Rig::On(rig.gm().toturial));
}

TEST(Start, TheSkipOfferWaitsForThreeLossesInARow) {
    // Two is just below the limit, three is on it, and seven shows that the test is "at least
    // three" and not "exactly three".
    for (int fails : {2, 3, 7}) {
        Rig rig;
        rig.Set("Continuos_Fail", fails);
        rig.Start();
        EXPECT_EQ(Rig::On(rig.gm().skipLvlPanel), fails >= 3) << fails << " losses";
    }
}

TEST(Start, MusicLoopsOnlyWhenTheMusicSettingIsOn) {
    for (int music : {1, 0}) {
        Rig rig;
        rig.Set("Music", music);
        rig.Start();
        // Clip and loop are set whatever the setting says; only the playing depends on it.
        EXPECT_EQ(rig.gm().BgSource->clip.name, "music_gameplay");
        EXPECT_TRUE(rig.gm().BgSource->loop);
        EXPECT_EQ(rig.h.audio().WasPlayed("music_gameplay"), music == 1);
    }
}

// A charge, the kinds switched on, and the look expected from them. The last two fields are true
// when that background must be off, the reverse of the other flags.
struct ChargeCase {
    const char* name;
    int points;
    std::vector<const char*> flags;
    bool mLook, tLook, gun, hotHidden, coldHidden;
};
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.name; }

class Charged : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(Charged, OnlyTheFirstKindThatHoldsGetsItsLook) {
    const ChargeCase c = GetParam();
    Rig rig;
    rig.Set("CurrentSuperPoints", c.points);
    for (const char* f : c.flags) rig.Set(f, 1);
    rig.Start();
    game::GameManager& gm = rig.gm();
    EXPECT_EQ(Rig::On(gm.superAbilityParticle), c.mLook);
    // Size and animation speed belong to the same look as the particle, so all three change
    // together or not at all.
    EXPECT_FLOAT_EQ(gm.Weapon->transform()->localScale.x, c.mLook ? 1.5f : 1.f);
    EXPECT_FLOAT_EQ(gm.Weapon->transform()->localScale.z, c.mLook ? 1.5f : 1.f);
    EXPECT_FLOAT_EQ(gm.weaponAnimator->speed, c.mLook ? 2.f : 1.f);
    EXPECT_EQ(Rig::On(gm.superParticle2), c.tLook);
    EXPECT_EQ(gm.weaponAnimator->GetBool("gun"), c.gun);
    EXPECT_EQ(!Rig::On(gm.hot_bg), c.hotHidden);
    EXPECT_EQ(!Rig::On(gm.cold_bg), c.coldHidden);
    int lit = 0;
    for (auto& d : gm.superDots) lit += Rig::On(d) ? 1 : 0;
    // Points above five light no further dots: the case with 6 points shows 5, the one with 4
    // shows 4.
    EXPECT_EQ(lit, std::min(c.points, 5));
}

// The double cases fix the order of precedence: M goes before T, and Hot before Cold, so only one
// look appears even with two flags on. With 4 points a flag alone changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Charged,
    ::testing::Values(ChargeCase{"MAndT", 5, {"M_SuperWeapon", "T_SuperWeapon"}, true, false, false, false, false},
                      ChargeCase{"T", 5, {"T_SuperWeapon"}, false, true, false, false, false},
                      ChargeCase{"HotAndCold", 5, {"Hot_SuperWeapon", "Cold_SuperWeapon"}, false, false, false, true, false},
                      ChargeCase{"Cold", 6, {"Cold_SuperWeapon"}, false, false, false, false, true},
                      ChargeCase{"MNotYetFull", 4, {"M_SuperWeapon"}, false, false, false, false, false},
                      ChargeCase{"NoKind", 5, {}, false, false, false, false, false}));

// No case in the table above expects the gun, so this test covers the branch that turns it on.
TEST(Charged, GunKindTurnsTheGunOnCharged) {
    Rig rig;
    rig.Set("CurrentSuperPoints", 5);
    rig.Set("G_SuperWeapon", 1);
    rig.Start();
    EXPECT_TRUE(rig.gm().weaponAnimator->GetBool("gun"));
    EXPECT_FALSE(Rig::On(rig.gm().superAbilityParticle));
}

TEST(EveryFrame, CountersFollowThePurseAndTheKindBoolsStayOn) {
    Rig rig;
    rig.Set("M_SuperWeapon", 1);
    rig.Start();
    game::Wallet::AddCoins(1234);  // counters follow the purse's notice, not the save
    game::Wallet::AddDiamonds(7);
    // The labels have caught up with the purse by the next frame, so one has to pass before they
    // are read.
    rig.h.Frames(1);
    game::GameManager& gm = rig.gm();
    EXPECT_EQ(gm.TotalCoinsText->text, "1234");
    EXPECT_EQ(gm.TotalCoins2Text->text, "1234");
    EXPECT_EQ(gm.diamondText->text, "7");
    EXPECT_TRUE(gm.weaponAnimator->GetBool("super"));
    engine::Prefs::SetInt("M_SuperWeapon", 0);
    rig.h.Frames(1);
    EXPECT_TRUE(gm.weaponAnimator->GetBool("super"));  // set while the flag is on, never cleared here
}

}  // namespace
