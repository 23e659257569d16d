// The fortune wheel in the real scenes: where spins come to rest and what they pay, the weapon
// sector and its extra draw, the free-spin timer of the menu, and the level scene's mega wheel
// with its video spin that closes the panel by itself.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Wallet.h"
#include "engine/services/Culture.h"
#include "menu/FortuneWheel.h"
#include "menu/TimeStamp.h"
#include "slicing/GameManager.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::TimeSpan;
using game::FortuneWheel;
using menutest::MenuFixture;

// Runs until the wheel pays (its spin count moves) or `limit` seconds pass; true when it paid.
bool RunToPayout(test::Harness& h, float limit = 20) {
    const int before = engine::Prefs::GetInt("SpinCount", 0);
    for (float t = 0; t < limit; t += 1 / 60.f) {
        h.Frames(1);
        if (engine::Prefs::GetInt("SpinCount", 0) != before) return true;
    }
    return false;
}

class MenuWheel : public ::testing::Test, public MenuFixture {
protected:
    FortuneWheel& OpenWheel() {
        Open();
        EXPECT_TRUE(h.Click("Canvas/MainMenuPanel/Dock/SpinWheelButton"));
        h.Frames(2);
        FortuneWheel& w = *FortuneWheel::instance;
        w.fortuneIndex = 0;  // the layout is drawn at random; these cases read layout 0
        return w;
    }
    // One spin with `r` fast steps and, when it lands on 0°, `landing` as the extra draw.
    void Spin(FortuneWheel& w, int r, int landing = 0) {
        h.random().QueueInt(r);
        h.random().QueueInt(landing);
        w.StartSpin();
        ASSERT_TRUE(RunToPayout(h));
    }
};

TEST(WheelSteps, TheMarksAreRoundedHalfToEven) {
    struct Case {
        int r, t15, t70, t95;
    };
    for (Case c : {Case{30, 4, 21, 28}, Case{35, 5, 24, 33}, Case{45, 7, 32, 43}}) {
        EXPECT_EQ(FortuneWheel::StepMark(c.r, 0.15f), c.t15) << c.r;
        EXPECT_EQ(FortuneWheel::StepMark(c.r, 0.7f), c.t70) << c.r;
        EXPECT_EQ(FortuneWheel::StepMark(c.r, 0.95f), c.t95) << c.r;
    }
}

TEST_F(MenuWheel, FromZeroThirtyTwoStepsPayThreeHundredCoinsAndThirtyLandOnOneEighty) {
    FortuneWheel& w = OpenWheel();
    Set("TotalCoins", 100);
    Spin(w, 32);
    EXPECT_EQ(w.Angle(), 270);
    EXPECT_EQ(game::Wallet::Coins(), 400);
    EXPECT_EQ(Int("SpinCount"), 1);
    h.Run(3.2f);  // cool-down
    ASSERT_TRUE(w.CanSpin());

    // Thirty steps from 270° again end at 180° + ... : a fresh wheel is needed for the R = 30 case.
    h.Load("MainMenu");
    h.Run(3.1f);
    ASSERT_TRUE(h.Click("Canvas/MainMenuPanel/Dock/SpinWheelButton"));
    h.Frames(2);
    FortuneWheel& fresh = *FortuneWheel::instance;
    fresh.fortuneIndex = 0;
    ASSERT_EQ(fresh.Angle(), 0);
    const int diamonds = game::Wallet::Diamonds();
    Spin(fresh, 30);
    EXPECT_EQ(fresh.Angle(), 180);
    EXPECT_EQ(game::Wallet::Diamonds(), diamonds + 5);
}

TEST_F(MenuWheel, ASpinCountAtTheLimitStaysThere) {
    FortuneWheel& w = OpenWheel();
    Set("SpinCount", INT32_MAX);
    h.random().QueueInt(32);  // to 270°: 300 coins
    w.StartSpin();
    h.Run(15);
    EXPECT_EQ(game::Wallet::Coins(), 300) << "the spin paid";
    EXPECT_EQ(Int("SpinCount"), INT32_MAX);
}

TEST_F(MenuWheel, EverySpinRestsOnASector) {
    FortuneWheel& w = OpenWheel();
    for (int r = 30; r < 50; ++r) {
        Spin(w, r, r % 3);
        EXPECT_EQ(w.Angle() % 90, 0) << "R = " << r;
        h.Run(3.2f);
        ASSERT_TRUE(w.CanSpin());
    }
    EXPECT_EQ(Int("SpinCount"), 20);
}

// From 0°, 34 fast steps end on 90°, so braking and creeping bring the wheel to 0°.
TEST_F(MenuWheel, TheWeaponSectorHoldsOnlyWhenTheExtraDrawIsZero) {
    FortuneWheel& w = OpenWheel();
    Set("TotalCoins", 0);
    Spin(w, 34, 2);
    EXPECT_EQ(w.Angle(), 90);
    EXPECT_EQ(game::Wallet::Coins(), 150);
    h.Run(3.2f);

    // From 90°, 32 steps (a whole number of turns) leave it on 90°: braking and creeping reach 0°.
    h.random().QueueInt(32);
    h.random().QueueInt(0);
    h.random().QueueInt(44);
    w.StartSpin();
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(w.Angle(), 0);
    EXPECT_EQ(Int("UnlockWeapon44", 0), 1);
    EXPECT_TRUE(On(w.weaponWonPanel));
    EXPECT_EQ(game::Wallet::Coins(), 150);
}

TEST_F(MenuWheel, TheWeaponPrizeFindsTheOnlyOneLeftAndNothingWhenAllAreOwned) {
    for (int i = 36; i <= 46; ++i) Set("UnlockWeapon" + std::to_string(i), 1);
    FortuneWheel& w = OpenWheel();
    h.random().QueueInt(34);
    h.random().QueueInt(0);
    h.random().QueueInt(40);  // owned: drawn again
    h.random().QueueInt(47);
    w.StartSpin();
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(Int("UnlockWeapon47", 0), 1);
    h.Run(3.2f);
    EXPECT_FALSE(On(w.weaponWonPanel));

    // Every one owned: the landing pays nothing, yet counts and cheers.
    const int coins = game::Wallet::Coins(), diamonds = game::Wallet::Diamonds();
    h.random().QueueInt(34);
    h.random().QueueInt(0);
    w.StartSpin();
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(w.Angle(), 0);
    EXPECT_FALSE(On(w.weaponWonPanel));
    EXPECT_EQ(game::Wallet::Coins(), coins);
    EXPECT_EQ(game::Wallet::Diamonds(), diamonds);
    EXPECT_EQ(Int("SpinCount"), 2);
}

TEST_F(MenuWheel, ANewInstallHasTheFreeSpinAndItsUseStartsTheCountdown) {
    FortuneWheel& w = OpenWheel();
    game::TimeStamp& timer = *game::TimeStamp::Instance;
    EXPECT_EQ(Int("FreeSpinAvailable"), 1);
    EXPECT_TRUE(On(timer.spinNotification));
    EXPECT_TRUE(On(timer.spinBtn));
    EXPECT_FALSE(On(timer.textBtn));

    ASSERT_TRUE(h.Click("Canvas/SpinWheelPanel/Card/spinBtn"));
    EXPECT_EQ(Int("FreeSpinAvailable"), 0);
    EXPECT_FALSE(On(timer.spinNotification));
    EXPECT_FALSE(On(w.backBtn));
    EXPECT_EQ(Str("LastDateSpun"), game::MainMenuController::SpinDateText(h.clock().Now()));
    h.AdvanceClock(TimeSpan(0, 0, 1));
    h.Frames(1);
    EXPECT_EQ(timer.timeLeftText->text, "22:59:59");
    EXPECT_TRUE(On(timer.textBtn));
    h.AdvanceClock(TimeSpan(1, 0, 0));
    h.Frames(1);
    EXPECT_EQ(timer.timeLeftText->text, "21:59:59");

    // A spin again after a video leaves the timer alone.
    ASSERT_TRUE(RunToPayout(h));
    h.Run(3.2f);
    const std::string used = Str("AfterSpinUsed");
    ASSERT_TRUE(On(w.spinAgainBtn));
    w.CompleteMethodChace2();
    h.Frames(1);
    EXPECT_FALSE(On(w.spinAgainBtn)) << "no second video spin may start while this one turns";
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(Str("AfterSpinUsed"), used);
    EXPECT_TRUE(On(w.spinAgainBtn)) << "offered again once the prize is paid";

    h.AdvanceClock(TimeSpan(21, 59, 58));
    h.Frames(1);
    EXPECT_EQ(timer.timeLeftText->text, "0:0:1");
    EXPECT_EQ(Int("FreeSpinAvailable"), 0);
    h.AdvanceClock(TimeSpan(0, 0, 1));
    h.Frames(1);
    EXPECT_EQ(Int("FreeSpinAvailable"), 1);
    EXPECT_TRUE(On(timer.spinNotification));
    EXPECT_TRUE(On(timer.spinBtn));
    h.Frames(1);
    EXPECT_FALSE(On(w.spinAgainBtn)) << "the spin again in the free spin's place gives way to it";
}

TEST_F(MenuWheel, AnUnreadableSpinTimeRestartsTheCountdownInsteadOfStopping) {
    Set("FirstTimeSpin", 1);
    Set("FreeSpinAvailable", 0);
    Set("AfterSpinUsed", "not a date");
    OpenWheel();
    h.AdvanceClock(TimeSpan(0, 0, 1));
    h.Frames(1);
    EXPECT_EQ(game::TimeStamp::Instance->timeLeftText->text, "22:59:59");
    engine::DateTime t;
    EXPECT_TRUE(engine::Culture::current().TryParse(Str("AfterSpinUsed"), t));
}

class LevelWheel : public ::testing::Test, public MenuFixture {};

TEST_F(LevelWheel, TheFirstSpinTurnsMegaAndTheVideoSpinPaysMegaAndClosesThreeSecondsLater) {
    Set("Toturial", 1);
    h.Load("Gameplay");
    h.Frames(2);
    game::GameManager& gm = *game::GameManager::instance;
    gm.spiningWheelPanel->SetActive(true);
    gm.starsOnComplete->SetActive(false);
    h.Frames(2);
    FortuneWheel& w = *FortuneWheel::instance;
    w.fortuneIndex = 0;
    Set("TotalCoins", 0);

    h.random().QueueInt(32);
    w.StartSpin();
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(game::Wallet::Coins(), 300);
    EXPECT_EQ(gm.coins->text, "300");
    h.Run(1.4f);
    EXPECT_EQ(w.fortuneIndex, FortuneWheel::kMegaLayout);
    EXPECT_FALSE(On(w.title));
    EXPECT_TRUE(On(w.spinAgainBtn));
    EXPECT_TRUE(On("Canvas/spiningWheelPanel/Card/MegaRibbon"));
    h.Run(3);
    EXPECT_TRUE(On(w.noThanksBtn));

    ASSERT_TRUE(h.Click("Canvas/spiningWheelPanel/Card/spinAgainBtn"));
    EXPECT_EQ(Int("rewardValue"), 1);
    h.random().QueueInt(34);  // from 270° back to 270°: the mega wheel's 3000 coins
    w.RewardWatchvideoChance();
    EXPECT_FALSE(On(w.noThanksBtn));
    EXPECT_FALSE(On(w.spinAgainBtn));
    ASSERT_TRUE(RunToPayout(h));
    EXPECT_EQ(game::Wallet::Coins(), 3300);
    h.Run(2.9f);
    EXPECT_TRUE(On(gm.spiningWheelPanel));
    h.Run(0.2f);
    EXPECT_FALSE(On(gm.spiningWheelPanel));
    EXPECT_TRUE(gm.starsOnComplete->activeSelf());
}

}  // namespace
