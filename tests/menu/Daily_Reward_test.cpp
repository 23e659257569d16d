// The daily reward panel and the daily marker in the real menu scene: renewal and countdown, the
// free gift, the video slots and their order, the treasure, and a renewal time that cannot be read.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "engine/services/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/Daily_Reward.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::TimeSpan;
using game::Daily_Reward;
using menutest::MenuFixture;

// Tests that need saved values write them before OpenDaily, since the panel acts on them at start
// and in its first frame.
class Daily : public ::testing::Test, public MenuFixture {
protected:
    // Goes in through the real dock button. The check is an EXPECT because a fatal ASSERT cannot
    // be used in a function that returns a value.
    Daily_Reward& OpenDaily() {
        Open();
        EXPECT_TRUE(h.Click("Canvas/MainMenuPanel/Dock/DailyRewardButton"));
        h.Frames(1);
        return *Daily_Reward::instance;
    }
    // Fakes an earlier renewal, stored as text in the current culture's format, the same format
    // the renewal test parses back. Call it before OpenDaily.
    void RenewedAgo(TimeSpan ago) {
        Set("DailyTimeStart", 1);
        Set("DailyCounting", engine::Culture::current().ToString(h.clock().Now() - ago));
    }
};

TEST_F(Daily, TheFirstOpeningRenewsAtOnceAndCountsDownTwelveHoursAndTenSeconds) {
    Daily_Reward& d = OpenDaily();
    EXPECT_EQ(Int("DailyTimeStart"), 1);
    EXPECT_EQ(Int("freereward"), 0);
    h.AdvanceClock(TimeSpan(0, 0, 1));
    h.Frames(1);
    EXPECT_EQ(d.dailyText->text, "12:0:9");
    // The full wait is 43210 s; taking off 1 s and then 36004 s leaves 7205 s, shown as 2:0:5
    // without zero padding.
    h.AdvanceClock(TimeSpan(10, 0, 4));
    h.Frames(1);
    EXPECT_EQ(d.dailyText->text, "2:0:5");
}

TEST_F(Daily, TwoDaysLaterTheFirstFrameRenewsAndAClaimedGiftStaysCoveredUntilThen) {
    RenewedAgo(TimeSpan::FromDays(2));
    Set("freereward", 1);
    Daily_Reward& d = OpenDaily();
    EXPECT_TRUE(On(d.freeClaimed));  // shown at start, the renewal does not lift it
    EXPECT_EQ(Int("freereward"), 0);
    engine::DateTime renewed;
    ASSERT_TRUE(engine::Culture::current().TryParse(Str("DailyCounting"), renewed));
    EXPECT_LT(h.clock().Now() - renewed, TimeSpan(0, 0, 1));
}

TEST_F(Daily, TheFreeGiftPaysAHundredCoinsOnce) {
    Set("TotalCoins", 20);
    Daily_Reward& d = OpenDaily();
    ASSERT_TRUE(h.Click("Canvas/dailyReward/Card/FreeReward/FreeRewardBtn"));
    EXPECT_EQ(game::Wallet::Coins(), 120);
    // The claim is kept in the same saved flag that a renewal sets back to 0.
    EXPECT_EQ(Int("freereward"), 1);
    EXPECT_TRUE(On(d.freeClaimed));
    EXPECT_EQ(d.cointxt->text, "120");
}

TEST_F(Daily, SlotsPayInTurnAndEachOpensTheNext) {
    Set("TotalCoins", 0);
    Set("Diamonds", 0);
    Daily_Reward& d = OpenDaily();
    struct Step {
        int slot, coins, diamonds;
    };
    // Totals run on from slot to slot: 300 coins, then 50 diamonds, then 100 more to make 150. The
    // order matters, as each claim enables the next button.
    for (Step s : {Step{0, 300, 0}, Step{1, 300, 50}, Step{2, 300, 150}}) {
        const size_t i = static_cast<size_t>(s.slot);
        // A slot takes three calls: WatchVideo requests it, CompleteMethod swaps its offer for the
        // claim, and CompleteVideo pays and locks it.
        d.WatchVideo(s.slot);
        EXPECT_EQ(Int("rewardValue"), 15);
        d.CompleteMethod();
        EXPECT_TRUE(On(d.claim[i])) << s.slot;
        EXPECT_FALSE(On(d.allReward[i])) << s.slot;
        d.CompleteVideo(s.slot);
        EXPECT_EQ(game::Wallet::Coins(), s.coins) << s.slot;
        EXPECT_EQ(game::Wallet::Diamonds(), s.diamonds) << s.slot;
        EXPECT_TRUE(On(d.locks[i])) << s.slot;
        EXPECT_FALSE(d.reward_btn[i]->interactable) << s.slot;
        // For slot 2 this reads index 3, so reward_btn needs at least four entries.
        EXPECT_TRUE(d.reward_btn[i + 1]->interactable) << s.slot;
    }
}

TEST_F(Daily, TwoRequestedSlotsMakeTheLastOneClaimable) {
    Daily_Reward& d = OpenDaily();
    // Requests do not queue up: the second replaces the first, and CompleteMethod acts on slot 2
    // alone.
    d.WatchVideo(1);
    d.WatchVideo(2);
    d.CompleteMethod();
    EXPECT_TRUE(On(d.claim[2]));
    EXPECT_FALSE(On(d.claim[1]));
    Set("DailyVideo", 9);  // tampered: nothing to show, nothing breaks
    d.CompleteMethod();
    // An out-of-range slot must not fall back to the first one.
    EXPECT_FALSE(On(d.claim[0]));
}

TEST_F(Daily, TheTreasureGivesCoinsDiamondsOrABladeFromTwelveAndClosesAfterThreeAndAHalfSeconds) {
    struct Case {
        int draw, coins, diamonds;
        const char* weapon;
    };
    for (Case c : {Case{0, 500, 0, ""}, Case{1, 0, 150, ""}, Case{2, 0, 0, "UnlockWeapon15"}}) {
        Set("TotalCoins", 0);
        Set("Diamonds", 0);
        Daily_Reward& d = OpenDaily();
        // Queue order matters: the first number picks the prize, the second the blade, counted
        // from 0, so 3 gives 12 + 3 = 15.
        h.random().QueueInt(c.draw);
        h.random().QueueInt(3);  // the fourth blade picture: weapon 15
        d.CompleteVideo(3);
        EXPECT_TRUE(On(d.treasure)) << c.draw;
        EXPECT_EQ(game::Wallet::Coins(), c.coins) << c.draw;
        EXPECT_EQ(game::Wallet::Diamonds(), c.diamonds) << c.draw;
        if (*c.weapon) {
            EXPECT_EQ(Int(c.weapon, 0), 1);
        }
        // The checks at 3.4 s and 3.6 s bracket the 3.5 s closing time.
        h.Run(3.4f);
        EXPECT_TRUE(On(d.treasure)) << c.draw;
        h.Run(0.2f);
        EXPECT_FALSE(On(d.treasure)) << c.draw;
    }
}

TEST_F(Daily, TheMarkerShowsTwentyThreeHoursAfterTheFirstLaunchAndTheButtonHidesIt) {
    Open();
    auto* marker = engine::GameObject::Find("Canvas/MainMenuPanel/Dock/DailyRewardButton")->GetComponent<game::DailyReward>();
    ASSERT_NE(marker, nullptr);
    // One minute short of 23 hours; the second jump makes up the difference. Each jump is followed
    // by over a second of frames, giving the marker time to notice it.
    h.AdvanceClock(TimeSpan(22, 59, 0));
    h.Run(1.1f);
    EXPECT_FALSE(On(marker->rewardsNotification));
    h.AdvanceClock(TimeSpan(0, 1, 0));
    h.Run(1.1f);
    EXPECT_TRUE(On(marker->rewardsNotification));
    ASSERT_TRUE(h.Click("Canvas/MainMenuPanel/Dock/DailyRewardButton"));
    EXPECT_FALSE(On(marker->rewardsNotification));
}

}  // namespace
