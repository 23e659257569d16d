// The level flow around the tubes: the first level's tutorial, a random level after the last,
// the win panel with its two offers, the ways out of the scene, and the commands.
#include <gtest/gtest.h>

#include <limits>

#include "colorsort/checking.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "menu/MainMenuController.h"
#include "engine/object/GameObject.h"
#include "scenes/RewardRoutes.h"
#include "scenes/colorsort/ColorSortData.h"
#include "tests/colorsort/Puzzle.h"

namespace {

using test::Puzzle;

// Plays the shipped first level (two pours) and waits for the win panel.
void WinFirstLevel(Puzzle& p) {
    ASSERT_TRUE(p.Tap(0));
    ASSERT_TRUE(p.Tap(1));
    p.Settle();
    ASSERT_TRUE(p.Tap(0));
    ASSERT_TRUE(p.Tap(2));
    p.Settle();
    p.h().Run(2.2f);
    ASSERT_TRUE(p.cm().completePanel->activeSelf());
}

TEST(Flow, TheFirstLevelShowsItsTutorialUntilTheFirstPour) {
    Puzzle p;
    p.Start(0);
    game::ColorManager& cm = p.cm();
    EXPECT_EQ(cm.levelTxt->text, "1");
    EXPECT_TRUE(cm.tut->activeSelf());
    EXPECT_TRUE(cm.hand1->activeSelf());
    EXPECT_FALSE(cm.hand2->activeSelf());
    ASSERT_TRUE(p.Tap(0));
    p.h().Frames(2);
    EXPECT_FALSE(cm.hand1->activeSelf());
    EXPECT_TRUE(cm.hand2->activeSelf());
    ASSERT_TRUE(p.Tap(1));
    EXPECT_FALSE(cm.tut->activeSelf());
    EXPECT_FALSE(cm.hand2->activeSelf());
}

// Past the last level a random one is played without the tutorial, under the saved number; a
// tampered negative value plays the first level, tutorial and all, and is written back as 0.
TEST(Flow, TheSavedValueChoosesTheLevelItsCaptionAndTheTutorial) {
    struct Case {
        int saved;  // kPast: one past the last level
        bool drawn;
        const char* caption;  // empty: the saved value + 1
        bool tutorial;
        int after;  // kPast: unchanged
    };
    constexpr int kPast = 1 << 30;
    for (const Case& c : {Case{kPast, true, "", false, kPast}, Case{-3, false, "1", true, 0},
                          Case{std::numeric_limits<int>::min(), false, "1", true, 0}}) {
        SCOPED_TRACE(c.saved);
        Puzzle p;
        const int count = static_cast<int>(p.content().Table<scenes::ColorSortData>().levels.size());
        const int saved = c.saved == kPast ? count : c.saved;
        p.h().random().QueueInt(c.drawn ? 0 : count - 1);  // a draw lands on the first level
        p.Start(saved);
        EXPECT_EQ(p.cm().level, 0);
        EXPECT_EQ(p.Level()->name, "Level1");
        EXPECT_EQ(p.cm().tut->activeSelf(), c.tutorial);
        EXPECT_EQ(p.cm().hand1->activeSelf(), c.tutorial);
        EXPECT_EQ(p.cm().levelTxt->text, *c.caption ? std::string(c.caption) : std::to_string(saved + 1));
        EXPECT_EQ(engine::Prefs::GetInt("Color_Level", 99), c.after == kPast ? count : c.after);
    }
}

// The background is the theme the shop chose, found by the index the shop saved even when a theme
// before it lost its picture; an index that names no theme is told and shows the first.
TEST(Flow, TheBackgroundIsTheChosenThemeAndABrokenChoiceShowsTheFirst) {
    const std::string themes = R"({"themes": [{"background": "backgrounds/forest"}, {"name": "No picture"},
                                            {"background": "backgrounds/snow"}]})";
    struct Case {
        int selected;
        const char* shown;
        const char* told;  // a fragment of the warning, or empty
    };
    for (const Case& c : {Case{2, "backgrounds/snow", ""}, Case{1, "backgrounds/forest", "themes/1/background: missing"},
                          Case{7, "backgrounds/forest", "SelectedBg 7 names no background (0 to 2)"},
                          Case{-1, "backgrounds/forest", "SelectedBg -1 names no background"}}) {
        SCOPED_TRACE(c.selected);
        Puzzle p({}, {{"themes.json", themes}});
        engine::Prefs::SetInt("SelectedBg", c.selected);
        p.Start(3);
        EXPECT_EQ(p.cm().bgImg->sprite.asset, c.shown);
        if (*c.told) {
            EXPECT_TRUE(p.h().Logged(c.told)) << c.told;
        }
    }
}

TEST(Flow, TheWinPanelShowsThePayAndItsOffersPayThroughTheirCodes) {
    Puzzle p;
    p.Start(0);
    const int coins = engine::Prefs::GetInt("TotalCoins", 0);
    WinFirstLevel(p);
    game::ColorManager& cm = p.cm();
    EXPECT_EQ(cm.win_Coin->text, "200");
    EXPECT_EQ(cm.complete_Coins->text, std::to_string(coins + 200));
    EXPECT_EQ(engine::Prefs::GetInt("levelEndCounter3", 0), 1);

    // The offer writes its code and, from the same tap, asks for the video.
    ASSERT_TRUE(p.h().Click("Canvas/completePanel/Card/coin2x_btn"));
    EXPECT_EQ(engine::Prefs::GetInt("rewardValue", 0), 18);
    EXPECT_TRUE(p.h().Logged("Load Rewarded Ad") || p.h().Logged("Rewarded Ad Not Ready"));
    ASSERT_TRUE(scenes::GameRewardRoutes()->Pay(18));
    EXPECT_EQ(cm.win_Coin->text, "400");
    EXPECT_FALSE(cm.coin2x_btn->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TotalCoins", 0), coins + 400);
    EXPECT_EQ(cm.complete_Coins->text, std::to_string(coins + 400));

    ASSERT_TRUE(p.h().Click("Canvas/completePanel/Card/diamond2x_btn"));
    EXPECT_EQ(engine::Prefs::GetInt("rewardValue", 0), 19);
    const int diamonds = engine::Prefs::GetInt("Diamonds", 0);
    ASSERT_TRUE(scenes::GameRewardRoutes()->Pay(19));
    EXPECT_EQ(engine::Prefs::GetInt("Diamonds", 0), diamonds + 20);
    EXPECT_EQ(cm.complete_diamonds->text, std::to_string(diamonds + 20));
    EXPECT_FALSE(cm.diamond2x_btn->gameObject()->activeSelf());
}

TEST(Flow, NextAdvancesTheLevelAndLeavingByHomeKeepsIt) {
    Puzzle p;
    p.Start(0);
    WinFirstLevel(p);
    ASSERT_TRUE(p.h().Click("Canvas/completePanel/Card/home"));
    p.h().Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("Color_Level", -1), 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);

    p.Start(0);
    WinFirstLevel(p);
    ASSERT_TRUE(p.h().Click("Canvas/completePanel/Card/next"));
    p.h().Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("Color_Level", -1), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "ColorSort");
    EXPECT_EQ(p.Level()->name, "Level2");
    EXPECT_FALSE(p.cm().tut->activeSelf());
}

TEST(Flow, ShopOpensTheMenuOnItsShop) {
    Puzzle p;
    p.Start();
    ASSERT_TRUE(p.h().Click("Canvas/BottomBar/shop_on"));
    EXPECT_TRUE(p.cm().shopPanel->activeSelf());
    ASSERT_TRUE(p.h().Click("Canvas/shopPanel/Card/shop"));
    p.h().Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    ASSERT_TRUE(game::MainMenuController::instance);
    EXPECT_TRUE(game::MainMenuController::instance->ShopPanel->activeSelf());
    EXPECT_FALSE(game::MainMenuController::instance->Splash->activeSelf());
}

TEST(Flow, CommandsPauseAndResumeAndUnknownOnesDoNothing) {
    Puzzle p;
    p.Start();
    size_t plays = p.h().audio().events().size();
    p.cm().BtnAction("Pause");
    EXPECT_EQ(p.h().audio().events().size(), plays);
    EXPECT_FALSE(p.cm().pausePanel->activeSelf());
    ASSERT_TRUE(p.h().Click("Canvas/TopBar/pause"));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(p.cm().pausePanel->activeSelf());
    ASSERT_TRUE(p.h().Click("Canvas/pausePanel/Card/resume"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(p.cm().pausePanel->activeSelf());

    // Esc pauses, and resumes again.
    for (bool paused : {true, false}) {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        p.h().Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        p.h().Frames(1);
        EXPECT_EQ(p.cm().pausePanel->activeSelf(), paused);
        EXPECT_EQ(engine::Time::timeScale, paused ? 0 : 1);
    }
}

}  // namespace
