// The menu controller in the real menu scene: the splash or the shop at start, the toggles, the
// play commands through the loading screen, the social links, the gem bottle, the daily spin and
// the back key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toast.h"
#include "menu/LoadingController.h"
#include "scenes/Content.h"
#include "scenes/menu/MainMenuScene.h"
#include "slicing/GameManager.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::DateTime;
using game::MainMenuController;
using menutest::MenuFixture;

// MenuFixture supplies the harness h, the scene helpers and the access to stored values, and
// googletest builds a new fixture object for each test. Values a case needs at scene start are
// therefore stored with Set before Open.
class Menu : public ::testing::Test, public MenuFixture {};

// The splash is sampled twice: at 0.5 s it still covers the menu, and after 2.6 s more, 3.1 s in
// all, it has given way. No setting is stored beforehand, so the toggles show their defaults. Each
// toggle is a pair of objects: index 1 is active when the setting is on, index 0 when it is off.
TEST_F(Menu, AFreshStartShowsTheSplashThenTheMenuWithEverythingOn) {
    Open(0.5f);
    EXPECT_TRUE(On(menu().Splash));
    EXPECT_FALSE(On(menu().MainMenuPanel));
    h.Run(2.6f);
    EXPECT_FALSE(On(menu().Splash));
    EXPECT_TRUE(On(menu().MainMenuPanel));
    // The list holds pointers so that the controller's own toggle pairs are read without copying
    // them, which is why each is dereferenced before it is indexed.
    for (auto* toggle : {&menu().MusicToggle, &menu().SoundToggle, &menu().VibrationToggle}) {
        EXPECT_TRUE((*toggle)[1]->activeSelf());
        EXPECT_FALSE((*toggle)[0]->activeSelf());
    }
    EXPECT_TRUE(h.audio().IsClipPlaying("music_menu"));
    // The first menu of an install starts the gem bank's clock, in the culture's form.
    EXPECT_EQ(Int("PandaStart"), 1);
    EXPECT_EQ(Str("PandaCounting"), "12/23/2026 9:00:00 AM");
    EXPECT_EQ(Int("Continuos_Fail"), 0);

    // These clicks go through the scene's buttons by path, so the wiring from button to controller
    // is tested together with the stored value and the swapped pictures.
    ASSERT_TRUE(h.Click("Canvas/MainMenuPanel/TopBar/settings"));
    ASSERT_TRUE(h.Click("Canvas/SettingsPanel/Card/Toggles/VibrationToggle"));
    EXPECT_EQ(Int("Vibrate"), 0);
    EXPECT_TRUE(menu().VibrationToggle[0]->activeSelf());
    EXPECT_FALSE(menu().VibrationToggle[1]->activeSelf());
}

// The click count tells the order of steps inside each toggle. With sound on, the music toggle
// clicks once. Turning sound off adds no click, so the new value is stored before the click is
// tried, and turning it on again brings the count to 2 for the same reason.
TEST_F(Menu, TogglesAnswerAtOnceAndTheClickFollowsTheSound) {
    Open();
    h.audio().ClearEvents();
    menu().MusicToggleFunction();
    EXPECT_EQ(Int("Music"), 0);
    EXPECT_FALSE(h.audio().IsClipPlaying("music_menu"));
    EXPECT_EQ(h.audio().PlayCount("click"), 1);  // clicked before the music went off
    menu().SoundToggleFunction();
    EXPECT_EQ(Int("Sound"), 0);
    EXPECT_EQ(h.audio().PlayCount("click"), 1);  // switching sound off is not heard
    menu().ClickPlay();
    EXPECT_EQ(h.audio().PlayCount("click"), 1);
    Set("Sound", 7);  // not 1: counts as off, and a flip turns it on
    menu().SoundToggleFunction();
    EXPECT_EQ(Int("Sound"), 1);
    EXPECT_EQ(h.audio().PlayCount("click"), 2);
    menu().MusicToggleFunction();
    EXPECT_TRUE(h.audio().IsClipPlaying("music_menu"));
}

// ToStore is static, so it survives the scene load and carries the request into the new menu.
// Start clears it as soon as it has read it, while the shop itself opens a frame later. The second
// load finds the flag down and goes through the splash as usual.
TEST_F(Menu, ToStoreOpensTheShopOneFrameAfterStartWithNoSplashOnce) {
    MainMenuController::ToStore = true;
    h.Load("MainMenu");
    h.Frames(1);  // Start ran: the shop waits one frame
    EXPECT_FALSE(On(menu().ShopPanel));
    EXPECT_FALSE(MainMenuController::ToStore);
    h.Frames(1);
    EXPECT_TRUE(On(menu().ShopPanel));
    EXPECT_FALSE(On(menu().MainMenuPanel));
    EXPECT_FALSE(On(menu().Splash));

    engine::SceneManager::LoadScene("MainMenu");
    h.Frames(2);
    EXPECT_TRUE(On(menu().Splash));
    EXPECT_FALSE(On(menu().ShopPanel));
}

struct PlayCase {
    const char* command;
    const char* scene;  // what the loading screen loads
};
// googletest finds this overload by argument type and uses it to name the case in its messages,
// instead of dumping the struct's bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.command << " -> " << c.scene; }

class Play : public ::testing::TestWithParam<PlayCase>, public MenuFixture {};

// Map is stored as 1 first, so that the 0 found afterwards can come from nowhere but the command.
// It is checked before any time passes, which proves it is written before the loading screen
// finishes and the game scene starts.
TEST_P(Play, WritesMapZeroFirstAndGoesThroughTheLoadingScreen) {
    const PlayCase c = GetParam();
    Set("Map", 1);
    Open();
    h.audio().ClearEvents();
    menu().MainMenuBtnAction(c.command);
    EXPECT_EQ(Int("Map"), 0);
    EXPECT_TRUE(h.audio().WasPlayed("tap_continue"));
    game::LoadingController& loading = *game::LoadingController::instance;
    EXPECT_TRUE(On(loading.LoadingImage));
    // The loading count takes fifty waits of 0.1 s, about 5 s, before the continue button is
    // offered. The extra 0.2 s is margin; a shorter run would find no button to click.
    h.Run(5.2f);
    EXPECT_EQ(Scene(), "MainMenu");  // held until the player goes on
    ASSERT_TRUE(h.Click("Canvas/LoadingScreen/LoadingImage/StartToContinueBtn"));
    h.Run(0.6f);
    EXPECT_EQ(Scene(), c.scene);
}

// The scene name does not have to follow the command: FruitSort_Play ends in the scene BallSort.
// Both strings of a case must therefore be kept in step with the controller and with the scene
// list.
INSTANTIATE_TEST_SUITE_P(Commands, Play,
                         ::testing::Values(PlayCase{"play", "Gameplay"}, PlayCase{"FruitSort_Play", "BallSort"},
                                           PlayCase{"ColorSort_Play", "ColorSort"}));

// This is a plain TEST because it needs a scene list unlike the fixture's: the game scenes are
// left out and MainMenu is registered alone, at index 0. The controller then has a command whose
// target scene cannot be found.
TEST(PlayAbsent, AModeMissingFromTheBuildSaysSoAndLoadsNothing) {
    test::Harness::Options o;
    o.registerGameScenes = false;
    test::Harness h(o);
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    // The lambda captures content by value, so the builder keeps its own handle to it for whenever
    // the scene manager runs it.
    h.engine().sceneManager().Add("MainMenu", 0, [content] { scenes::BuildMainMenuScene(*content); });
    h.Load("MainMenu");
    h.Run(3.1f);
    for (const char* command : {"FruitSort_Play", "ColorSort_Play"}) {
        MainMenuController::instance->MainMenuBtnAction(command);
        EXPECT_FALSE(game::LoadingController::instance->LoadingImage->activeSelf()) << command;
        ASSERT_NE(engine::Toast::instance(), nullptr);
        EXPECT_NE(engine::Toast::instance()->text().find("coming soon"), std::string::npos) << command;
    }
    // The loop checks the wording both commands share. The toast still up afterwards belongs to
    // the last command, ColorSort_Play, so here the whole text can be compared.
    EXPECT_EQ(engine::Toast::instance()->text(), "Color Sort is coming soon!");
    h.Run(6);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

// The round trip loads the menu scene a second time, so a new controller starts and the splash is
// up again two frames after the home command.
TEST_F(Menu, PlayReachesTheFirstLevelAndHomeComesBack) {
    Open();
    menu().MainMenuBtnAction("play");
    h.Run(5.2f);
    ASSERT_TRUE(h.Click("Canvas/LoadingScreen/LoadingImage/StartToContinueBtn"));
    h.Run(0.6f);
    ASSERT_EQ(Scene(), "Gameplay");
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_EQ(game::GameManager::instance->LevelNoText->text, "1");  // the first level
    game::GameManager::instance->BtnAction("home");
    h.Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(On(menu().Splash));
}

// The second call opens the address again but adds no coins: the total stays at 1000 where two
// payments would give 2000, and insta_visit keeps the record of the visit. Link 4 adds neither
// coins nor an opened address.
TEST_F(Menu, SocialLinkTwoPaysOnceAndOpensTwice) {
    Open();
    menu().openLink(2);
    menu().openLink(2);
    menu().openLink(4);  // not a link: nothing
    EXPECT_EQ(Int("TotalCoins"), 1000);
    EXPECT_EQ(Int("insta_visit"), 1);
    std::vector<std::string> opened = {"https://pulpwheel.example.com/social/photos",
                                       "https://pulpwheel.example.com/social/photos"};
    EXPECT_EQ(h.device().openedUrls, opened);
    // The stored total is right at once, but the label is read after a frame has run, which gives
    // the controller the chance to refresh it.
    h.Frames(1);
    EXPECT_EQ(menu().TotalCoins->text, "1000");
}

// The refused numbers come first, so the list must still be empty before a valid one is tried.
// CardLink is tested on both sides of its range, 0 and 6, and then at 5, which opens. The device
// keeps the addresses in call order, which the final comparison relies on.
TEST_F(Menu, LinksOpenOnlyForKnownNumbers) {
    Open();
    menu().CardLink(0);
    menu().CardLink(6);
    menu().PromtionGames(5);
    EXPECT_TRUE(h.device().openedUrls.empty());
    menu().CardLink(5);
    menu().PromtionGames(1);
    menu().MainMenuBtnAction("policy");
    std::vector<std::string> opened = {"https://pulpwheel.example.com/games/citrus-run",
                                       "https://pulpwheel.example.com/games/peach-park",
                                       "https://pulpwheel.example.com/privacy"};
    EXPECT_EQ(h.device().openedUrls, opened);
}

TEST_F(Menu, TheBottleAddsAHundredDiamondsOneSecondAfterTheClaim) {
    Set("Diamonds", 5);
    Open();
    menu().ClaimBottle();
    menu().ClaimBottle();  // armed twice: still one claim
    ASSERT_TRUE(On(menu().claimPanel));
    ASSERT_TRUE(h.Click("Canvas/claimPanel/Card/claimPanelBtn"));
    EXPECT_FALSE(On(menu().claimPanel));
    h.Run(0.9f);
    EXPECT_EQ(Int("Diamonds"), 5);
    EXPECT_FALSE(On(menu().bottleAnim));
    // The frame the diamonds arrive, the counter shows them.
    for (int i = 0; i < 12 && Int("Diamonds") == 5; ++i) h.Frames(1);
    EXPECT_EQ(Int("Diamonds"), 105);
    EXPECT_EQ(menu().TotalDiamonds->text, "105");
    EXPECT_TRUE(On(menu().bottleAnim));
    h.Run(1.6f);
    EXPECT_FALSE(On(menu().gemBottle));
    EXPECT_EQ(Int("Diamonds"), 105);
}

// StartSpin is a callback on the controller, replaced here by a counter so that no wheel has to
// turn. The rule follows the calendar and not a span of hours: after the spin at about 9:00,
// 23:59:59 is refused, while 0:00:01 is allowed although only some fifteen hours have gone by.
TEST_F(Menu, TheDailySpinComesOnceADayFromMidnight) {
    Open();
    int spins = 0;
    menu().StartSpin = [&spins] { ++spins; };
    menu().YourSpinMethod();  // nothing stored: allowed
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(Str("LastDateSpun"), "2026-12-23");
    EXPECT_TRUE(h.Logged("Player spun wheel, saving date: 2026-12-23"));
    h.clock().Set(DateTime(2026, 12, 23, 23, 59, 59));
    menu().YourSpinMethod();
    EXPECT_EQ(spins, 1);
    h.clock().Set(DateTime(2026, 12, 24, 0, 0, 1));
    menu().YourSpinMethod();
    EXPECT_EQ(spins, 2);
    EXPECT_EQ(Str("LastDateSpun"), "2026-12-24");
}

// DailySpinAllowed and SpinDateText are static and take the time as an argument, so no scene or
// harness is needed. Among the texts, 2024-02-30 has the right form but names no real day, and
// 2024-03-06x has a character too many.
TEST(DailySpin, StoredTextsThatAreNotADateCountAsLongAgo) {
    const DateTime now(2024, 3, 7, 12, 0, 0);
    for (const char* text : {"0000-00-00", "", "2024-02-30", "24-03-06", "2024-03-06x", "yesterday"})
        EXPECT_TRUE(MainMenuController::DailySpinAllowed(text, now)) << text;
    EXPECT_FALSE(MainMenuController::DailySpinAllowed("2024-03-07", now));
    // The limit is the midnight that ends the stored day, and it is strict: for 2024-03-06,
    // 0:00:00 on the 7th is still refused and one second later is allowed.
    EXPECT_FALSE(MainMenuController::DailySpinAllowed("2024-03-06", DateTime(2024, 3, 7, 0, 0, 0)));
    EXPECT_TRUE(MainMenuController::DailySpinAllowed("2024-03-06", DateTime(2024, 3, 7, 0, 0, 1)));
    EXPECT_EQ(MainMenuController::SpinDateText(now), "2024-03-07");
}

// Music is stored as off before Open so that the menu starts silent. The recorded events are
// cleared once the map is open, which leaves the events of Map_Exit. One-shot sounds are accepted
// among them; an event of another kind would mean that a music source was started or stopped.
TEST_F(Menu, MapExitWithMusicOffTouchesNeitherSource) {
    Set("Music", 0);
    Open();
    menu().MainMenuBtnAction("Map_play");
    ASSERT_TRUE(On(menu().MapPanel));
    h.audio().ClearEvents();
    menu().MainMenuBtnAction("Map_Exit");
    EXPECT_FALSE(On(menu().MapPanel));
    EXPECT_TRUE(On(menu().MainMenuPanel));
    for (const auto& e : h.audio().events()) EXPECT_EQ(e.kind, engine::RecordingAudio::Kind::OneShot) << e.clip;
}

TEST_F(Menu, ShopTabsShowOneAreaAndBackReopensOnWeapons) {
    Open();
    menu().MainMenuBtnAction("shop");
    menu().MainMenuBtnAction("shop_juicer");
    EXPECT_TRUE(On(menu().juicerPanel));
    EXPECT_FALSE(On(menu().WeaponPanel));
    // The loop goes through all the tab markers, so it also proves that the marker of the tab left
    // behind went off. Index 3 belongs to the juicer tab and index 0 to weapons.
    for (size_t i = 0; i < menu().shop_select.size(); ++i) EXPECT_EQ(menu().shop_select[i]->activeSelf(), i == 3) << i;
    menu().MainMenuBtnAction("back");
    EXPECT_FALSE(On(menu().ShopPanel));
    EXPECT_TRUE(On(menu().MainMenuPanel));
    // The shop is closed by now, so the panels' own flags are read: they tell which area will be
    // there when it opens again.
    EXPECT_TRUE(menu().WeaponPanel->activeSelf());
    EXPECT_FALSE(menu().juicerPanel->activeSelf());
    EXPECT_TRUE(menu().shop_select[0]->activeSelf());
    menu().MainMenuBtnAction("Shop");  // commands are exact
    EXPECT_FALSE(On(menu().ShopPanel));
}

// Press and release get a frame each, so every call is one complete key press, and whatever it
// closes has been handled by the time it returns.
void PressEsc(test::Harness& h) {
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    h.Frames(1);
    engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    h.Frames(1);
}

// Each press may undo a single layer, from the top down: heart panel, map, settings, and on the
// bare menu the question whether to quit. The checks between the presses matter, because a press
// that closed two layers at once would otherwise pass unnoticed.
TEST_F(Menu, EscClosesThePanelOnTopThenAsksToQuit) {
    Set("Heart", 4);  // the map offers more hearts only with one missing
    Open(0.5f);
    PressEsc(h);  // not over the splash
    EXPECT_FALSE(On(menu().ExitPanel));
    h.Run(2.6f);
    menu().MainMenuBtnAction("Map_play");
    ASSERT_TRUE(h.Click("Canvas/MapPanel/Header/MoreHearts"));
    ASSERT_TRUE(On("Canvas/heartPanel"));
    PressEsc(h);  // the heart panel over the map goes first
    EXPECT_FALSE(On("Canvas/heartPanel"));
    EXPECT_TRUE(On(menu().MapPanel));
    PressEsc(h);
    EXPECT_FALSE(On(menu().MapPanel));
    menu().MainMenuBtnAction("settings");
    PressEsc(h);
    EXPECT_FALSE(On(menu().SettingsPanel));
    EXPECT_TRUE(On(menu().MainMenuPanel));
    PressEsc(h);
    EXPECT_TRUE(On(menu().ExitPanel));
    ASSERT_TRUE(h.Click("Canvas/ExitPanel/Card/yes"));
    EXPECT_TRUE(h.device().quitCalled);
}

// Two states must survive Esc: a wheel in motion and a prize not yet claimed. The same key does
// close the wheel panel after 20 s, when the spin has paid and the close button has returned, so
// the refusal is bound to the spin and not to the panel.
TEST_F(Menu, EscLeavesATurningWheelAndAWaitingClaimAlone) {
    Open();
    ASSERT_TRUE(h.Click("Canvas/MainMenuPanel/Dock/SpinWheelButton"));
    ASSERT_TRUE(h.Click("Canvas/SpinWheelPanel/Card/spinBtn"));
    h.Run(1);
    PressEsc(h);
    EXPECT_TRUE(On("Canvas/SpinWheelPanel")) << "closing it would stop the spin the free spin paid for";
    h.Run(20);
    EXPECT_EQ(Int("SpinCount"), 1) << "the spin paid";
    PressEsc(h);  // its close button is back: Esc closes it as that does
    EXPECT_FALSE(On("Canvas/SpinWheelPanel"));

    menu().ClaimBottle();  // the bottle's video has paid
    h.Frames(1);
    PressEsc(h);
    ASSERT_TRUE(On(menu().claimPanel)) << "the diamonds wait for their Claim";
    // The sum is read here and not assumed, because the spin before it was random and may itself
    // have paid diamonds.
    const int diamonds = Int("Diamonds", 0);
    ASSERT_TRUE(h.Click("Canvas/claimPanel/Card/claimPanelBtn"));
    h.Run(1.2f);
    EXPECT_EQ(Int("Diamonds", 0), diamonds + 100);
}

}  // namespace
