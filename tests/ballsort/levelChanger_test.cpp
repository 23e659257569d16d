// The ball-sort front menu in its real scene: the splash once a run, the shop request, the
// switches, the two videos, and the start of analytics.
#include "ballsort/levelChanger.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;
using game::levelChanger;

// Replaces the analytics service before the scene is loaded, so the menu reports to the recorder
// from its first frame.
class FrontMenu : public ::testing::Test {
protected:
    test::Harness h;
    // Not owned: the engine's services hold the recorder, and this pointer is good for as long as
    // they do.
    engine::RecordingAnalytics* analytics = nullptr;

    FrontMenu() {
        auto a = std::make_unique<engine::RecordingAnalytics>();
        // Taken before the move below, which leaves the unique_ptr empty.
        analytics = a.get();
        h.engine().services().analytics = std::move(a);
    }
    void Open() {
        h.Load("BallSort");
        h.Frames(2);
    }
    // Looked up on each call because Open can load the scene again within a test. It needs a
    // loaded menu, so call Open first.
    levelChanger& menu() { return *levelChanger::instance; }
    // True when the object and all its parents are active; an empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }  // inside a closed panel
    // Counts from the start of the test across scene loads, so a test that visits twice compares
    // with an earlier count.
    int BannerShows() {
        int n = 0;
        for (const auto& c : h.ads().calls()) n += c.method == "ShowView" && c.format == engine::AdFormat::Banner;
        return n;
    }
};

TEST_F(FrontMenu, TheSplashComesOncePerRunAndAnalyticsStartsUnderIt) {
    Open();
    EXPECT_TRUE(Shown(menu().splash));
    EXPECT_TRUE(Shown(menu().MainMenuPanel));
    EXPECT_FALSE(analytics->initialized());
    // Analytics starts somewhere in these 2.1 seconds, and the start event follows within the next
    // second, while the splash still has time to run.
    h.Run(2.1f);
    EXPECT_TRUE(analytics->initialized());
    EXPECT_TRUE(analytics->events.empty());
    h.Run(1.f);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].part1, "MainMenu_Start");
    int seen = 0;  // impression revenue reported to analytics from now on
    // Subscribed before the splash ends, so that the revenue of the advert that follows it is
    // counted.
    analytics->SubscribeImpressions([&](const std::string&, double) { ++seen; });
    int banners = BannerShows();
    h.Run(6.f);  // 9.1 s
    EXPECT_FALSE(Shown(menu().splash));
    EXPECT_EQ(BannerShows(), banners);
    h.Run(0.5f);
    EXPECT_EQ(BannerShows(), banners + 1) << "the banner half a second after the splash";

    // The advert after the splash (app-open, or an interstitial) had its revenue reported.
    h.Run(1.f);
    h.ads().CloseShowing();
    h.Frames(3);
    EXPECT_GT(seen, 0);

    // A second visit in the same run: no splash, the banner at once, no second start event.
    Open();
    EXPECT_FALSE(Shown(menu().splash));
    h.Frames(2);
    EXPECT_GT(BannerShows(), banners + 1);
    // The first visit sent its event within about 3.1 seconds, so four seconds are enough for a
    // repeated one to show up.
    h.Run(4.f);
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(FrontMenu, AShopRequestOpensTheShopOnce) {
    // Written before the scene loads, because the menu acts on the request as it opens.
    Prefs::SetInt("Shop", 1);
    Open();
    EXPECT_TRUE(Shown(menu().ShopPanel));
    EXPECT_FALSE(Shown(menu().MainMenuPanel));
    EXPECT_FALSE(Shown(menu().splash));
    // The default is the opposite of the expected value, so a missing key fails the check and a
    // stored 0 is required. The switch test reads its keys the same way.
    EXPECT_EQ(Prefs::GetInt("Shop", 1), 0);
    EXPECT_EQ(BannerShows(), 0) << "no banner call";

    h.Run(1.f);
    Prefs::SetInt("Shop", 1);  // written again while the shop is open
    ASSERT_TRUE(h.Click("Canvas/ShopPanel/Card/backBTN"));
    // Going back clears the request too; otherwise the value written while the shop was open would
    // open it again on the next visit.
    EXPECT_EQ(Prefs::GetInt("Shop", 1), 0);
    EXPECT_TRUE(Shown(menu().MainMenuPanel));
    EXPECT_FALSE(Shown(menu().ShopPanel));

    Open();
    EXPECT_TRUE(Shown(menu().MainMenuPanel)) << "the next visit opens the main panel";
}

TEST_F(FrontMenu, SwitchesFlipAndStartOn) {
    Open();
    // Index 1 is the picture for on and index 0 the one for off, and one of the two is active at a
    // time.
    EXPECT_TRUE(On(menu().soundToggle[1]));
    EXPECT_FALSE(On(menu().soundToggle[0]));
    EXPECT_TRUE(On(menu().musicToggle[1]));
    menu().ToggleSound();
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_TRUE(On(menu().soundToggle[0]));
    EXPECT_FALSE(On(menu().soundToggle[1]));
    menu().ToggleSound();
    EXPECT_EQ(Prefs::GetInt("Sound", 0), 1);
    menu().ToggleMusic();
    EXPECT_EQ(Prefs::GetInt("Music", 1), 0);
    EXPECT_TRUE(On(menu().musicToggle[0]));
}

TEST_F(FrontMenu, TheVideosPayDiamondsAndCoins) {
    // The request is a pointer to a member function, so both videos go through the same steps and
    // differ just in code, key, amount and toast.
    struct Case {
        void (levelChanger::*request)();
        int code;
        const char* key;
        int amount;
        const char* toast;
    };
    const Case cases[] = {{&levelChanger::WatchVideoDiamond, 5, "Diamonds", 10, "You Got 10 Diamonds"},
                          {&levelChanger::WatchVideoCions, 6, "TotalCoins", 300, "You Got 300 Coins"}};
    Open();
    // Gets past the splash and the advert after it. That advert is closed here so that the next
    // one showing is the requested video.
    h.Run(12.f);
    h.ads().CloseShowing();
    h.Frames(3);
    for (const Case& c : cases) {
        int before = Prefs::GetInt(c.key, 0);
        (menu().*c.request)();
        // The code is stored at the moment of the request; it tells the reward which payment to
        // make once the video has been watched.
        EXPECT_EQ(Prefs::GetInt("rewardValue", 0), c.code);
        h.Frames(2);
        // Completing and closing are separate events of the advert, and the balance is read after
        // both.
        h.ads().CompleteShowing();
        h.Frames(2);
        h.ads().CloseShowing();
        h.Frames(2);
        EXPECT_EQ(Prefs::GetInt(c.key, 0), before + c.amount) << c.key;
        ASSERT_NE(engine::Toast::instance(), nullptr);
        EXPECT_EQ(engine::Toast::instance()->text(), c.toast);
        h.Run(6.f);
    }
    // The labels show whole balances. They equal the two rewards because this save began with no
    // diamonds and no coins.
    EXPECT_EQ(menu().totDiamond->text, "10");
    EXPECT_EQ(menu().totScore->text, "300");
}

TEST_F(FrontMenu, CommandsSwitchPanelsAndLeave) {
    Open();
    menu().btnActions("Shop");
    EXPECT_TRUE(Shown(menu().ShopPanel));
    EXPECT_FALSE(Shown(menu().MainMenuPanel));
    menu().backToMainMenu(menu().ShopPanel);
    menu().btnActions("shop");  // exact match only
    EXPECT_FALSE(Shown(menu().ShopPanel));
    menu().btnActions("Policy");
    menu().btnActions("RateUs");
    ASSERT_EQ(h.device().openedUrls.size(), 2u);
    EXPECT_NE(h.device().openedUrls[0].find("privacy"), std::string::npos);
    // The test device just records the request to quit, so the test runs on and can still try
    // Play.
    menu().btnActions("Quit");
    EXPECT_TRUE(h.device().quitCalled);
    menu().btnActions("Play");
    EXPECT_TRUE(Shown(menu().LoadingPanel));
}

TEST_F(FrontMenu, EscapeClosesThePanelOnTopThenGoesHome) {
    // Press and release fall in separate frames, so each call is one new key press and closes one
    // thing at most.
    auto esc = [&] {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        h.Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        h.Frames(1);
    };
    Prefs::SetInt("Shop", 1);
    Open();
    esc();
    EXPECT_FALSE(Shown(menu().ShopPanel));
    EXPECT_TRUE(Shown(menu().MainMenuPanel));
    menu().btnActions("Exit");
    EXPECT_TRUE(Shown(menu().ExitPanel));
    esc();
    EXPECT_FALSE(Shown(menu().ExitPanel));
    // No panel is left on top of the main one, so this press leaves the scene; the extra frames
    // let the next scene load.
    esc();
    h.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu") << "back to the game's main menu";
}

}  // namespace
