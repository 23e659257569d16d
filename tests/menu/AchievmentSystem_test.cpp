// The achievements panel in the real menu scene: a row's progress, stars and claim, the chain of
// tiers (a count past its target shown as it is), the count and the dot, claims by a wrong name, and which
// weapons count.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/AchievmentSystem.h"
#include "tests/menu/MenuFixture.h"

namespace {

using game::AchievmentSystem;
using menutest::MenuFixture;

class Achievements : public ::testing::Test, public MenuFixture {
protected:
    // The menu with row 0 needing 50, 200 and 500 fruits and paying 5, 10 and 20 diamonds.
    AchievmentSystem& OpenPanel() {
        Open();
        menu().MainMenuBtnAction("achievment_open");
        h.Frames(1);
        AchievmentSystem& a = *AchievmentSystem::instance;
        a.allItems[0] = {"smash", {50, 200, 500}, {5, 10, 20}};
        a.DataSortAtStart();
        return a;
    }
    static std::string Row(AchievmentSystem& a, int r) { return a.remainingText[static_cast<size_t>(r)]->text; }
};

TEST_F(Achievements, AMetThresholdOffersTheClaimAndTheClaimMovesToTheNextTier) {
    Set("FruitCount", 50);
    Set("Diamonds", 0);
    AchievmentSystem& a = OpenPanel();
    EXPECT_EQ(Row(a, 0), "50/50");
    EXPECT_FLOAT_EQ(a.fillBar[0]->fillAmount, 1);
    EXPECT_TRUE(On(a.claimBtn[0]));
    EXPECT_EQ(a.reward[0]->text, "5");

    ASSERT_TRUE(h.Click("Canvas/achievmentPanel/Card/Row0/claimBtn"));
    EXPECT_EQ(game::Wallet::Diamonds(), 5);
    EXPECT_EQ(Int("smashIt"), 1);
    EXPECT_EQ(Row(a, 0), "50/200");
    EXPECT_TRUE(On(a.firstStar[0]));
    EXPECT_FALSE(On(a.secondStar[0]));
    EXPECT_FLOAT_EQ(a.fillBar[0]->fillAmount, 0.25f);
    EXPECT_FALSE(On(a.claimBtn[0]));
    EXPECT_TRUE(On(a.diamondAnim));
    h.Run(3.1f);
    EXPECT_FALSE(On(a.diamondAnim));
}

TEST_F(Achievements, ACounterPastSeveralTiersIsClaimedOneTierAtATimeToTheEnd) {
    Set("FruitCount", 900);
    Set("Diamonds", 0);
    AchievmentSystem& a = OpenPanel();
    for (int tier = 1; tier <= 3; ++tier) {
        ASSERT_TRUE(On(a.claimBtn[0])) << tier;
        // The count as it is, past the tier's target; the bar full.
        const std::string target = std::to_string(a.allItems[0].rewardItem[static_cast<size_t>(tier - 1)]);
        EXPECT_EQ(Row(a, 0), "900/" + target) << tier;
        EXPECT_FLOAT_EQ(a.fillBar[0]->fillAmount, 1) << tier;
        a.CliamReward("smashIt");
        EXPECT_EQ(Int("smashIt"), tier);
    }
    EXPECT_EQ(game::Wallet::Diamonds(), 35);
    EXPECT_EQ(Row(a, 0), "500/500");
    EXPECT_EQ(a.reward[0]->text, "0");
    EXPECT_TRUE(On(a.thirdStar[0]));
    EXPECT_FALSE(On(a.claimBtn[0]));
    a.CliamReward("smashIt");  // nothing left to pay
    EXPECT_EQ(game::Wallet::Diamonds(), 35);
}

TEST_F(Achievements, TheCountFollowsTheRowsStillClaimableWhileTheDotWaitsForTheNextOpening) {
    Set("FruitCount", 60);
    Set("MapLevel", 40);
    Set("MapPlay", 0);
    AchievmentSystem& a = OpenPanel();
    a.allItems[5] = {"map", {10, 30, 59}, {1, 2, 3}};
    a.DataSortAtStart();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.count_text->text, "2");
    EXPECT_TRUE(a.Dot->activeSelf());
    a.CliamReward("smashIt");
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.count_text->text, "1");
    EXPECT_FALSE(a.Dot->activeSelf());  // hidden although the map row is still there to claim
    menu().MainMenuBtnAction("achievment_close");
    menu().MainMenuBtnAction("achievment_open");
    EXPECT_TRUE(a.Dot->activeSelf());

    const int diamonds = game::Wallet::Diamonds();
    a.CliamReward("MapPlay");  // the tier's key, not the claim's name
    EXPECT_EQ(game::Wallet::Diamonds(), diamonds);
    EXPECT_EQ(Int("MapPlay"), 0);
    EXPECT_FALSE(a.Dot->activeSelf());
    a.CliamReward("mapPlay");
    EXPECT_EQ(Int("MapPlay"), 1);
}

TEST_F(Achievements, TheWarriorCountsOwnedWeaponsUpToFiftyNine) {
    for (int w : {0, 12, 59, 60, 61, 70}) Set("UnlockWeapon" + std::to_string(w), 1);
    EXPECT_EQ(AchievmentSystem::OwnedWeapons(), 3);
    AchievmentSystem& a = OpenPanel();
    EXPECT_EQ(Row(a, 2).substr(0, 2), "3/");
}

TEST_F(Achievements, ATierOutsideZeroToThreeFreezesItsRowAndPaysNothing) {
    Set("FruitCount", 900);
    Set("smashIt", 7);
    Set("Diamonds", 0);
    AchievmentSystem& a = OpenPanel();
    EXPECT_FALSE(On(a.claimBtn[0]));
    a.CliamReward("smashIt");
    EXPECT_EQ(game::Wallet::Diamonds(), 0);
    EXPECT_EQ(Int("smashIt"), 7);
}

}  // namespace
