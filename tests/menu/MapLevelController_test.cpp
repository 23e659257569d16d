// The level map in the real menu scene: locks, stars and the pulse; hearts and their refill with
// its countdown; choosing a level with and without hearts; the video refill; refill times written
// in another culture or damaged.
#include <gtest/gtest.h>

#include "core/AdsManager.h"
#include "core/Wallet.h"
#include "engine/services/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toast.h"
#include "menu/LoadingController.h"
#include "menu/MapLevelController.h"
#include "slicing/GameManager.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::MapLevelController;
using menutest::MenuFixture;

class Map : public ::testing::Test, public MenuFixture {
protected:
    // Map_play is the menu's own way in, and the frame after it lets the map update its labels
    // before a test reads them. Hearts and refill times must be stored before this call, since
    // opening the map may already act on them.
    void OpenMap() {
        Open();
        menu().MainMenuBtnAction("Map_play");
        h.Frames(1);
    }
    // The instance is looked up on each call and not kept, so the helper still points at the
    // current map after a scene load.
    MapLevelController& map() { return *MapLevelController::instance; }
    std::string Countdown() { return map().timeLeftText->text; }
    int HeartsShown() {
        int n = 0;
        for (auto& icon : map().hearts_img) n += icon->activeSelf() ? 1 : 0;
        return n;
    }
    // The refill period started `ago` before the fake clock's now.
    void LostAgo(TimeSpan ago) { Set("AfterHeartLose", engine::Culture::current().ToString(h.clock().Now() - ago)); }
};

struct LayoutCase {
    int high;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "MapLevelHigh " << c.high; }

class Layout : public ::testing::TestWithParam<LayoutCase>, public MenuFixture {};

// MapLevelHigh counts finished levels, while the arrays start at 0, so it is also the index of the
// next level to play. With 3, levels 1 to 3 have stars, level 4 is open and pulses, and the locks
// begin at level 5.
TEST_P(Layout, LevelsUpToTheHighestAreOpenTheFinishedOnesStarredAndTheNextPulses) {
    const int high = GetParam().high;
    Set("MapLevelHigh", high);
    Open();
    menu().MainMenuBtnAction("Map_play");
    h.Run(0.25f);
    MapLevelController& map = *MapLevelController::instance;
    ASSERT_EQ(map.levels.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const size_t k = static_cast<size_t>(i);
        EXPECT_EQ(map.locks[k]->activeSelf(), i > high) << "lock of level " << i + 1;
        EXPECT_EQ(map.stars[k]->activeSelf(), i < high) << "stars of level " << i + 1;
        float scale = map.levels[k]->transform()->localScale.x;
        if (i == high) EXPECT_GT(scale, 1.01f) << "level " << i + 1 << " pulses";
        else EXPECT_FLOAT_EQ(scale, 1.f) << "level " << i + 1;
    }
    // The pulse comes back: 1.2 at half a second, and down again after.
    h.Run(0.25f);
    // A pulse takes one second: from 1 up to 1.2 in the first half and back in the second. The
    // loop above looked at 0.25 s, on the way up, where it is enough that the scale has left 1.
    EXPECT_NEAR(map.levels[static_cast<size_t>(high)]->transform()->localScale.x, 1.2f, 0.02f);
    h.Run(0.5f);
    EXPECT_NEAR(map.levels[static_cast<size_t>(high)]->transform()->localScale.x, 1.f, 0.02f);
    // Reopening the map does not stack a second pulse.
    menu().MainMenuBtnAction("Map_Exit");
    menu().MainMenuBtnAction("Map_play");
    // The map was closed with the pulse at its low point, so half a second after reopening a
    // single pulse stands at 1.2 again.
    h.Run(0.5f);
    EXPECT_NEAR(map.levels[static_cast<size_t>(high)]->transform()->localScale.x, 1.2f, 0.02f);
}

// The values are both ends of the sixty levels and one between: with 0 no level has stars, and
// with 59 no level is locked.
INSTANTIATE_TEST_SUITE_P(Highs, Layout, ::testing::Values(LayoutCase{0}, LayoutCase{3}, LayoutCase{59}));

// Nothing is stored beforehand, so the full row is the default. With no heart missing there is
// nothing to count down, and HeartTime merely flips the time display, on at the first call and off
// at the second.
TEST_F(Map, ANewInstallShowsFiveHeartsAndNoCountdown) {
    OpenMap();
    EXPECT_EQ(map().heart_t->text, "5/5");
    EXPECT_EQ(HeartsShown(), 5);
    EXPECT_FALSE(map().isCounting);
    EXPECT_FALSE(On(map().heartTime));
    map().HeartTime();
    EXPECT_TRUE(On(map().heartTime));
    map().HeartTime();
    EXPECT_FALSE(On(map().heartTime));
}

// The loss lies exactly one refill period, five minutes, in the past, so the heart is due the
// moment the map opens. It is the fifth, which ends the counting; the extra hour shows that no
// further refill is running.
TEST_F(Map, FourHeartsWithTheRefillDueShowFiveAndStop) {
    Set("Heart", 4);
    LostAgo(TimeSpan(0, 5, 0));
    OpenMap();
    h.Frames(1);
    EXPECT_EQ(Int("Heart"), 5);
    EXPECT_EQ(map().heart_t->text, "5/5");
    EXPECT_EQ(HeartsShown(), 5);
    EXPECT_FALSE(map().isCounting);
    h.AdvanceClock(TimeSpan(1, 0, 0));
    h.Run(1);
    EXPECT_EQ(Int("Heart"), 5);  // never a sixth
}

// The period is five minutes, so a loss 4:53 ago leaves 7 seconds. Three seconds later 4 remain,
// and four more bring the first heart and start the next period. The numbers are shown without
// leading zeros.
TEST_F(Map, EmptyHeartsCountDownAndComeBackOneAPeriod) {
    Set("Heart", 0);
    LostAgo(TimeSpan(0, 4, 53));
    OpenMap();
    EXPECT_EQ(Countdown(), "0:0:7");
    EXPECT_EQ(map().heart_t->text, "0/5");
    h.AdvanceClock(TimeSpan(0, 0, 3));
    h.Frames(1);
    EXPECT_EQ(Countdown(), "0:0:4");
    h.AdvanceClock(TimeSpan(0, 0, 4));
    h.Frames(1);
    EXPECT_EQ(Int("Heart"), 1);
    EXPECT_EQ(map().heart_t->text, "1/5");
    EXPECT_EQ(HeartsShown(), 1);
    h.AdvanceClock(TimeSpan::FromMilliseconds(500));
    h.Frames(1);
    // Half a second into the new period 4:59.5 is left, and the fraction is dropped rather than
    // rounded up to 5:00.
    EXPECT_EQ(Countdown(), "0:4:59");
    // An hour away brings one heart, not twelve.
    h.AdvanceClock(TimeSpan(1, 0, 0));
    h.Frames(1);
    EXPECT_EQ(Int("Heart"), 2);
    EXPECT_TRUE(map().isCounting);
}

// Ten finished levels leave level 7 open, and MapLevel stores it from zero, as 6. Map becomes 1
// here, where the menu's play command writes 0; that value tells the game scene which kind of
// level it is starting.
TEST_F(Map, ALevelWithAHeartLeftIsPlayedThroughTheLoadingScreen) {
    Set("Heart", 1);
    LostAgo(TimeSpan(0, 1, 0));
    Set("MapLevelHigh", 10);
    OpenMap();
    ASSERT_TRUE(h.Click("Canvas/MapPanel/Scroll/Content/Slot7/Level7"));
    EXPECT_EQ(Int("MapLevel"), 6);
    EXPECT_EQ(Int("Map"), 1);
    EXPECT_TRUE(On(game::LoadingController::instance->LoadingImage));
    h.Run(5.2f);
    ASSERT_TRUE(h.Click("Canvas/LoadingScreen/LoadingImage/StartToContinueBtn"));
    h.Run(0.6f);
    EXPECT_EQ(Scene(), "Gameplay");
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_TRUE(On(game::GameManager::instance->heart_top));  // played as a map level
}

// The label follows the wallet through both changes: 40 plus 250 is 290, and less 90 is 200. The
// second change happens while the map is hidden, so a label refreshed just by events received when
// visible would still read 290.
TEST_F(Map, TheCoinCounterFollowsThePurseOpenOrHidden) {
    Set("TotalCoins", 40);
    OpenMap();
    EXPECT_EQ(map().coin_t->text, "40");
    game::Wallet::AddCoins(250);
    h.Frames(1);
    EXPECT_EQ(map().coin_t->text, "290");
    // Spent while the map is closed: right as soon as it shows again.
    menu().MainMenuBtnAction("Map_Exit");
    ASSERT_TRUE(game::Wallet::TrySpendCoins(90));
    h.Frames(1);
    menu().MainMenuBtnAction("Map_play");
    h.Frames(1);
    EXPECT_EQ(map().coin_t->text, "200");
}

// On a new install level 1 alone is open, so level 2 is the first locked one. The result of Click
// is not checked; what counts is that MapLevel keeps -99, its value while no level is chosen, and
// that no loading starts.
TEST_F(Map, ALockedLevelCannotBeTapped) {
    OpenMap();
    h.Click("Canvas/MapPanel/Scroll/Content/Slot2/Level2");
    EXPECT_EQ(Int("MapLevel"), -99);
    EXPECT_FALSE(On(game::LoadingController::instance->LoadingImage));
}

TEST_F(Map, NoHeartsRefusesTheLevelWithAToastAndTheHeartPanel) {
    Set("Heart", 0);
    // One minute into the period no heart is due. A loss five minutes back would hand one out on
    // opening, and the level would be playable.
    LostAgo(TimeSpan(0, 1, 0));
    OpenMap();
    map().SelectLevel(1);
    EXPECT_TRUE(h.Logged("Hearts are 0"));
    ASSERT_NE(engine::Toast::instance(), nullptr);
    EXPECT_EQ(engine::Toast::instance()->text(), "Hearts are Empty");
    EXPECT_EQ(engine::Toast::instance()->position(), engine::ToastPosition::BottomCenter);
    EXPECT_TRUE(On(map().heartPanel));
    // The refusal comes before anything is stored, so no level choice is left behind for a later
    // start.
    EXPECT_EQ(Int("MapLevel"), -99);
    EXPECT_FALSE(On(game::LoadingController::instance->LoadingImage));
}

// An advert that was closed early reports false and must leave the 2 hearts as they are. A
// completed one fills the row to 5 whatever was there, instead of adding a fixed number.
TEST_F(Map, TheVideoRefillFillsTheHeartsOnlyWhenCompleted) {
    Set("Heart", 2);
    LostAgo(TimeSpan(0, 1, 0));
    OpenMap();
    map().CompleteMethod(false, "Scripted");
    EXPECT_EQ(Int("Heart"), 2);
    EXPECT_TRUE(h.Logged("Closed rewarded from: Scripted -> Completed False"));

    // Through the heart panel's button and the reward table (code 13).
    h.Run(1);  // the advert gateway has its video loaded
    map().heartPanel->SetActive(true);
    ASSERT_TRUE(h.Click("Canvas/heartPanel/Card/watchVideoChance"));
    // The button notes which reward is wanted before the video runs, and completing the video pays
    // according to that code. The two steps are linked through the stored value, so it has to be
    // set by the time the advert finishes.
    EXPECT_EQ(Int("rewardValue"), 13);
    h.ads().CompleteShowing();
    h.Frames(2);
    EXPECT_EQ(Int("Heart"), 5);
    EXPECT_TRUE(h.Logged("-> Completed True"));
    EXPECT_EQ(map().heart_t->text, "5/5");
}

TEST_F(Map, TheMoreHeartsButtonIsThereOnlyWithAHeartMissing) {
    Set("Heart", 4);
    LostAgo(TimeSpan(0, 1, 0));
    OpenMap();
    ASSERT_TRUE(On("Canvas/MapPanel/Header/MoreHearts"));
    ASSERT_TRUE(h.Click("Canvas/MapPanel/Header/MoreHearts"));
    EXPECT_TRUE(On(map().heartPanel));
    map().heartPanel->SetActive(false);
    map().CompleteMethod(true, "Scripted");  // the video filled them
    h.Frames(2);
    EXPECT_FALSE(On("Canvas/MapPanel/Header/MoreHearts")) << "a full row has nothing for the out-of-hearts video to fill";
}

struct DateCase {
    const char* name;
    std::string text;        // what "AfterHeartLose" holds
    const char* countdown;   // what the map shows at once
    bool rewritten;          // the text was replaced by now
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class RefillDate : public ::testing::TestWithParam<DateCase>, public MenuFixture {};

// The fake clock stands at 23 Dec 2026, 9:00:00; each text is two minutes before it.
TEST_P(RefillDate, ATextFromAnotherCultureIsReadAndDamageCountsFromNow) {
    const DateCase c = GetParam();
    Set("Heart", 3);
    Set("AfterHeartLose", c.text);
    Open();
    menu().MainMenuBtnAction("Map_play");
    h.Frames(1);
    MapLevelController& map = *MapLevelController::instance;
    EXPECT_EQ(map.timeLeftText->text, c.countdown);
    EXPECT_EQ(Str("AfterHeartLose") != c.text, c.rewritten);
    if (c.rewritten) {
        EXPECT_EQ(Str("AfterHeartLose"), "12/23/2026 9:00:00 AM");
        EXPECT_TRUE(h.Logged("Saved date AfterHeartLose"));
    }
    // Either way the refill goes on.
    h.AdvanceClock(TimeSpan(0, 5, 0));
    h.Frames(1);
    EXPECT_EQ(Int("Heart"), 4);
}

// The readable texts all mean 8:58, two minutes before the clock, so 3:00 of the five minutes
// remain. AheadOfTheClock is a well-formed date but lies a day in the future; taken as it stands
// it would put the refill off by that day, so it is treated like a damaged one and replaced by the
// present time.
INSTANTIATE_TEST_SUITE_P(Texts, RefillDate,
                         ::testing::Values(DateCase{"CurrentCulture", "12/23/2026 8:58:00 AM", "0:3:0", false},
                                           DateCase{"German", "23.12.2026 08:58:00", "0:3:0", false},
                                           DateCase{"Iso", "2026-12-23T08:58:00", "0:3:0", false},
                                           DateCase{"Damaged", "12/23/2026 8:5", "0:5:0", true},
                                           DateCase{"Missing", "", "0:5:0", true},
                                           DateCase{"AheadOfTheClock", "12/24/2026 9:00:00 AM", "0:5:0", true}));

}  // namespace
