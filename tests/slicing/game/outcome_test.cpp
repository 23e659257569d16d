// Winning and losing: the timelines, the pay, the block of five with its lucky spin, hearts on map
// levels, the loss count that brings the skip offer, and a level that ends only once.
#include <gtest/gtest.h>

#include "engine/services/Culture.h"
#include "tests/slicing/game/GameRig.h"

namespace {

using gametest::Rig;

// Plays levels to a win or a loss through the Rig, steps the clock with Run and checks prefs,
// panels and sounds on either side of the delays. A win stops shooting, cheers and clears the loss
// count at once, plays the reward clip by 0.55 s, then pays and opens its panel by 1.05 s. A loss
// is counted and heard at once and opens its panel about a second later. Whichever outcome comes
// first closes the level to the other. Prefs outlive a scene reload, which is how losses add up
// across restarts.
TEST(Win, PaysAfterTheCheerAndTheClipThenShowsThePanel) {
    Rig rig;
    rig.Set("TotalCoins", 500);
    rig.Set("Diamonds", 9);
    rig.Set("Continuos_Fail", 2);
    rig.Start();
    rig.Win();
    game::GameManager& gm = rig.gm();
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    EXPECT_EQ(gm.coins->text, "500");   // the total before this level's pay
    EXPECT_EQ(gm.diamond->text, "9");
    EXPECT_EQ(rig.Int("Continuos_Fail"), 0);
    EXPECT_TRUE(rig.h.audio().WasPlayed("cheer_good"));
    EXPECT_FALSE(rig.h.audio().WasPlayed("reward"));
    rig.h.Run(0.55f);
    EXPECT_TRUE(rig.h.audio().WasPlayed("reward"));
    EXPECT_FALSE(Rig::On(gm.GameCompletePanel));
    // The reward clip comes before the pay: a total still at 500 here shows that the coins don't
    // arrive with the sound.
    EXPECT_EQ(rig.Int("TotalCoins"), 500);
    rig.h.Run(0.5f);
    EXPECT_TRUE(Rig::On(gm.GameCompletePanel));
    EXPECT_EQ(rig.Int("TotalCoins"), 700);
    EXPECT_EQ(gm.RewardTotalCoins->text, "700");
    EXPECT_EQ(gm.RewardEarnedCoins->text, "200");
    EXPECT_EQ(gm.coins->text, "700");
    EXPECT_EQ(rig.Int("levelEndCounter"), 1);
    EXPECT_EQ(rig.Int("LevelNo"), 0);  // "next" moves the level on, not the win
}

struct BlockCase {
    int levelNo;
    int slider;
    bool spin;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << "LevelNo " << c.levelNo << " -> slider " << c.slider; }

// The slider shows LevelNo % 5 + 1, since LevelNo counts from zero: 4 gives 5 and opens the spin,
// 5 starts a new block at 1, and 23 gives 4.
class BlockOfFive : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockOfFive, EveryFifthWinFillsTheSliderAndOpensTheSpin) {
    const BlockCase c = GetParam();
    Rig rig;
    rig.Set("LevelNo", c.levelNo);
    rig.Start();
    rig.Win();
    rig.h.Run(1.1f);
    game::GameManager& gm = rig.gm();
    EXPECT_EQ(gm.levelSlider->value(), c.slider);
    EXPECT_EQ(Rig::On(gm.spiningWheelPanel), c.spin);
    EXPECT_EQ(Rig::On(gm.starsOnComplete), !c.spin);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockOfFive,
                         ::testing::Values(BlockCase{4, 5, true}, BlockCase{5, 1, false}, BlockCase{9, 5, true},
                                           BlockCase{0, 1, false}, BlockCase{23, 4, false}));

TEST(Win, MapLevelsHaveNoBlockOfFive) {
    Rig rig;
    rig.Set("Map", 1);
    // With Map 0 this level would fill the slider to 5 and open the spin, so the 0 checked below
    // comes from the map mode.
    rig.Set("LevelNo", 4);
    rig.Start();
    rig.Win();
    rig.h.Run(1.1f);
    EXPECT_FALSE(Rig::On(rig.gm().spiningWheelPanel));
    EXPECT_EQ(rig.gm().levelSlider->value(), 0);
}

// One row of the rating test. levelNo counts from zero and is written to MapLevel when map is set,
// otherwise to LevelNo.
struct RateCase {
    int levelNo;
    int rated;
    int map;
    bool asked;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << (c.map ? "MapLevel " : "LevelNo ") << c.levelNo << (c.rated ? ", rated" : "");
}

class RateUsAsk : public ::testing::TestWithParam<RateCase> {};

// Asked at the third level and every tenth after it, until the player rates; never on a map level.
TEST_P(RateUsAsk, TheWinAsksForARatingOnItsLevels) {
    const RateCase c = GetParam();
    Rig rig;
    rig.Set("LevelNo", c.map ? 0 : c.levelNo);
    rig.Set("MapLevel", c.map ? c.levelNo : 0);
    rig.Set("Map", c.map);
    rig.Set("Rated", c.rated);
    rig.Start();
    // Set after Start and before the win, so the case doesn't hang on the scene's own values. With
    // 3 and 10, the third, 13th and 23rd levels ask, stored as 2, 12 and 22; a stored 13 is the
    // 14th level and doesn't.
    rig.gm().rateUsFirst = 3;
    rig.gm().rateUsEvery = 10;
    rig.Win();
    rig.h.Run(1.1f);
    EXPECT_TRUE(Rig::On(rig.gm().GameCompletePanel));
    EXPECT_FALSE(Rig::On(rig.gm().RateUsPanel));  // the win is seen first
    rig.h.Run(1.3f);
    EXPECT_EQ(Rig::On(rig.gm().RateUsPanel), c.asked);
    if (!c.asked) return;
    rig.gm().BtnAction("later");
    EXPECT_FALSE(Rig::On(rig.gm().RateUsPanel));
    EXPECT_TRUE(Rig::On(rig.gm().starsOnComplete));
    EXPECT_EQ(rig.Int("Rated"), 0);  // asked again ten levels on
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUsAsk,
                         ::testing::Values(RateCase{2, 0, 0, true}, RateCase{12, 0, 0, true}, RateCase{22, 0, 0, true},
                                           RateCase{0, 0, 0, false}, RateCase{7, 0, 0, false}, RateCase{13, 0, 0, false},
                                           RateCase{2, 1, 0, false}, RateCase{2, 0, 1, false}));

TEST(Loss, ThePanelComesASecondLaterWithTheFailClipAgain) {
    Rig rig;
    rig.Start();
    rig.Lose();
    auto& audio = rig.h.audio();
    EXPECT_EQ(audio.PlayCount("blade_wood"), 1);
    EXPECT_TRUE(audio.WasPlayed("cheer_bad"));
    EXPECT_EQ(rig.h.device().vibrations.size(), 1u);
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    EXPECT_EQ(rig.Int("Continuos_Fail"), 1);
    // 0.95 s and then 1.05 s stand on either side of the one-second delay, so a panel that comes
    // too early fails as surely as one that comes too late.
    rig.h.Run(0.95f);
    EXPECT_FALSE(Rig::On(rig.gm().GameFailPanel));
    EXPECT_EQ(audio.PlayCount("blade_wood"), 1);
    rig.h.Run(0.1f);
    EXPECT_TRUE(Rig::On(rig.gm().GameFailPanel));
    EXPECT_EQ(audio.PlayCount("blade_wood"), 2);
    EXPECT_TRUE(audio.WasPlayed("complete_bad"));
    EXPECT_EQ(rig.Int("levelEndCounter"), 1);
    EXPECT_FALSE(rig.h.Logged("Hearts after level fail"));  // hearts are a map level's business
}

TEST(Loss, NoVibrationWhenTheSettingIsOff) {
    Rig rig;
    // The setting has to be written as 0: with the key left alone, a loss does vibrate.
    rig.Set("Vibrate", 0);
    rig.Start();
    rig.Lose();
    EXPECT_TRUE(rig.h.device().vibrations.empty());
}

// One loss on a map level. An unwritten Heart counts as 5, so it drops to 4. The stored count
// isn't held at zero: 0 becomes -1, which shows no hearts and offers the refill just as 0 does.
struct HeartCase {
    int heartsBefore;  // -1: never written
    int heartsAfter;
    bool refillOffer;
    int hearts_shown;
};
void PrintTo(const HeartCase& c, std::ostream* os) { *os << "Heart " << c.heartsBefore << " -> " << c.heartsAfter; }

class MapLoss : public ::testing::TestWithParam<HeartCase> {};

TEST_P(MapLoss, TakesAHeartAndRemembersWhen) {
    const HeartCase c = GetParam();
    Rig rig;
    rig.Set("Map", 1);
    if (c.heartsBefore >= 0) rig.Set("Heart", c.heartsBefore);
    rig.Start();
    rig.Lose();
    rig.h.Run(1.05f);
    game::GameManager& gm = rig.gm();
    // The default of 99 matches no case, so a key that was never written can't pass for a count.
    EXPECT_EQ(rig.Int("Heart", 99), c.heartsAfter);
    EXPECT_EQ(Rig::On(gm.heart_panel), c.refillOffer);
    int shown = 0;
    for (auto& h : gm.hearts_top) shown += Rig::On(h) ? 1 : 0;
    EXPECT_EQ(shown, c.hearts_shown);
    EXPECT_TRUE(rig.h.Logged("Hearts after level fail " + std::to_string(c.heartsAfter)));
    EXPECT_EQ(engine::Prefs::GetString("AfterHeartLose"), engine::Culture::current().ToString(rig.h.clock().Now()));
}

INSTANTIATE_TEST_SUITE_P(Cases, MapLoss,
                         ::testing::Values(HeartCase{-1, 4, false, 4}, HeartCase{2, 1, false, 1}, HeartCase{1, 0, true, 0},
                                           HeartCase{0, -1, true, 0}));

TEST(Loss, ThreeInARowBringTheSkipOfferAndAWinClearsTheCount) {
    Rig rig;
    rig.Start();
    for (int i = 0; i < 3; ++i) {
        // Starts with 0, 1 and 2 losses saved bring no offer; after the loop the level has
        // restarted with 3, which does.
        EXPECT_FALSE(Rig::On(rig.gm().skipLvlPanel)) << "start " << i;
        rig.Lose();
        rig.h.Run(1.05f);
        rig.gm().BtnAction("restart");
        rig.h.Frames(2);
    }
    EXPECT_EQ(rig.Int("Continuos_Fail"), 3);
    EXPECT_TRUE(Rig::On(rig.gm().skipLvlPanel));
    rig.Win();
    EXPECT_EQ(rig.Int("Continuos_Fail"), 0);
    rig.gm().BtnAction("restart");
    rig.h.Frames(2);
    EXPECT_FALSE(Rig::On(rig.gm().skipLvlPanel));
}

TEST(Loss, NoThanksOnTheSkipOfferClearsTheCount) {
    Rig rig;
    rig.Set("Continuos_Fail", 4);
    rig.Start();
    // Turning the offer down takes the count from 4 to 0, so it needs three more losses to come
    // back.
    rig.gm().BtnAction("skip_back");
    EXPECT_EQ(rig.Int("Continuos_Fail"), 0);
    EXPECT_FALSE(Rig::On(rig.gm().skipLvlPanel));
}

// A blade still in flight after the last fruit, or a late portion after a miss, must not turn the
// outcome around: whichever comes first decides, and the other does nothing at all.
TEST(EndsOnce, ALossAfterAWinChangesNothing) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("Heart", 3);
    rig.Start();
    rig.Win();
    // At 0.3 s the win has neither paid nor shown its panel, so the miss lands while that timeline
    // is still running; the 2 s run after it outlasts both timelines.
    rig.h.Run(0.3f);
    rig.Lose();
    rig.h.Run(2.f);
    game::GameManager& gm = rig.gm();
    EXPECT_TRUE(gm.levelOver());
    EXPECT_TRUE(Rig::On(gm.GameCompletePanel));
    EXPECT_FALSE(Rig::On(gm.GameFailPanel));
    EXPECT_EQ(rig.Int("Heart"), 3);
    EXPECT_EQ(rig.Int("Continuos_Fail"), 0);
    EXPECT_EQ(rig.Int("levelEndCounter"), 1);
    EXPECT_EQ(rig.Int("TotalCoins"), 200);
    EXPECT_EQ(rig.h.audio().PlayCount("blade_wood"), 0);
    EXPECT_FALSE(rig.h.audio().WasPlayed("cheer_bad"));
    EXPECT_TRUE(rig.h.device().vibrations.empty());
}

TEST(EndsOnce, AWinAfterALossChangesNothing) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("Heart", 3);
    rig.Start();
    rig.Lose();
    // Half a second falls inside the loss's one-second wait, so the win arrives before the fail
    // panel is up and must not stop it.
    rig.h.Run(0.5f);
    rig.Win();
    rig.h.Run(2.f);
    game::GameManager& gm = rig.gm();
    EXPECT_TRUE(Rig::On(gm.GameFailPanel));
    EXPECT_FALSE(Rig::On(gm.GameCompletePanel));
    EXPECT_EQ(rig.Int("TotalCoins"), 0);
    EXPECT_EQ(rig.Int("Heart"), 2);
    EXPECT_EQ(rig.Int("Continuos_Fail"), 1);
    EXPECT_EQ(rig.Int("levelEndCounter"), 1);
    EXPECT_FALSE(rig.h.audio().WasPlayed("cheer_good"));
}

TEST(EndsOnce, ASecondMissTakesNoSecondHeart) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("Heart", 3);
    rig.Start();
    rig.Lose();
    rig.h.Run(0.2f);
    rig.Lose();
    rig.h.Run(2.f);
    EXPECT_EQ(rig.Int("Heart"), 2);
    EXPECT_EQ(rig.Int("Continuos_Fail"), 1);
    EXPECT_EQ(rig.h.audio().PlayCount("blade_wood"), 2);  // the miss and the panel, once each
}

TEST(EndsOnce, ResumingADecidedLevelThrowsNoMoreBlades) {
    Rig rig;
    rig.Start();
    // Resume normally sets canShoot again, so the win is placed between pause and resume to show
    // that a decided level keeps it false.
    rig.gm().BtnAction("pause");
    rig.Win();
    rig.gm().BtnAction("resume");
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
}

TEST(Praise, ShowsTheDrawnWordWithItsSoundAndHidesIt) {
    Rig rig;
    rig.Start();
    // Fixes the next random draw. Messages[2] is shown although ShowMessage gets 0, so the draw,
    // not the argument, picks the word.
    rig.h.random().QueueInt(2);
    rig.gm().ShowMessage(0);
    game::GameManager& gm = rig.gm();
    EXPECT_TRUE(Rig::On(gm.Messages[2]));
    EXPECT_FALSE(Rig::On(gm.Messages[0]));
    EXPECT_EQ(rig.h.audio().PlayCount("popup"), 1);
    rig.h.Run(0.65f);
    EXPECT_TRUE(Rig::On(gm.Messages[2]));
    rig.h.Run(0.1f);
    EXPECT_FALSE(Rig::On(gm.Messages[2]));
}

TEST(CoinAnim, ShowsFrom0_8To1_6sAndTheFirstToEndHides) {
    Rig rig;
    rig.Start();
    game::GameManager& gm = rig.gm();
    // Each call runs its own timer over the one CoinsAnimObject, and neither cancels the other, so
    // the first to end hides the coins for both until the second shows them again.
    gm.ShowCoinAnim();
    rig.h.Run(0.75f);
    EXPECT_FALSE(Rig::On(gm.CoinsAnimObject));
    rig.h.Run(0.25f);  // 1.0 s
    EXPECT_TRUE(Rig::On(gm.CoinsAnimObject));
    gm.ShowCoinAnim();  // a second good blade while the coins show: its own 1.8 s to 2.6 s
    rig.h.Run(0.5f);    // 1.5 s
    EXPECT_TRUE(Rig::On(gm.CoinsAnimObject));
    rig.h.Run(0.2f);    // 1.7 s: the first one has hidden it
    EXPECT_FALSE(Rig::On(gm.CoinsAnimObject));
    rig.h.Run(0.2f);    // 1.9 s
    EXPECT_TRUE(Rig::On(gm.CoinsAnimObject));
    rig.h.Run(0.8f);    // 2.7 s
    EXPECT_FALSE(Rig::On(gm.CoinsAnimObject));
}

TEST(FruitsLeft, CountsDownWithEveryCut) {
    Rig rig;
    rig.Set("LevelNo", 5);  // 8 places
    rig.Start();
    rig.gm().FruitsRemaining(1);
    rig.gm().FruitsRemaining(1);
    EXPECT_EQ(rig.gm().fruitsRemaining, 6);
    EXPECT_EQ(rig.gm().FruitsText->text, "6");
    // The count that decides the win is kept apart from the label's: two taken there and seven
    // here make nine, more than the eight places, and still nothing is won.
    rig.gm().UpdateFruits(7);
    rig.h.Run(1.1f);
    EXPECT_FALSE(Rig::On(rig.gm().GameCompletePanel));  // seven of eight portions win nothing
}

}  // namespace

// A save at the limits (tampered, or very long play) stops there instead of wrapping round.
TEST(Limits, ALevelAtTheLimitsStopsEveryCounterThere) {
    Rig rig;
    rig.Set("LevelNo", INT32_MAX);
    rig.Set("levelEndCounter", INT32_MAX);
    // A win pays 200, which would pass the limit by 100, so the total has to stop at INT32_MAX.
    rig.Set("TotalCoins", INT32_MAX - 100);
    rig.Start();
    // The label is normally the level plus one, which would overflow a 32-bit int here, so it
    // stays at the limit.
    EXPECT_EQ(rig.gm().LevelNoText->text, "2147483647");
    rig.Win();
    rig.h.Run(1.1f);
    EXPECT_EQ(rig.Int("TotalCoins"), INT32_MAX);
    EXPECT_EQ(rig.Int("levelEndCounter"), INT32_MAX);
    rig.gm().BtnAction("next");
    EXPECT_EQ(rig.Int("LevelNo"), INT32_MAX);
}
