// The button commands of the level controller: where each one leads, what it saves, and the
// click it plays.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/slicing/game/GameRig.h"

namespace {

using gametest::Rig;

// Presses the level controller's buttons through BtnAction on a Rig and checks the prefs, panels,
// sounds and scenes that follow. Prefs a case depends on are written before Start; the button is
// pressed, and two frames are run wherever a scene load has to finish. rig.gm() is asked for again
// after a reload, because a new controller has taken the old one's place. Click counts differ by
// command: next and restart play it twice, while home, shop, shop1 and an unknown command play it
// once.
struct NextCase {
    int map;
    int levelBefore;
    int highBefore;
    int levelAfter;
    int highAfter;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << "Map " << c.map << " level " << c.levelBefore << " -> " << c.levelAfter; }

class Next : public ::testing::TestWithParam<NextCase> {};

TEST_P(Next, AdvancesTheLevelOfItsModeAndReloads) {
    const NextCase c = GetParam();
    Rig rig;
    rig.Set("Map", c.map);
    rig.Set(c.map ? "MapLevel" : "LevelNo", c.levelBefore);
    rig.Set("MapLevelHigh", c.highBefore);
    rig.Start();
    // Only the index is kept, since the controller itself is replaced by the reload that "next"
    // starts.
    uint32_t before = rig.gm().id().index;
    rig.gm().BtnAction("next");
    EXPECT_EQ(rig.Int(c.map ? "MapLevel" : "LevelNo"), c.levelAfter);
    EXPECT_EQ(rig.Int("MapLevelHigh"), c.highAfter);
    EXPECT_FALSE(Rig::On(rig.gm().balloonbtn));
    EXPECT_EQ(rig.h.audio().PlayCount("click"), 2);
    rig.h.Frames(2);
    EXPECT_EQ(rig.Scene(), "Rig");
    EXPECT_NE(rig.gm().id().index, before);  // a fresh controller for the new attempt
    // The label counts from one: a stored level of 4 reads 5.
    EXPECT_EQ(rig.gm().LevelNoText->text, std::to_string(c.levelAfter + 1));
}

// Map levels stay within 0 to 59: 58 goes to 59, 59 stays, a stored 75 comes down to 59, and -5
// counts as 0 and becomes 1. The high mark only rises, so going from 10 to 11 leaves it at 30, and
// with Map 0 it isn't touched.
INSTANTIATE_TEST_SUITE_P(Cases, Next,
                         ::testing::Values(NextCase{0, 3, 0, 4, 0}, NextCase{1, 0, 0, 1, 1}, NextCase{1, 10, 30, 11, 30},
                                           NextCase{1, 58, 58, 59, 59}, NextCase{1, 59, 59, 59, 59},
                                           NextCase{1, 75, 40, 59, 59}, NextCase{1, -5, 0, 1, 1}));

struct RestartCase {
    int map;
    int hearts;  // -1: never written
    const char* scene;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << "Map " << c.map << " Heart " << c.hearts << " -> " << c.scene; }

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, ReplaysUnlessTheMapHasNoHeartsLeft) {
    const RestartCase c = GetParam();
    Rig rig;
    rig.Set("Map", c.map);
    // A negative count skips the write, so restart meets a save without the key; on the map that
    // leads to "First", just as a stored zero does.
    if (c.hearts >= 0) rig.Set("Heart", c.hearts);
    rig.Start();
    rig.gm().BtnAction("restart");
    EXPECT_EQ(rig.h.audio().PlayCount("click"), 2);
    rig.h.Frames(2);
    EXPECT_EQ(rig.Scene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Cases, Restart,
                         ::testing::Values(RestartCase{0, 0, "Rig"}, RestartCase{1, 2, "Rig"}, RestartCase{1, 0, "First"},
                                           RestartCase{1, -1, "First"}, RestartCase{1, -3, "First"}));

TEST(Restart, LosingTheLastHeartSendsRestartToTheFirstScene) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("Heart", 1);
    rig.Start();
    rig.Lose();
    // Just over the one second a loss takes to bring up its panel, by which time the single heart
    // is spent.
    rig.h.Run(1.1f);
    EXPECT_EQ(rig.Int("Heart"), 0);
    EXPECT_TRUE(Rig::On(rig.gm().heart_panel));
    rig.gm().BtnAction("restart");
    rig.h.Frames(2);
    EXPECT_EQ(rig.Scene(), "First");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST(MenuCommands, LoadTheFirstSceneWhileTheMenuIsNotInTheBuild) {
    for (const char* cmd : {"home", "shop"}) {
        Rig rig;
        rig.Set("LevelNo", 6);
        rig.Start();
        rig.gm().BtnAction(cmd);
        EXPECT_EQ(rig.h.audio().PlayCount("click"), 1) << cmd;
        EXPECT_EQ(game::MainMenuController::ToStore, std::string(cmd) == "shop") << cmd;
        rig.h.Frames(2);
        EXPECT_EQ(rig.Scene(), "First") << cmd;
        EXPECT_EQ(rig.Int("LevelNo"), 6) << cmd;  // leaving by "home" replays the same level later
    }
}

TEST(MenuCommands, LoadTheMenuByNameOnceItExists) {
    Rig rig;
    // Added before Start, so the name is already known when "home" looks for it; without it the
    // same command ends in "First".
    rig.h.engine().sceneManager().Add("MainMenu", 5, [] { engine::GameObject::Create("Menu"); });
    rig.Start();
    rig.gm().BtnAction("home");
    rig.h.Frames(2);
    EXPECT_EQ(rig.Scene(), "MainMenu");
}

TEST(MenuCommands, Shop1AdvancesTheLevelAsTheMenuOpens) {
    Rig rig;
    rig.Set("Map", 1);
    rig.Set("MapLevel", 59);
    rig.Start();
    rig.gm().BtnAction("shop1");
    EXPECT_TRUE(game::MainMenuController::ToStore);
    // 59 is the last map level, so the advance leaves MapLevel where it is, but the high mark, not
    // written by this test, still goes up to 59.
    EXPECT_EQ(rig.Int("MapLevel"), 59);
    EXPECT_EQ(rig.Int("MapLevelHigh"), 59);
    EXPECT_EQ(rig.h.audio().PlayCount("click"), 1);
    rig.h.Frames(2);
    EXPECT_EQ(rig.Scene(), "First");
}

TEST(PauseResume, BlockAndAllowShootingWithoutTouchingTheTimeScale) {
    Rig rig;
    rig.Start();
    game::GameManager& gm = rig.gm();
    gm.BtnAction("pause");
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    EXPECT_TRUE(Rig::On(gm.GamePausePanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    gm.BtnAction("resume");
    EXPECT_TRUE(game::WeaponsShootingController::canShoot);
    EXPECT_FALSE(Rig::On(gm.GamePausePanel));
    EXPECT_EQ(rig.h.audio().PlayCount("click"), 4);
}

TEST(Rating, RateNowSavesItAndOpensTheStoreLink) {
    Rig rig;
    rig.Start();
    rig.gm().RateUsPanel->SetActive(true);
    rig.gm().BtnAction("rateNow");
    EXPECT_FALSE(Rig::On(rig.gm().RateUsPanel));
    EXPECT_EQ(rig.Int("Rated"), 1);
    ASSERT_EQ(rig.h.device().openedUrls.size(), 1u);
    EXPECT_EQ(rig.h.device().openedUrls[0], "https://store.example.com/pulpwheel");
}

TEST(Rating, LaterGivesTheStarsBackOnlyOverAWonLevel) {
    for (bool won : {false, true}) {
        Rig rig;
        rig.Start();
        game::GameManager& gm = rig.gm();
        // Hidden first, so stars seen after "later" can only have been brought back by it.
        gm.starsOnComplete->SetActive(false);
        gm.GameCompletePanel->SetActive(won);
        gm.RateUsPanel->SetActive(true);
        gm.BtnAction("later");
        EXPECT_FALSE(Rig::On(gm.RateUsPanel));
        EXPECT_EQ(gm.starsOnComplete->activeSelf(), won);
    }
}

TEST(Commands, AreExactAndAnUnknownOneOnlyClicks) {
    Rig rig;
    rig.Set("LevelNo", 2);
    rig.Start();
    // Case and a trailing space both count, so "Next" and "PAUSE" do nothing beyond their click.
    for (const char* cmd : {"Next", "next ", "PAUSE", "", "spin"}) rig.gm().BtnAction(cmd);
    rig.h.Frames(2);
    EXPECT_EQ(rig.h.audio().PlayCount("click"), 5);
    EXPECT_EQ(rig.Int("LevelNo"), 2);
    EXPECT_TRUE(game::WeaponsShootingController::canShoot);
    EXPECT_FALSE(Rig::On(rig.gm().GamePausePanel));
}

}  // namespace
