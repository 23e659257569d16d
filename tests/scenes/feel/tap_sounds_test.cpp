// A tap on a control answers with a sound: the click, or the till where it paid. These are the
// controls whose own action plays nothing (video offers, the map's levels and hearts, the ball
// sort menu's switches and tube styles, the social pages, the theme shop's buttons, the puzzles'
// win offers); each case walks to its control the way a player does, taps it, and listens for a
// quarter of a second. A video that pays is heard too: the reward chime rings with every payout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/support/Harness.h"

namespace {

struct Case {
    const char* what;
    const char* scene;
    float settle;                          // seconds after the load (past splashes)
    std::vector<std::string> path;         // the taps; the last is the one listened to
    std::string clip;                      // the sound it must make
    std::vector<std::pair<const char*, int>> prefs = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class TapSounds : public testing::TestWithParam<Case> {};

TEST_P(TapSounds, TheTapIsHeard) {
    const Case& c = GetParam();
    test::Harness h;
    h.prefs().Set("PrivacyAge", 1);
    h.prefs().Set("TotalCoins", 5000);
    for (auto& [key, value] : c.prefs) h.prefs().Set(key, value);
    h.Load(c.scene);
    h.Run(c.settle);
    for (size_t i = 0; i + 1 < c.path.size(); ++i) {
        ASSERT_TRUE(h.Click(c.path[i])) << c.path[i];
        h.Run(0.8f);
    }
    h.audio().ClearEvents();
    ASSERT_TRUE(h.Click(c.path.back())) << c.path.back();
    h.Run(0.25f);
    EXPECT_EQ(h.audio().PlayCount(c.clip), 1) << c.what << ": no " << c.clip << " after the tap";
}

const std::string kMap = "Canvas/MainMenuPanel/Modes/Map_play";
const std::string kSettings = "Canvas/MainMenuPanel/TopBar/settings";
const std::string kDaily = "Canvas/MainMenuPanel/Dock/DailyRewardButton";
const std::string kTubeShop = "Canvas/MainMenuPanel/Tabs/ShopTab";
const std::string kBallSettings = "Canvas/MainMenuPanel/Tabs/SettingTab";
const std::string kShop = "Canvas/MainMenuPanel/Dock/shop";
const std::string kThemeTab = "Canvas/ShopPanel/Card/Tabs/BgTab";
const std::string kThemes = "Canvas/ShopPanel/Card/Content/shopBgPanel/List/Content/";

INSTANTIATE_TEST_SUITE_P(
    Controls, TapSounds,
    testing::Values(
        Case{"a map level", "MainMenu", 3.2f, {kMap, "Canvas/MapPanel/Scroll/Content/Slot1/Level1"}, "click"},
        Case{"the map's hearts", "MainMenu", 3.2f, {kMap, "Canvas/MapPanel/Header/Hearts"}, "click"},
        Case{"a daily video slot", "MainMenu", 3.2f, {kDaily, "Canvas/dailyReward/Card/Slot0"}, "click"},
        Case{"the gem bank's collect", "MainMenu", 3.2f, {"Canvas/MainMenuPanel/GemBankButton", "Canvas/GemBankPanel/Card/GetGems"}, "click"},
        Case{"a social page's first visit pays", "MainMenu", 3.2f, {kSettings, "Canvas/SettingsPanel/Card/Social/openLink2"}, "cash"},
        Case{"a social page visited before", "MainMenu", 3.2f, {kSettings, "Canvas/SettingsPanel/Card/Social/openLink2"}, "click",
             {{"insta_visit", 1}}},
        Case{"a promoted game", "MainMenu", 3.2f, {kSettings, "Canvas/SettingsPanel/Card/PromtionGames/Game1"}, "click"},
        Case{"ball sort's diamonds video", "BallSort", 9.5f, {"Canvas/MainMenuPanel/WatchVideoDiamond"}, "click"},
        Case{"ball sort's coins video", "BallSort", 9.5f, {"Canvas/MainMenuPanel/WatchVideoCions"}, "click"},
        Case{"ball sort's music switch", "BallSort", 9.5f, {kBallSettings, "Canvas/SettingPanel/Card/MusicToggle"}, "click"},
        Case{"ball sort's sound switch turned on", "BallSort", 9.5f, {kBallSettings, "Canvas/SettingPanel/Card/SoundToggle"}, "click",
             {{"Sound", 0}}},
        Case{"ball sort's settings done", "BallSort", 9.5f, {kBallSettings, "Canvas/SettingPanel/Card/Close"}, "click"},
        Case{"a tube style owned", "BallSort", 9.5f, {kTubeShop, "Canvas/ShopPanel/Card/StyleList/Content/Style0"}, "click"},
        Case{"a tube style bought", "BallSort", 9.5f, {kTubeShop, "Canvas/ShopPanel/Card/StyleList/Content/Style2"}, "cash"},
        Case{"a tube style the coins miss", "BallSort", 9.5f, {kTubeShop, "Canvas/ShopPanel/Card/StyleList/Content/Style2"}, "click",
             {{"TotalCoins", 0}}},
        Case{"a theme bought", "MainMenu", 3.2f, {kShop, kThemeTab, kThemes + "Item1/ActionButton"}, "cash"},
        Case{"a theme the coins miss", "MainMenu", 3.2f, {kShop, kThemeTab, kThemes + "Item1/ActionButton"}, "click",
             {{"TotalCoins", 0}}},
        Case{"an owned theme chosen", "MainMenu", 3.2f, {kShop, kThemeTab, kThemes + "Item1/ActionButton"}, "click",
             {{"Bg_unlocked1", 1}}},
        Case{"the board's add tube", "FruitSort", 1.5f, {"Canvas/BranchVideo"}, "click"}));

// A video watched to its end is heard to pay: the reward chime, once, whatever it paid.
TEST(TapSounds, AFinishedVideoRingsTheRewardChime) {
    const Case videos[] = {
        {"the gem bottle", "MainMenu", 3.2f, {"Canvas/MainMenuPanel/gemBottle"}, "reward"},
        {"the map's hearts", "MainMenu", 3.2f, {kMap, "Canvas/MapPanel/Header/MoreHearts", "Canvas/heartPanel/Card/watchVideoChance"}, "reward",
         {{"Heart", 2}}},
        {"ball sort's diamonds", "BallSort", 9.5f, {"Canvas/MainMenuPanel/WatchVideoDiamond"}, "reward"},
        {"ball sort's coins", "BallSort", 9.5f, {"Canvas/MainMenuPanel/WatchVideoCions"}, "reward"},
    };
    for (const Case& c : videos) {
        test::Harness h;
        h.prefs().Set("PrivacyAge", 1);
        for (auto& [key, value] : c.prefs) h.prefs().Set(key, value);
        h.Load(c.scene);
        h.Run(c.settle);
        if (h.ads().showing()) {  // ball sort's splash ends with an advert: closed, as a player would
            h.ads().CloseShowing();
            h.Run(0.5f);
        }
        for (const std::string& step : c.path) {
            ASSERT_TRUE(h.Click(step)) << c.what << ": " << step;
            h.Run(0.6f);
        }
        ASSERT_TRUE(h.ads().showing()) << c.what << ": no video came up";
        h.audio().ClearEvents();
        h.ads().CompleteShowing();
        h.ads().CloseShowing();
        h.Run(0.5f);
        EXPECT_EQ(h.audio().PlayCount(c.clip), 1) << c.what << ": the payout was not heard once";
    }
}

// The puzzles' win panels: their video offers click like the fruit game's.
TEST(TapSounds, ThePuzzlesWinOffersClick) {
    for (const char* scene : {"FruitSort", "ColorSort"}) {
        for (const char* offer : {"coin2x_btn", "diamond2x_btn"}) {
            test::Harness h;
            h.Load(scene);
            h.Frames(2);
            engine::Transform* panel = engine::GameObject::Find("Canvas")->transform()->Find("completePanel");
            ASSERT_NE(panel, nullptr) << scene;
            panel->gameObject()->SetActive(true);
            h.Run(0.8f);  // popped in
            h.audio().ClearEvents();
            ASSERT_TRUE(h.Click(std::string("Canvas/completePanel/Card/") + offer)) << scene << " " << offer;
            h.Run(0.25f);
            EXPECT_EQ(h.audio().PlayCount("click"), 1) << scene << ": " << offer << " is silent";
        }
    }
}

// A colour sort tube lifts with a sound, once a lift: setting it down again is quiet, the next
// lift is heard again.
TEST(TapSounds, AColourSortTubeIsHeardToLift) {
    test::Harness h;
    h.Load("ColorSort");
    h.Run(1.0f);
    const std::string tube = "Canvas/Board/Level1/Tube0/Liquid/Holder/Button";
    h.audio().ClearEvents();
    ASSERT_TRUE(h.Click(tube));
    h.Run(0.5f);
    EXPECT_EQ(h.audio().PlayCount("ball_lift"), 1) << "the lift was not heard";
    ASSERT_TRUE(h.Click(tube));  // set down
    h.Run(0.8f);
    EXPECT_EQ(h.audio().PlayCount("ball_lift"), 1) << "setting down sounded like a lift";
    ASSERT_TRUE(h.Click(tube));
    h.Run(0.5f);
    EXPECT_EQ(h.audio().PlayCount("ball_lift"), 2) << "the second lift was not heard";
}

}  // namespace
