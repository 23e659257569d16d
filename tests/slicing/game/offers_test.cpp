// The results' payouts and video offers in the real "Gameplay" scene: the balloon picks, the
// double coins and diamonds, the second chance, the hearts refill and the skip. A video pays only
// when it reports its reward; one closed early pays nothing and leaves the offer where it was.
#include <gtest/gtest.h>

#include <string>

#include "core/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenRect.h"

namespace {

using engine::Prefs;

bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

struct Level {
    test::Harness h;
    explicit Level(std::initializer_list<std::pair<const char*, int>> prefs = {}) {
        h.prefs().Set("Toturial", 1);
        for (auto& [k, v] : prefs) h.prefs().Set(k, v);
        h.Load("Gameplay");
        h.Frames(5);  // the advert gateway starts and its first video loads
    }
    game::GameManager& gm() { return *game::GameManager::instance; }
    void Win() {
        gm().UpdateFruits(gm().levelFruits);
        h.Run(1.6f);
    }
    /// Presses a video offer and lets its video end (or be closed early), as a player would.
    void Video(const std::string& button, bool toTheEnd) {
        ASSERT_TRUE(h.Click(button)) << button;
        ASSERT_TRUE(h.ads().showing()) << "no video came up for " << button;
        if (toTheEnd) h.ads().CompleteShowing();
        h.ads().CloseShowing();
        h.Frames(3);
    }
};

TEST(Balloon, ThreePicksPayFiftyToSeventyNineEachThenNoThanksAndARenewalOpensThreeMore) {
    Level l({{"TotalCoins", 1000}});
    l.Win();
    int paid = 1200;
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), paid);
    ASSERT_TRUE(l.h.Click("Canvas/GameCompletePanel/balloonbtn"));
    l.h.Run(0.5f);
    ASSERT_TRUE(On(l.gm().rewardPannel));
    EXPECT_FALSE(On(l.gm().balloonbtn));
    const int draws[] = {50, 79, 64};  // the ends of the range and one between
    for (int i = 0; i < 3; ++i) {
        l.h.random().QueueInt(draws[i]);
        EXPECT_FALSE(On(l.gm().Nothanks));
        ASSERT_TRUE(l.h.Click("Canvas/rewardPannel/Card/rwdbtn" + std::to_string(i)));
        paid += draws[i];
        EXPECT_EQ(Prefs::GetInt("TotalCoins"), paid);
        EXPECT_EQ(l.gm().rewardtxt[static_cast<size_t>(i)]->text, std::to_string(draws[i]));
        EXPECT_TRUE(On(l.gm().coinImg[static_cast<size_t>(i)]));
        EXPECT_FALSE(On(l.gm().rwdbtn[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(paid - 1200, 50 + 79 + 64);
    EXPECT_TRUE(On(l.gm().Nothanks));
    l.h.Run(0.5f);
    EXPECT_FALSE(On(l.gm().coinimg));  // the flying coin is gone after 0.46 s
    l.gm().Rewardclick(0);  // a fourth pick, had a button been reachable
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), paid);

    // A renewal: the buttons open again and three more picks pay; old amounts stay until re-picked.
    l.Video("Canvas/rewardPannel/Card/Nothanks/watchVideoBallon", true);
    EXPECT_EQ(l.gm().rwadcount, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(On(l.gm().rwdbtn[static_cast<size_t>(i)]));
        EXPECT_TRUE(l.gm().rwdbtn[static_cast<size_t>(i)]->GetComponent<engine::Button>()->interactable);
    }
    EXPECT_EQ(l.gm().rewardtxt[2]->text, "64");
    l.h.random().QueueInt(70);
    ASSERT_TRUE(l.h.Click("Canvas/rewardPannel/Card/rwdbtn1"));
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), paid + 70);
    ASSERT_TRUE(l.h.Click("Canvas/rewardPannel/Card/Nothanks"));
    EXPECT_FALSE(On(l.gm().rewardPannel));
}

TEST(CompleteOffers, DoubleCoinsAndDiamondsPayOnceTheirVideoHasPaid) {
    Level l({{"TotalCoins", 100}, {"Diamonds", 3}});
    l.Win();
    EXPECT_TRUE(On(l.gm().Reward2XBtn));
    EXPECT_TRUE(On(l.gm().Reward2XDiamond));

    l.Video("Canvas/GameCompletePanel/Card/Offers/Reward2XBtn", false);  // closed early
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 300);
    EXPECT_TRUE(On(l.gm().Reward2XBtn));
    EXPECT_EQ(l.gm().RewardEarnedCoins->text, "200");

    l.Video("Canvas/GameCompletePanel/Card/Offers/Reward2XBtn", true);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 500);
    EXPECT_EQ(l.gm().RewardEarnedCoins->text, "400");
    EXPECT_EQ(l.gm().coins->text, "500");
    EXPECT_FALSE(On(l.gm().Reward2XBtn));
    EXPECT_EQ(Prefs::GetInt("rewardValue"), 4);

    // The offer left moves to the middle of the card.
    l.h.Frames(1);
    engine::Rect card = test::ScreenRect("Canvas/GameCompletePanel/Card"), left = test::ScreenRect("Canvas/GameCompletePanel/Card/Offers/Reward2XDiamond");
    EXPECT_NEAR(left.x + left.width / 2, card.x + card.width / 2, 0.5f);

    l.h.Run(5.5f);  // a payout blocks the next for five seconds
    l.Video("Canvas/GameCompletePanel/Card/Offers/Reward2XDiamond", true);
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 23);
    EXPECT_EQ(l.gm().diamond->text, "23");
    EXPECT_FALSE(On(l.gm().Reward2XDiamond));
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 500);
}

TEST(SecondChance, OfferedOnceAtTheFirstMissWithTheLevelHeld) {
    Level l({{"Continuos_Fail", 1}});
    l.gm().CheckLevelFail(true);
    l.h.Run(0.5f);
    EXPECT_FALSE(On(l.gm().WatchVideoPanel));  // the miss is seen first
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    l.h.Run(0.2f);
    EXPECT_TRUE(On(l.gm().WatchVideoPanel));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(On(l.gm().GameFailPanel));

    l.Video("Canvas/WatchVideoPanel/Card/watched", false);  // closed early: still held, still offered
    EXPECT_TRUE(On(l.gm().WatchVideoPanel));
    EXPECT_EQ(engine::Time::timeScale, 0.f);

    l.Video("Canvas/WatchVideoPanel/Card/watched", true);
    EXPECT_FALSE(On(l.gm().WatchVideoPanel));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(game::WeaponsShootingController::canShoot);
    l.h.Run(1.5f);
    EXPECT_FALSE(On(l.gm().GameFailPanel));
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 1);  // the paid video counted no loss

    l.gm().CheckLevelFail(true);  // the next miss of the same level just loses
    l.h.Run(1.5f);
    EXPECT_FALSE(On(l.gm().WatchVideoPanel));
    EXPECT_TRUE(On(l.gm().GameFailPanel));
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 2);
}

TEST(SecondChance, AMissWhilePausedOffersItInPlaceOfThePausePanel) {
    Level l;
    ASSERT_TRUE(l.h.Click("Canvas/TopScoreBar/pause"));
    l.gm().CheckLevelFail(true);  // the blade thrown just before the pause
    l.h.Run(0.7f);                // pause leaves the time scale alone: the offer comes as usual
    EXPECT_TRUE(On(l.gm().WatchVideoPanel));
    EXPECT_FALSE(On(l.gm().GamePausePanel));
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);  // no "resume" beneath the offer sets the level running
    l.h.Frames(1);
    engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    l.h.Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    l.Video("Canvas/WatchVideoPanel/Card/watched", true);
    EXPECT_FALSE(On(l.gm().GamePausePanel));
    EXPECT_TRUE(game::WeaponsShootingController::canShoot);
}

TEST(SecondChance, NoCountsOneLossAndSpendsAHeartOnTheMap) {
    Level l({{"Map", 1}, {"Heart", 3}});
    l.gm().CheckLevelFail(true);
    l.gm().CheckLevelFail(true);  // a second blade of the same moment changes nothing
    l.h.Run(0.9f);
    ASSERT_TRUE(l.h.Click("Canvas/WatchVideoPanel/Card/no"));
    l.h.Run(1.5f);
    EXPECT_TRUE(On(l.gm().GameFailPanel));
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 1);
    EXPECT_EQ(Prefs::GetInt("Heart"), 2);
    EXPECT_EQ(Prefs::GetInt("levelEndCounter"), 1);
}

TEST(HeartsRefill, SetsFiveWhateverTheCountWas) {
    for (int hearts : {0, -3}) {
        Level l({{"Map", 1}, {"Heart", hearts}});
        l.gm().CheckLevelFail(true);
        l.h.Run(0.9f);
        ASSERT_TRUE(l.h.Click("Canvas/WatchVideoPanel/Card/no"));
        l.h.Run(1.5f);
        ASSERT_TRUE(On(l.gm().heart_panel)) << hearts;
        l.Video("Canvas/heart_panel/Card/WatchVideoHearts", true);
        EXPECT_EQ(Prefs::GetInt("Heart"), 5) << hearts;
        EXPECT_FALSE(On(l.gm().heart_panel));
        for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(On(l.gm().hearts_top[i])) << hearts;
    }
}

TEST(SkipOffer, TheVideoClearsTheLossCountAndPlaysTheNextLevel) {
    Level l({{"Continuos_Fail", 4}, {"LevelNo", 6}});
    ASSERT_TRUE(On(l.gm().skipLvlPanel));
    l.h.Run(0.5f);
    l.Video("Canvas/skipLvlPanel/Card/WatchVideoToSkip", true);
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 0);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 7);
}

}  // namespace
