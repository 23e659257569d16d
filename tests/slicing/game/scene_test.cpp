// The real "Gameplay" scene: every reference the level controller needs is filled, its buttons
// send their commands through the real input path, and the bot can play it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "scenes/SceneList.h"
#include "slicing/GameManager.h"
#include "slicing/SlicingBot.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;

// An empty reference counts as off, and so does an active object under an inactive parent, because
// the whole chain of parents is asked.
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// Scene registration is left to Scene below, which decides what content the scenes are built from.
test::Harness::Options Bare() {
    test::Harness::Options o;
    o.registerGameScenes = false;
    return o;
}

// Order matters in the constructor: the renderer if one is wanted, then the scenes, then the saved
// values, then the load. The controller reads the saved values as it starts, so a value set after
// the load would come too late to choose the level, the theme or the opening panels.
struct Scene {
    test::Harness h;
    // The content comes as a function and not as a value, because arguments are evaluated before h
    // exists. Calling it in the body puts the reading after the harness is built.
    explicit Scene(std::initializer_list<std::pair<const char*, int>> prefs = {},
                   std::function<std::shared_ptr<const scenes::Content>()> content = nullptr, bool drawing = false)
        : h(Bare()) {
        if (drawing) h.engine().System<engine::Renderer>();  // as a run that draws has one from the start
        if (content) scenes::RegisterScenes(h.engine().sceneManager(), content());  // read with the engine running
        else scenes::RegisterScenes(h.engine().sceneManager());
        // Marks the hint as already shown. It is set before the caller's pairs, so a pair with the
        // same key still wins.
        h.prefs().Set("Toturial", 1);
        for (auto& [k, v] : prefs) h.prefs().Set(k, v);
        h.Load("Gameplay");
        // Gives the loaded scene time to start before a test looks at its panels.
        h.Frames(2);
    }
    // Looked up on each call instead of being kept, so a test that moves on to another level reads
    // the controller that is current then. It must not be called before the load.
    game::GameManager& gm() { return *game::GameManager::instance; }
    // Reports the level's whole fruit count in one call, so the win comes out of the controller's
    // own counting without a fruit being cut.
    void WinNow() {
        gm().UpdateFruits(gm().levelFruits);
        h.Run(1.6f);  // the win sequence and the panel's pop
    }
};

TEST(GameplayScene, FillsEveryReferenceOfTheController) {
    // The settings are given as text in memory with a single link, so the storeLink check below
    // knows which address has to arrive whatever the content folder holds.
    Scene s({}, [] {
        return scenes::Content::Load(PULPWHEEL_CONTENT_DIR, engine::DataFile::FromText(
                                                                R"({"links": {"store": "https://store.example.com/pw"}})", "settings"));
    });
    game::GameManager& gm = s.gm();
    // The list holds addresses, so the loop looks at the controller's own members. Its entries
    // must share one type, which is why the labels have a loop of their own.
    for (auto* r : {&gm.Levels, &gm.MapLevels, &gm.GamePausePanel, &gm.GameFailPanel, &gm.GameCompletePanel,
                    &gm.RateUsPanel, &gm.spiningWheelPanel, &gm.skipLvlPanel, &gm.heart_panel, &gm.starsOnComplete,
                    &gm.score_top, &gm.fruits_top, &gm.heart_top, &gm.heartTouch, &gm.Weapon, &gm.superAbilityParticle,
                    &gm.superParticle2, &gm.hot_bg, &gm.cold_bg, &gm.toturial, &gm.CoinsAnimObject, &gm.Reward2XBtn,
                    &gm.Reward2XDiamond, &gm.balloonbtn, &gm.rewardPannel, &gm.coinimg, &gm.moveToword, &gm.Nothanks,
                    &gm.WatchVideoPanel})
        EXPECT_TRUE(*r) << "an object reference is empty";
    for (auto* t : {&gm.LevelNoText, &gm.FruitsText, &gm.TotalCoinsText, &gm.TotalCoins2Text, &gm.diamondText,
                    &gm.RewardTotalCoins, &gm.RewardEarnedCoins, &gm.coins, &gm.diamond})
        EXPECT_TRUE(*t) << "a label reference is empty";
    EXPECT_TRUE(gm.levelSlider && gm.TopScoreBar && gm.BGimage && gm.BgSource && gm.weaponAnimator);
    // Five is the least that works for both: a full charge lights five dots, and the map header
    // shows up to five hearts.
    EXPECT_GE(gm.hearts_top.size(), 5u);
    EXPECT_GE(gm.superDots.size(), 5u);
    EXPECT_FALSE(gm.Messages.empty());
    // Equal sizes keep these lists paired. An entry added to one needs its partner in the other,
    // and the same goes for the three reward lists below.
    EXPECT_EQ(gm.Messages.size(), gm.msgSfx.size());
    EXPECT_FALSE(gm.gpMusic.empty());
    EXPECT_EQ(gm.bgs.size(), 12u);
    EXPECT_EQ(gm.rwdbtn.size(), gm.coinImg.size());
    EXPECT_EQ(gm.rwdbtn.size(), gm.rewardtxt.size());
    EXPECT_TRUE(gm.ClickClip && gm.GameCompleteClip && gm.GameFailClip);
    EXPECT_EQ(gm.storeLink, "https://store.example.com/pw");
    EXPECT_GT(gm.levelFruits, 0);
    EXPECT_GT(gm.Levels->transform()->childCount(), 0);
    EXPECT_GT(gm.MapLevels->transform()->childCount(), 0);
}

TEST(GameplayScene, ThemesNameArtThatExists) {
    engine::DataFile themes = engine::DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/data/themes.json");
    ASSERT_TRUE(themes.ok());
    engine::DataNode list = themes.root()["themes"];
    // The scene's bgs list is held to the same twelve in the test above, so adding a theme means
    // changing both numbers.
    ASSERT_EQ(list.size(), 12u);
    std::vector<std::string> art;
    for (size_t i = 0; i < list.size(); ++i) art.push_back(list[i]["background"].String(""));
    // The three map pictures sit under a separate key but join the same list, so one loop checks
    // them all.
    for (const char* k : {"forest", "snow", "desert"}) art.push_back(themes.root()["map"][k].String(""));
    for (const std::string& a : art)
        EXPECT_TRUE(std::filesystem::exists(std::string(PULPWHEEL_CONTENT_DIR) + "/art/" + a + ".svg")) << a;
    EXPECT_TRUE(themes.errors().empty());
}

// A theme's side picture (what a wide screen shows beside it, without its sun or moon) has the
// picture's own size, so the copies meet it; the backdrop shows it when the theme has one.
TEST(GameplayScene, AThemeWithACentrepieceShowsItsSidePictureBeside) {
    const std::string art = std::string(PULPWHEEL_CONTENT_DIR) + "/art/";
    // EXPECT is used here because ASSERT can leave only a function that returns nothing. An
    // unreadable picture therefore fails the test but still returns a size.
    auto size = [&](const std::string& a) {
        std::ifstream in(art + a + ".svg");
        std::stringstream text;
        text << in.rdbuf();
        engine::Vector2 v;
        std::string error;
        EXPECT_TRUE(engine::SvgSource::ReadSize(text.str(), v, error)) << a << ": " << error;
        return v;
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        // The name is relative and loses its extension, so backgrounds/forest_side.svg becomes
        // "backgrounds/forest_side", the form in which themes name their art.
        std::string name = std::filesystem::relative(entry.path(), art).replace_extension().string();
        const std::string suffix = "_side";
        // The length test comes first because the subtraction is unsigned and would wrap on a
        // short name. For "backgrounds/forest_side", 23 characters long, the comparison starts at
        // 18 and the picture's name is the first 18, "backgrounds/forest".
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string picture = name.substr(0, name.size() - suffix.size());
        // Stops here if the picture is absent, since the size comparison would then have nothing
        // to read.
        ASSERT_TRUE(std::filesystem::exists(art + picture + ".svg")) << name << " stands beside no picture";
        EXPECT_EQ(size(name), size(picture)) << name;
    }

    struct Case {
        int theme;
        const char* side;  // empty: the picture's own mirrored copies
    };
    // Themes 0 and 4 have a side picture and theme 5 has none, so both outcomes are covered. The
    // scene is built with a renderer, as side art is shown only in a run that draws.
    for (Case c : {Case{0, "backgrounds/forest_side"}, Case{4, "backgrounds/night_city_side"}, Case{5, ""}}) {
        Scene s({{"SelectedBg", c.theme}}, nullptr, true);
        auto* backdrop = engine::GameObject::Find("World/Background")->GetComponent<engine::Backdrop>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->sideSprite.asset, c.side) << "theme " << c.theme;
    }
    // A run that draws nothing (a headless bot) must not gain a renderer by asking for side art:
    // that would draw and rasterise every frame for no one.
    Scene bot({{"SelectedBg", 0}});
    bot.h.Frames(3);
    // FindSystem only looks, whereas System, as used in Scene, would create the renderer and spoil
    // the check.
    EXPECT_EQ(bot.h.engine().FindSystem<engine::Renderer>(), nullptr);
}

// A child's box in its parent's rectangle (from the parent's lower-left corner), for children
// placed at one anchor point as the kit places them.
struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that merely touch do not meet: one ending at x 40 and
    // one starting at x 40 are clear of each other.
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// Holds only while the child's two anchors coincide, because sizeDelta is then its full size;
// scale and rotation are ignored. For a 200 by 80 parent and a 50 by 40 child with anchor and
// pivot at (0, 0.5) and position (10, 0), the centre is (35, 40) and the box runs from (10, 20) to
// (60, 60).
Box BoxIn(const engine::RectTransform& parent, const engine::RectTransform& child) {
    const engine::Vector2 p = parent.sizeDelta, c = child.sizeDelta;
    const float cx = child.anchorMin.x * p.x + child.anchoredPosition.x + (0.5f - child.pivot.x) * c.x;
    const float cy = child.anchorMin.y * p.y + child.anchoredPosition.y + (0.5f - child.pivot.y) * c.y;
    return {cx - c.x / 2, cy - c.y / 2, cx + c.x / 2, cy + c.y / 2};
}
// Walks the tree depth first and knows a video button by its children's names, not by its own. It
// does not ask whether an object is active, so buttons in closed panels are collected too.
void VideoButtons(engine::Transform* t, std::vector<engine::Transform*>& out) {
    if (t->Find("VideoIcon") && t->Find("Label")) out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) VideoButtons(t->GetChild(i), out);
}

TEST(GameplayScene, AVideoOffersLabelKeepsClearOfItsIcons) {
    Scene s;
    std::vector<engine::Transform*> buttons;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().rootObjects()) VideoButtons(root->transform(), buttons);
    ASSERT_GE(buttons.size(), 6u);  // the complete panel's two, the balloon's, skip, hearts, spin, second chance
    bool sawPrize = false;
    for (engine::Transform* b : buttons) {
        auto& button = static_cast<engine::RectTransform&>(*b);
        const Box label = BoxIn(button, static_cast<engine::RectTransform&>(*b->Find("Label")));
        for (const char* icon : {"VideoIcon", "EndIcon"}) {
            auto* i = static_cast<engine::RectTransform*>(b->Find(icon));
            // EndIcon is optional. VideoIcon is present on each collected button, since that is
            // how it was found.
            if (!i) continue;
            sawPrize |= std::string(icon) == "EndIcon";
            EXPECT_FALSE(label.Meets(BoxIn(button, *i))) << b->gameObject()->name << ": the label runs under " << icon;
        }
        // Without a least width, a label could pass the overlap check by shrinking to almost
        // nothing. A button 300 wide must leave its label at least 100.
        EXPECT_GE(label.x1 - label.x0, button.sizeDelta.x / 3) << b->gameObject()->name << ": room for the label";
    }
    // Proves that the EndIcon branch ran at least once; otherwise a renamed icon would be skipped
    // silently.
    EXPECT_TRUE(sawPrize) << "the diamond offer shows its prize";
}

TEST(GameplayScene, PauseAndResumeByTheirButtons) {
    Scene s;
    ASSERT_TRUE(s.h.Click("Canvas/TopScoreBar/pause"));
    EXPECT_TRUE(On(s.gm().GamePausePanel));
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    // Lets the panel finish opening before a button on it is clicked.
    s.h.Run(0.5f);
    ASSERT_TRUE(s.h.Click("Canvas/GamePausePanel/Card/resume"));
    EXPECT_FALSE(On(s.gm().GamePausePanel));
    EXPECT_TRUE(game::WeaponsShootingController::canShoot);
}

TEST(GameplayScene, EscapePausesAndResumesButNeverSkipsAResult) {
    Scene s;
    // Press and release each get a frame of their own, so the next call is seen as a new press and
    // not as the same key still held.
    auto esc = [&s] {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        s.h.Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        s.h.Frames(1);
    };
    esc();
    EXPECT_TRUE(On(s.gm().GamePausePanel));
    esc();
    EXPECT_FALSE(On(s.gm().GamePausePanel));
    s.WinNow();
    esc();
    EXPECT_FALSE(On(s.gm().GamePausePanel));
    EXPECT_TRUE(On(s.gm().GameCompletePanel));
}

TEST(GameplayScene, NextOnTheCompletePanelPlaysTheNextLevel) {
    // LevelNo counts from zero, so 1 is the second level and the label after the next one loads
    // reads "3". The win pays 200 on top of the 50 saved, which gives 250.
    Scene s({{"LevelNo", 1}, {"TotalCoins", 50}});
    s.WinNow();
    EXPECT_EQ(s.gm().RewardTotalCoins->text, "250");
    ASSERT_TRUE(s.h.Click("Canvas/GameCompletePanel/Card/next"));
    s.h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 2);
    EXPECT_EQ(s.gm().LevelNoText->text, "3");
    EXPECT_FALSE(On(s.gm().GameCompletePanel));
}

TEST(GameplayScene, TheThirdWinAsksForARatingOverTheCompletePanel) {
    for (const char* answer : {"later", "rateNow"}) {
        SCOPED_TRACE(answer);
        Scene s({{"LevelNo", 2}});
        s.WinNow();
        // The rating comes later than the complete panel: with the time spent in WinNow, 2.8
        // seconds have passed since the win.
        s.h.Run(1.2f);
        EXPECT_TRUE(On(s.gm().RateUsPanel));
        // The click's own result is not checked, because it may well land on the panel in front.
        // What counts is that LevelNo stays 2.
        s.h.Click("Canvas/GameCompletePanel/Card/next");
        s.h.Frames(2);
        EXPECT_EQ(Prefs::GetInt("LevelNo"), 2) << "the rating panel covers the complete panel";
        ASSERT_TRUE(s.h.Click(std::string("Canvas/RateUsPanel/Card/") + answer));
        EXPECT_FALSE(On(s.gm().RateUsPanel));
        EXPECT_EQ(Prefs::GetInt("Rated"), std::string(answer) == "rateNow" ? 1 : 0);
        EXPECT_EQ(s.h.device().openedUrls.size(), std::string(answer) == "rateNow" ? 1u : 0u);
        s.h.Run(0.5f);
        ASSERT_TRUE(s.h.Click("Canvas/GameCompletePanel/Card/next"));
        s.h.Frames(2);
        EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
    }
}

TEST(GameplayScene, TheSpinPanelOfTheFifthWinClosesWithNoThanks) {
    Scene s({{"LevelNo", 4}});
    s.WinNow();
    EXPECT_TRUE(On(s.gm().spiningWheelPanel));
    EXPECT_FALSE(On(s.gm().starsOnComplete));
    // The slider starts this level at 4 and the win fills it to 5; it does not wrap to 0 while the
    // result is shown.
    EXPECT_EQ(s.gm().levelSlider->value(), 5);
    s.h.Click("Canvas/GameCompletePanel/Card/next");
    s.h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 4) << "the spin panel covers the complete panel";
    ASSERT_TRUE(s.h.Click("Canvas/spiningWheelPanel/Card/noThanks"));
    EXPECT_FALSE(On(s.gm().spiningWheelPanel));
    EXPECT_TRUE(On(s.gm().starsOnComplete));
    s.h.Run(0.5f);
    ASSERT_TRUE(s.h.Click("Canvas/GameCompletePanel/Card/next"));
    s.h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 5);
}

TEST(GameplayScene, ALostMapLevelWithoutHeartsOffersTheRefillAndLeaves) {
    // One heart is left, so this single loss brings the count to 0 and opens the refill over the
    // fail panel.
    Scene s({{"Map", 1}, {"MapLevel", 12}, {"Heart", 1}});
    s.gm().CheckLevelFail(true);
    s.h.Run(0.9f);
    ASSERT_TRUE(s.h.Click("Canvas/WatchVideoPanel/Card/no"));  // the second chance, declined
    s.h.Run(1.6f);
    EXPECT_TRUE(On(s.gm().GameFailPanel));
    EXPECT_TRUE(On(s.gm().heart_panel));
    EXPECT_EQ(Prefs::GetInt("Heart"), 0);
    ASSERT_TRUE(s.h.Click("Canvas/heart_panel/Card/home"));
    s.h.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST(GameplayScene, TheSkipOfferStepsAsideWithNoThanks) {
    Scene s({{"Continuos_Fail", 3}});
    EXPECT_TRUE(On(s.gm().skipLvlPanel));
    s.h.Run(0.5f);
    ASSERT_TRUE(s.h.Click("Canvas/skipLvlPanel/Card/skip_back"));
    EXPECT_FALSE(On(s.gm().skipLvlPanel));
    // Declining also ends the losing streak, so the offer needs three new losses before it
    // returns.
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 0);
}

TEST(Autoplay, PlaysThroughTheRealInputAndPaysEveryWin) {
    test::Harness h;
    h.Load("Gameplay");
    game::SlicingBot bot(3);
    // The bound is 32400 frames, three levels of 180 seconds at 60 frames a second, so a stuck bot
    // ends the loop instead of hanging the test. The bot acts before each frame and returns false
    // once it is done.
    for (int i = 0; i < 60 * 180 * 3 && bot.BeforeFrame(1 / 60.f); ++i) h.Frames(1);
    game::BotReport r = bot.Report();
    EXPECT_TRUE(r.finished) << r.stopReason;
    EXPECT_EQ(r.levelsWon + r.levelsLost, 3);
    EXPECT_GE(r.levelsWon, 2);
    // The run starts with an empty purse, a win pays 200 and a loss pays nothing. Two wins and one
    // loss must give 400 coins and LevelNo 2.
    EXPECT_EQ(r.coins, 200 * r.levelsWon);
    EXPECT_EQ(r.details["LevelNo"], r.levelsWon);
    EXPECT_GT(r.details["FruitCount"].get<int>(), 0);
    EXPECT_EQ(r.ToJson()["levelsWon"], r.levelsWon);
}

}  // namespace
