// The advert gateway against the scripted network: start-up order, the retry schedule, the
// interstitial notice, the toast for a missing video, and the reward payout through a routing
// table of fake controllers in three small scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "scenes/RewardRoutes.h"
#include "tests/support/Harness.h"

namespace engine {
// Test names and failure messages say the placement by name.
void PrintTo(AdFormat f, std::ostream* os) { *os << AdFormatName(f); }
}  // namespace engine

namespace {

using engine::AdCall;
using engine::AdFormat;
using game::AdShowInterstitial;
using game::AdsManager;

// Two controllers that both take code 3, each in its own scene, as the game's do.
struct FakeBallManager : engine::Behaviour {
    static inline engine::Ref<FakeBallManager> instance;
    static inline int paid = 0;
    void OnEnable() override { instance = SelfRef<FakeBallManager>(); }
    void CoinComplete() { ++paid; }
};
struct FakeGameManager : engine::Behaviour {
    static inline engine::Ref<FakeGameManager> instance;
    static inline int paid = 0;
    void OnEnable() override { instance = SelfRef<FakeGameManager>(); }
    void RewardedVideoWatched() { ++paid; }
};

const char* const kKey = "key-4f1c9a77e2";

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeBallManager::paid = FakeGameManager::paid = 0;
        routes = std::make_shared<scenes::RewardRoutes>(std::vector<scenes::RewardRoute>{
            scenes::Route<FakeBallManager>(3, "Balls", &FakeBallManager::CoinComplete),
            scenes::Route<FakeGameManager>(3, "Slices", &FakeGameManager::RewardedVideoWatched),
        });
        auto& list = h.engine().sceneManager();
        list.Add("Balls", 20, [this] { Build<FakeBallManager>(); });
        list.Add("Slices", 21, [this] { Build<FakeGameManager>(); });
        list.Add("Menu", 22, [this] { MakeAdverts(); });
    }

    template <class Controller>
    void Build() {
        MakeAdverts();
        engine::GameObject::Create("Controller")->AddComponent<Controller>();
    }

    // What the game's scene builders do: the advert objects once per run.
    void MakeAdverts() {
        if (!AdsManager::instance) {
            auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
            ads->MediationSdkKey = kKey;
            ads->InterstitialAdUnitId = "int";
            ads->RewardedAdUnitId = "rv";
            ads->BannerAdUnitId = "ban";
            ads->MRecAdUnitId = "mrec";
            ads->AppOpenAdUnitId = "open";
            ads->rewardRoutes = routes;
        }
        if (!AdShowInterstitial::instance) {
            engine::GameObject* root = engine::GameObject::Create("AdShowInterstitial");
            engine::GameObject* panel = engine::GameObject::Create("adShowPanel", root->transform());
            root->AddComponent<AdShowInterstitial>()->adShowPanel = panel;
        }
    }

    /// Loads the first scene and lets the service start and fill every placement.
    void Begin(const std::string& scene = "Balls") {
        h.Load(scene);
        h.Frames(3);
    }
    AdsManager& ads() { return *AdsManager::instance; }

    void LoadScene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        h.Frames(1);
    }

    /// A player's whole video: the request writes the code, the video runs to its end, then closes.
    void WatchVideo(int code) {
        engine::Prefs::SetInt("rewardValue", code);
        ads().ShowRewardedAd();
        h.Frames(1);
        h.ads().CompleteShowing();
        h.Frames(1);
        h.ads().CloseShowing();
        h.Frames(1);
    }

    void RunUntil(double realTime) {
        while (engine::Time::unscaledTime < realTime) h.Frames(1);
    }

    int Count(const AdCall& call) {
        const auto& calls = h.ads().calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    test::Harness h;
    std::shared_ptr<scenes::RewardRoutes> routes;
};

TEST_F(AdsManagerTest, StartsTheServiceThenSetsUpEveryPlacementInOrderWithoutLoggingTheKey) {
    Begin();
    std::vector<AdCall> expected = {
        {"Initialize", AdFormat::Interstitial, kKey},  {"Load", AdFormat::Interstitial, "int"},
        {"Load", AdFormat::Rewarded, "rv"},            {"CreateView", AdFormat::Banner, "ban"},
        {"CreateView", AdFormat::MRec, "mrec"},        {"Load", AdFormat::AppOpen, "open"},
    };
    EXPECT_EQ(h.ads().calls(), expected);
    EXPECT_TRUE(ads().IsinterstialReady());
    EXPECT_FALSE(h.Logged(kKey));

    // The gateway and the notice stay for the whole run; a later scene's builder makes no second one.
    AdsManager* gateway = &ads();
    LoadScene("Menu");
    LoadScene("Slices");
    EXPECT_EQ(AdsManager::instance.get(), gateway);
    EXPECT_TRUE(AdShowInterstitial::instance);
    EXPECT_EQ(Count({"Initialize", AdFormat::Interstitial, kKey}), 1);
}

// Interstitials and rewarded videos share the schedule.
class AdsRetryTest : public AdsManagerTest, public ::testing::WithParamInterface<AdFormat> {};

TEST_P(AdsRetryTest, FailedLoadsWaitTwoFourEightUpToSixtyFourSecondsThenStartOver) {
    const AdFormat format = GetParam();
    const AdCall load{"Load", format, format == AdFormat::Rewarded ? "rv" : "int"};
    for (int i = 0; i < 8; ++i) h.ads().FailNextLoad(204, format);
    h.Load("Balls");
    engine::Time::timeScale = 0;  // waits run on the wall clock, paused game or not

    std::vector<double> loads;
    while (loads.size() < 9 && engine::Time::unscaledTime < 400) {
        h.Frames(1);
        if (Count(load) > static_cast<int>(loads.size())) loads.push_back(engine::Time::unscaledTime);
    }
    ASSERT_EQ(loads.size(), 9u);
    // Each wait starts when the failure is heard, one frame after the load.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i] + 1 / 60.0, 0.02) << "wait " << i;

    // The ninth load fills, and the count of failures starts over.
    h.Frames(1);
    EXPECT_EQ(format == AdFormat::Rewarded ? ads().rewardedRetryAttempt : ads().interstitialRetryAttempt, 0);
    EXPECT_TRUE(h.ads().IsReady(format, load.adUnitId));
}

INSTANTIATE_TEST_SUITE_P(Placements, AdsRetryTest, ::testing::Values(AdFormat::Rewarded, AdFormat::Interstitial));

TEST_F(AdsManagerTest, RewardNoticesWithinFiveSecondsOfAPayoutPayNothing) {
    Begin();
    engine::Time::timeScale = 0;  // a panel holding the game still: the window closes on the wall clock
    WatchVideo(3);
    ASSERT_EQ(FakeBallManager::paid, 1);
    EXPECT_TRUE(AdsManager::rewardonce);
    double first = engine::Time::unscaledTime;

    RunUntil(first + 3);
    WatchVideo(3);
    EXPECT_EQ(FakeBallManager::paid, 1);
    // The video watched to its end paid nothing: said in the log and told on screen.
    EXPECT_TRUE(h.Logged("a second reward within 5 s of the last payout (reward code 3); nothing paid"));
    ASSERT_NE(engine::Toast::instance(), nullptr);
    EXPECT_EQ(engine::Toast::instance()->text(), "Reward already given, try again in a few seconds");

    RunUntil(first + 6);
    EXPECT_FALSE(AdsManager::rewardonce);
    WatchVideo(3);
    EXPECT_EQ(FakeBallManager::paid, 2);
    EXPECT_TRUE(h.Logged("Rewarded ad received reward"));
    EXPECT_TRUE(h.Logged("Closed rewarded from: Scripted -> Completed True"));
}

TEST_F(AdsManagerTest, ACodeIsPaidToTheControllerLiveInTheCurrentSceneAndToNobodyElsewhere) {
    Begin("Balls");
    WatchVideo(3);
    EXPECT_EQ(FakeBallManager::paid, 1);
    EXPECT_EQ(FakeGameManager::paid, 0);

    LoadScene("Slices");
    h.Run(5.5f);
    WatchVideo(3);
    EXPECT_EQ(FakeBallManager::paid, 1);
    EXPECT_EQ(FakeGameManager::paid, 1);

    // The menu has no row for 3; a code nobody lists pays nothing anywhere.
    LoadScene("Menu");
    h.Run(5.5f);
    WatchVideo(3);
    h.Run(5.5f);
    LoadScene("Slices");
    WatchVideo(9);
    EXPECT_EQ(FakeBallManager::paid, 1);
    EXPECT_EQ(FakeGameManager::paid, 1);
    EXPECT_TRUE(h.Logged("no controller in this scene takes reward code 3"));
    EXPECT_TRUE(h.Logged("no controller in this scene takes reward code 9"));
}

TEST_F(AdsManagerTest, ARewardArrivingAfterItsSceneWasLeftPaysNothing) {
    // Left for a scene whose controller also takes the code, or for a fresh copy of the same scene.
    for (const char* next : {"Slices", "Balls"}) {
        SCOPED_TRACE(next);
        if (!AdsManager::instance) Begin("Balls");
        else LoadScene("Balls");
        h.Run(5.5f);
        FakeBallManager::paid = FakeGameManager::paid = 0;
        engine::Prefs::SetInt("rewardValue", 3);
        ads().ShowRewardedAd();
        h.Frames(1);
        LoadScene(next);
        h.ads().CompleteShowing();
        h.Frames(1);
        EXPECT_EQ(FakeBallManager::paid, 0);
        EXPECT_EQ(FakeGameManager::paid, 0);
        EXPECT_TRUE(h.Logged("was left; nothing paid"));
        h.ads().CloseShowing();
        h.Frames(1);
        h.ClearLog();
    }
}

TEST_F(AdsManagerTest, NoPayoutWithoutAFinishedVideoOfOurs) {
    Begin();
    engine::Prefs::SetInt("rewardValue", 3);

    // Closed before its end: no reward notice, nothing paid, ever.
    ads().ShowRewardedAd();
    h.Run(2);
    h.ads().CloseShowing();
    h.Run(20);
    EXPECT_EQ(FakeBallManager::paid, 0);
    EXPECT_TRUE(h.Logged("Closed rewarded from: Scripted -> Completed False"));

    // A video someone else put on screen (not through ShowRewardedAd) earns nothing either.
    ASSERT_TRUE(h.ads().IsReady(AdFormat::Rewarded, "rv"));
    h.ads().Show(AdFormat::Rewarded, "rv");
    h.Frames(1);
    h.ads().CompleteShowing();
    h.Frames(1);
    EXPECT_EQ(FakeBallManager::paid, 0);
    EXPECT_FALSE(AdsManager::rewardonce);
}

TEST_F(AdsManagerTest, NoVideoLoadedShowsTheToastAndShowsNothing) {
    h.ads().FailNextLoad(204, AdFormat::Rewarded);
    Begin();
    ASSERT_FALSE(h.ads().IsReady(AdFormat::Rewarded, "rv"));
    ads().ShowRewardedAd();
    EXPECT_EQ(Count({"Show", AdFormat::Rewarded, "rv"}), 0);
    EXPECT_TRUE(h.Logged("Rewarded Ad Not Ready"));

    engine::Toast* toast = engine::Toast::instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "Video Ad not Available");
    EXPECT_EQ(toast->position(), engine::ToastPosition::MiddleCenter);
    engine::GameObject* label = engine::GameObject::Find("Toast/Pill/Text");
    ASSERT_NE(label, nullptr);
    engine::Color c = label->GetComponent<engine::Text>()->color;
    EXPECT_EQ(std::make_tuple(c.r, c.g, c.b), std::make_tuple(0.f, 0.f, 0.f));
    h.Run(1.9f);
    EXPECT_FLOAT_EQ(toast->alpha(), 1);
    h.Run(0.2f);
    EXPECT_LT(toast->alpha(), 1);
}

TEST_F(AdsManagerTest, InterstitialNoticeShowsForEightTenthsOfARealSecondThenTheAdvertAndTheMRec) {
    Begin();
    engine::GameObject* panel = AdShowInterstitial::instance->adShowPanel.get();
    ASSERT_FALSE(panel->activeSelf());
    engine::Time::timeScale = 0;  // a paused game still gets its advert: the wait is in real time
    h.ads().ClearCalls();

    AdShowInterstitial::instance->Show_Interstitial(true);
    EXPECT_TRUE(panel->activeSelf());
    h.Run(0.75f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(h.ads().calls().empty());
    h.Run(0.1f);
    EXPECT_FALSE(panel->activeSelf());
    std::vector<AdCall> expected = {{"Show", AdFormat::Interstitial, "int"}, {"ShowView", AdFormat::MRec, "mrec"}};
    EXPECT_EQ(h.ads().calls(), expected);
    EXPECT_TRUE(h.Logged("interstial Showing"));
}

TEST_F(AdsManagerTest, WithoutAnInterstitialOnlyTheMRecIsShownWhenAsked) {
    h.ads().FailNextLoad(204, AdFormat::Interstitial);
    Begin();
    ASSERT_FALSE(ads().IsinterstialReady());
    h.ads().ClearCalls();
    engine::GameObject* panel = AdShowInterstitial::instance->adShowPanel.get();

    AdShowInterstitial::instance->Show_Interstitial(false);
    EXPECT_TRUE(h.ads().calls().empty());
    AdShowInterstitial::instance->Show_Interstitial(true);
    EXPECT_FALSE(panel->activeSelf());
    h.Run(1);
    std::vector<AdCall> expected = {{"ShowView", AdFormat::MRec, "mrec"}};
    EXPECT_EQ(h.ads().calls(), expected);

    ads().ShowInterstitial();
    EXPECT_TRUE(h.Logged("interstial Not Ready."));
}

// A scene the run opens in asks for its banner in its first Start, before the service has made
// the views: the wish is kept and done once they exist, and a hide in between cancels it.
TEST_F(AdsManagerTest, BannerAndMRecAskedForBeforeTheServiceStartedShowOnceTheyExist) {
    h.Load("Balls");
    h.Frames(1);
    ASSERT_EQ(Count({"CreateView", AdFormat::Banner, "ban"}), 0);
    ads().ShowBanner();
    ads().ShowMrecBanner();
    ads().HideMrecBanner();
    h.Frames(2);
    const auto& calls = h.ads().calls();
    auto made = std::find(calls.begin(), calls.end(), AdCall{"CreateView", AdFormat::Banner, "ban"});
    ASSERT_NE(made, calls.end());
    EXPECT_NE(std::find(made, calls.end(), AdCall{"ShowView", AdFormat::Banner, "ban"}), calls.end());
    EXPECT_EQ(Count({"ShowView", AdFormat::MRec, "mrec"}), 0);
    EXPECT_FALSE(h.Logged("before CreateView"));
}

TEST_F(AdsManagerTest, TogglesFlipTheirPlacementAndAppOpenFallsBackToTheInterstitial) {
    Begin();
    h.ads().ClearCalls();
    ads().ToggleBannerVisibility();
    ads().ToggleBannerVisibility();
    ads().ToggleMRecVisibility();
    EXPECT_FALSE(ads().isBannerShowing);
    EXPECT_TRUE(ads().isMRecShowing);
    std::vector<AdCall> expected = {{"ShowView", AdFormat::Banner, "ban"},
                                    {"HideView", AdFormat::Banner, "ban"},
                                    {"ShowView", AdFormat::MRec, "mrec"}};
    EXPECT_EQ(h.ads().calls(), expected);

    // An app-open advert when one is loaded; the next one is loaded once it is closed.
    h.ads().ClearCalls();
    h.ads().FailNextLoad(204, AdFormat::AppOpen);  // ... and this time it does not come in
    ads().ShowAdIfReady();
    h.Frames(1);
    h.ads().CloseShowing();
    h.Frames(2);
    expected = {{"Show", AdFormat::AppOpen, "open"}, {"Load", AdFormat::AppOpen, "open"}};
    EXPECT_EQ(h.ads().calls(), expected);

    // Without one, the interstitial (with its notice, without the MREC) stands in.
    h.ads().ClearCalls();
    ads().ShowAdIfReady();
    h.Run(1);
    expected = {{"Show", AdFormat::Interstitial, "int"}};
    EXPECT_EQ(h.ads().calls(), expected);
}

}  // namespace
