// The simulated advert network: load timing and outcomes, the notice order of full-screen
// adverts, rewards only for a video that ran to its end, banner and MREC state, script hooks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/services/SimulatedAdNetwork.h"

using namespace engine;

namespace {

// Plays the game's part against the simulated advert network: it subscribes, loads, shows and
// closes adverts, and moves time on by calling Tick. Calls only queue their outcome, and the
// notices arrive in a later Tick, so a test ticks before it looks at them. Notices records them as
// readable names, which lets a test compare a whole sequence at once. Ready and view states are
// asked for directly, and ScriptedAdMediation replaces timing and chance with explicit hooks.
const char* KindName(AdNoticeKind k) {
    switch (k) {
    case AdNoticeKind::Initialized: return "Initialized";
    case AdNoticeKind::Loaded: return "Loaded";
    case AdNoticeKind::LoadFailed: return "LoadFailed";
    case AdNoticeKind::DisplayFailed: return "DisplayFailed";
    case AdNoticeKind::Displayed: return "Displayed";
    case AdNoticeKind::Clicked: return "Clicked";
    case AdNoticeKind::Dismissed: return "Dismissed";
    case AdNoticeKind::RewardReceived: return "RewardReceived";
    case AdNoticeKind::Revenue: return "Revenue";
    }
    return "?";
}

// Attach subscribes from this list, so a kind left out of it would go unrecorded and the sequence
// checks could not notice it.
constexpr AdNoticeKind kAllKinds[] = {AdNoticeKind::Initialized, AdNoticeKind::Loaded,    AdNoticeKind::LoadFailed,
                                      AdNoticeKind::DisplayFailed, AdNoticeKind::Displayed, AdNoticeKind::Clicked,
                                      AdNoticeKind::Dismissed,   AdNoticeKind::RewardReceived, AdNoticeKind::Revenue};
constexpr AdFormat kAllFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner,
                                    AdFormat::MRec};

// Every notice as "Kind(Format)", plus the notices themselves for the details.
struct Notices {
    std::vector<std::string> names;
    std::vector<AdNotice> all;
    void Attach(AdMediation& ads) {
        for (AdNoticeKind k : kAllKinds) {
            for (AdFormat f : kAllFormats) {
                // The handler keeps this pointer, so a Notices object must stay where it is for as
                // long as the network it is attached to still ticks.
                ads.Subscribe(k, f, [this](const AdNotice& n) {
                    names.push_back(std::string(KindName(n.kind)) +
                                    (n.kind == AdNoticeKind::Initialized ? "" : std::string("(") + AdFormatName(n.format) + ")"));
                    all.push_back(n);
                });
                // Without the break, one start would be recorded five times, once per format.
                if (k == AdNoticeKind::Initialized) break;  // Initialized ignores the format: once is enough
            }
        }
    }
    // Hands over the names since the last call and empties the list, so each check covers only its
    // own step. The full notices in all are kept, which is why all[0] still means the first notice
    // since Attach.
    std::vector<std::string> Take() {
        auto out = std::move(names);
        names.clear();
        return out;
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

using Names = std::vector<std::string>;

SimulatedAdConfig Config(float fillRate, float loadSeconds, float videoSeconds = 5) {
    SimulatedAdConfig c;
    c.fillRate = fillRate;
    c.loadSeconds = loadSeconds;
    c.videoSeconds = videoSeconds;
    c.drawPlacements = false;
    return c;
}

// Ticks at 60 Hz until `seconds` of real time have passed.
void RunFor(AdMediation& ads, float seconds) {
    // Rounds instead of truncating, since a product such as 4.9f * 60 may land just under a whole
    // number and lose a frame.
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) ads.Tick(1 / 60.f);
}

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    // A network that has started and loaded one advert of `format` ("unit").
    void LoadOne(SimulatedAdNetwork& ads, AdFormat format) {
        notices.Attach(ads);
        ads.Initialize("key");
        ads.Load(format, "unit");
        // The extra 0.05 s is three ticks of slack beyond the load time: for 0.5 s, 33 frames
        // instead of 30.
        RunFor(ads, ads.config().loadSeconds + 0.05f);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(ads.IsReady(format, "unit"));
        // Drops Initialized and Loaded, so the caller's next Take starts with what Show causes.
        notices.Take();
    }
    Notices notices;
};

TEST_F(SimulatedAdNetworkTest, LoadsAnswerAfterTheLoadTime) {
    struct Case {
        float fillRate;
        const char* expected;
        bool ready;
    };
    // Fill rates 1 and 0 take chance out of it: one case must load and the other must fail.
    for (const Case& c : {Case{1, "Loaded(Rewarded)", true}, Case{0, "LoadFailed(Rewarded)", false}}) {
        SCOPED_TRACE(c.expected);
        SimulatedAdConfig cfg = Config(c.fillRate, 2);
        cfg.failureCodes = {204, 503};
        SimulatedAdNetwork ads(cfg);
        Notices seen;
        seen.Attach(ads);
        ads.Initialize("key");
        EXPECT_TRUE(seen.names.empty());  // nothing arrives inside the call
        ads.Tick(1 / 60.f);
        EXPECT_EQ(seen.Take(), Names{"Initialized"});

        ads.Load(AdFormat::Rewarded, "rv");
        int frames = 0;
        // The bound turns an answer that never comes into a failed frame count instead of an
        // endless loop.
        while (seen.names.empty() && frames < 1000) {
            ads.Tick(1 / 60.f);
            ++frames;
        }
        // Adding 1/60 as a float 120 times need not give exactly 2, so the load timer has to
        // tolerate rounding to answer on this frame.
        EXPECT_EQ(frames, 120);  // 2 s at 60 Hz, to the frame
        EXPECT_EQ(seen.names, Names{c.expected});
        EXPECT_EQ(ads.IsReady(AdFormat::Rewarded, "rv"), c.ready);
        EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "other"));
        const AdNotice& n = seen.all.back();
        EXPECT_EQ(n.adUnitId, "rv");
        // A filled load names one of the configured advertisers; a failed one carries one of the
        // configured codes.
        if (c.ready) EXPECT_NE(std::find(cfg.advertisers.begin(), cfg.advertisers.end(), n.networkName), cfg.advertisers.end());
        else EXPECT_TRUE(n.errorCode == 204 || n.errorCode == 503) << n.errorCode;
    }
}

TEST_F(SimulatedAdNetworkTest, FillRateAndSeedDecideOutcomes) {
    auto outcomes = [](uint32_t seed) {
        SimulatedAdConfig cfg = Config(0.3f, 0);
        cfg.seed = seed;
        SimulatedAdNetwork ads(cfg);
        ads.Initialize("key");
        std::string out;
        for (int i = 0; i < 1000; ++i) {
            ads.Load(AdFormat::Interstitial, "i");
            ads.Tick(0.1f);
            bool ready = ads.IsReady(AdFormat::Interstitial, "i");
            out += ready ? '1' : '0';
            // Showing and closing uses up the advert. Left in place it would stay ready, and each
            // later load would count as filled whatever the draw.
            if (ready) ads.Show(AdFormat::Interstitial, "i"), ads.CloseShowing(), ads.Tick(0);
        }
        return out;
    };
    std::string a = outcomes(7);
    double filled = static_cast<double>(std::count(a.begin(), a.end(), '1')) / a.size();
    // Accepts 250 to 350 fills in 1000. The seed is fixed, so the result cannot vary from run to
    // run.
    EXPECT_NEAR(filled, 0.3, 0.05);
    EXPECT_EQ(outcomes(7), a);  // the same seed, the same run
    EXPECT_NE(outcomes(8), a);
}

TEST_F(SimulatedAdNetworkTest, RewardComesOnlyAfterTheWholeVideo) {
    SimulatedAdNetwork ads(Config(1, 0.5f, 5));
    LoadOne(ads, AdFormat::Rewarded);
    ads.Show(AdFormat::Rewarded, "unit");
    // Checked before any Tick: Show takes the advert out of stock at once, although its notices
    // wait.
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "unit"));  // shown once; the game loads the next
    ads.Tick(1 / 60.f);
    EXPECT_EQ(notices.Take(), (Names{"Displayed(Rewarded)", "Revenue(Rewarded)"}));
    EXPECT_GT(notices.all.back().revenue, 0);

    // With the tick above this makes 295 of the video's 300 frames, so about 0.08 to 0.1 s is
    // left, inside the tolerance below.
    RunFor(ads, 4.9f);
    EXPECT_TRUE(notices.names.empty());
    EXPECT_NEAR(ads.videoSecondsLeft(), 0.1f, 0.02f);
    // Six more frames pass the end of the 5 s video, and that alone brings the reward, before the
    // advert is closed.
    RunFor(ads, 0.1f);
    EXPECT_EQ(notices.Take(), Names{"RewardReceived(Rewarded)"});
    RunFor(ads, 3);
    EXPECT_TRUE(notices.names.empty());  // the advert waits for its close button
    ads.CloseShowing();
    ads.Tick(1 / 60.f);
    EXPECT_EQ(notices.Take(), Names{"Dismissed(Rewarded)"});
    EXPECT_FALSE(ads.showing());
}

TEST_F(SimulatedAdNetworkTest, ClosingTheVideoEarlyGivesNoReward) {
    // Closing before the first tick, halfway, and at 297 of 300 frames, just short of the reward.
    for (float watched : {0.f, 2.5f, 4.95f}) {
        SCOPED_TRACE(watched);
        // The fixture's recorder is reused by a new network each round, so the previous round's
        // notices must go first.
        notices = {};
        SimulatedAdNetwork ads(Config(1, 0.5f, 5));
        LoadOne(ads, AdFormat::Rewarded);
        ads.Show(AdFormat::Rewarded, "unit");
        RunFor(ads, watched);
        ads.CloseShowing();
        RunFor(ads, 10);  // long past the video's length: nothing more may come
        ads.CompleteShowing();  // nothing is on screen to complete
        RunFor(ads, 1);
        // Displayed and Revenue come even when the advert was closed before any tick, and
        // Dismissed still follows them.
        EXPECT_EQ(notices.Take(), (Names{"Displayed(Rewarded)", "Revenue(Rewarded)", "Dismissed(Rewarded)"}));
    }
}

TEST_F(SimulatedAdNetworkTest, FullScreenAdvertsWithoutVideoNeverReward) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen}) {
        SCOPED_TRACE(AdFormatName(f));
        notices = {};
        SimulatedAdNetwork ads(Config(1, 0.2f, 5));
        LoadOne(ads, f);
        ads.Show(f, "unit");
        // Six seconds is longer than the configured 5 s video, so a reward wrongly tied to elapsed
        // time would show up here.
        RunFor(ads, 6);
        ads.CompleteShowing();
        ads.ClickShowing();
        ads.CloseShowing();
        // One tick delivers both waiting notices, in the order of the calls that caused them.
        ads.Tick(1 / 60.f);
        std::string fmt = std::string("(") + AdFormatName(f) + ")";
        EXPECT_EQ(notices.Take(), (Names{"Displayed" + fmt, "Revenue" + fmt, "Clicked" + fmt, "Dismissed" + fmt}));
    }
}

TEST_F(SimulatedAdNetworkTest, ShowFailsClearlyWhenItCannotShow) {
    SimulatedAdNetwork ads(Config(1, 0.2f));
    notices.Attach(ads);
    ads.Show(AdFormat::Interstitial, "i");  // before Initialize
    ads.Load(AdFormat::Interstitial, "i");
    ads.Tick(1 / 60.f);
    // Calls made before Initialize are answered with failure notices too, in call order. ASSERT
    // guards the two indexed reads below.
    ASSERT_EQ(notices.Take(), (Names{"DisplayFailed(Interstitial)", "LoadFailed(Interstitial)"}));
    EXPECT_EQ(notices.all[0].errorCode, SimulatedAdNetwork::kNotInitialized);
    EXPECT_EQ(notices.all[1].errorCode, SimulatedAdNetwork::kNotInitialized);

    ads.Initialize("key");
    // Initialize has been called, so the reason changes from not initialized to not ready.
    ads.Show(AdFormat::Rewarded, "rv");  // nothing loaded
    ads.Show(AdFormat::Banner, "b");     // banners are views
    ads.Load(AdFormat::Rewarded, "rv");
    RunFor(ads, 0.3f);
    ads.Show(AdFormat::Rewarded, "rv");
    ads.Load(AdFormat::Interstitial, "i");
    // Long enough for the 0.2 s load but far short of the 5 s video, so the rewarded advert still
    // holds the screen.
    RunFor(ads, 0.3f);
    ads.Show(AdFormat::Interstitial, "i");  // the video is still up
    ads.Tick(1 / 60.f);
    std::vector<int> codes;
    // Reads all, which Take does not empty, so the list of codes starts with the failure from
    // before Initialize.
    for (auto& n : notices.all)
        if (n.kind == AdNoticeKind::DisplayFailed) codes.push_back(n.errorCode);
    EXPECT_EQ(codes, (std::vector<int>{SimulatedAdNetwork::kNotInitialized, SimulatedAdNetwork::kNotReady,
                                       SimulatedAdNetwork::kWrongFormat, SimulatedAdNetwork::kAlreadyShowing}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "i"));  // the refused advert is still there for later
    EXPECT_TRUE(LogBuffer::Contains("cannot show Interstitial \"i\""));
}

TEST_F(SimulatedAdNetworkTest, BannerAndMRecShowOnlyOnceFilledAndHide) {
    SimulatedAdConfig cfg = Config(1, 1);
    cfg.viewRetrySeconds = 3;
    SimulatedAdNetwork ads(cfg);
    notices.Attach(ads);
    ads.Initialize("key");
    ads.CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    // Has to come before CreateView, which starts the view's first load. Naming the format keeps
    // the failure away from the banner.
    ads.FailNextLoad(204, AdFormat::MRec);
    ads.CreateView(AdFormat::MRec, "mrec", AdPosition::TopCenter);
    ads.ShowView(AdFormat::Banner, "banner");
    ads.ShowView(AdFormat::MRec, "mrec");
    EXPECT_FALSE(ads.IsViewShowing(AdFormat::Banner));  // asked, but nothing to show yet
    // ShowView was called before the fill and is remembered: the banner appears once its 1 s load
    // ends, with no second call.
    RunFor(ads, 1);
    EXPECT_TRUE(ads.IsViewShowing(AdFormat::Banner));
    EXPECT_FALSE(ads.IsViewShowing(AdFormat::MRec));
    EXPECT_EQ(ads.view(AdFormat::MRec)->position, AdPosition::TopCenter);
    EXPECT_EQ(notices.Take(), (Names{"Initialized", "Loaded(Banner)", "LoadFailed(MRec)"}));

    // Three seconds of waiting plus the 1 s load. The list below also shows that the filled banner
    // did not load again meanwhile.
    RunFor(ads, 3 + 1);  // the MREC tries again after the retry time and fills
    EXPECT_TRUE(ads.IsViewShowing(AdFormat::MRec));
    EXPECT_EQ(notices.Take(), Names{"Loaded(MRec)"});

    ads.HideView(AdFormat::Banner, "banner");
    EXPECT_FALSE(ads.IsViewShowing(AdFormat::Banner));
    EXPECT_TRUE(ads.IsViewShowing(AdFormat::MRec));
    ads.ClickView(AdFormat::Banner);  // hidden: a tap cannot reach it
    ads.ClickView(AdFormat::MRec);
    ads.ShowView(AdFormat::Banner, "banner");
    EXPECT_TRUE(ads.IsViewShowing(AdFormat::Banner));  // already filled: back at once
    ads.HideView(AdFormat::MRec, "mrec");
    ads.Tick(1 / 60.f);
    // Only the MREC's click is reported, and hiding or showing a view again sends no notice.
    EXPECT_EQ(notices.Take(), Names{"Clicked(MRec)"});
    EXPECT_FALSE(ads.IsViewShowing(AdFormat::MRec));

    // A view is matched by its unit id as well as its format, so a wrong id is logged.
    ads.ShowView(AdFormat::Banner, "someone-else");  // not the banner that was created
    EXPECT_TRUE(LogBuffer::Contains("ShowView of Banner \"someone-else\" before CreateView"));
}

TEST_F(SimulatedAdNetworkTest, ScriptHooksDecideLoadsAndEveryCallIsRecorded) {
    ScriptedAdMediation ads;  // fills everything, answers at the next Tick
    notices.Attach(ads);
    ads.Initialize("app-key");
    // The scripted failure waits for a load of its own format: the interstitial passes it by, the
    // first rewarded load uses it up, and the second one fills.
    ads.FailNextLoad(500, AdFormat::Rewarded);
    ads.Load(AdFormat::Interstitial, "i");  // not the format scripted to fail
    ads.Load(AdFormat::Rewarded, "rv");
    ads.Tick(0);
    EXPECT_EQ(notices.Take(), (Names{"Initialized", "Loaded(Interstitial)", "LoadFailed(Rewarded)"}));
    EXPECT_EQ(notices.all.back().errorCode, 500);

    ads.Load(AdFormat::Rewarded, "rv");
    ads.Tick(0);
    ads.Show(AdFormat::Rewarded, "rv");
    // A reward sent during this tick would come before CompleteShowing, which is the call meant to
    // end a scripted video.
    ads.Tick(100);  // a scripted video does not end by itself
    ads.CompleteShowing();
    ads.CloseShowing();
    ads.Tick(0);
    EXPECT_EQ(notices.Take(), (Names{"Loaded(Rewarded)", "Displayed(Rewarded)", "Revenue(Rewarded)",
                                     "RewardReceived(Rewarded)", "Dismissed(Rewarded)"}));

    SimulatedAdNetwork never(Config(0, 0));
    never.Initialize("k");
    never.FillNextLoad();
    never.Load(AdFormat::AppOpen, "ao");
    never.Tick(0);
    EXPECT_TRUE(never.IsReady(AdFormat::AppOpen, "ao"));  // scripted past a fill rate of 0

    std::vector<std::string> calls;
    for (auto& c : ads.calls()) calls.push_back(c.ToString());
    // Only the calls a game makes are in the record; the script hooks, Tick and Subscribe leave no
    // entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize(app-key)", "Load(Interstitial, i)", "Load(Rewarded, rv)",
                                               "Load(Rewarded, rv)", "Show(Rewarded, rv)"}));
}

TEST_F(SimulatedAdNetworkTest, WhatAHandlerCausesWaitsForTheNextTick) {
    ScriptedAdMediation ads;
    int loaded = 0;
    ads.Subscribe(AdNoticeKind::Loaded, AdFormat::Interstitial, [&](const AdNotice&) { ++loaded; });
    // This handler calls Load from inside Tick, so the network must accept new requests while it
    // is delivering notices.
    ads.Subscribe(AdNoticeKind::Dismissed, AdFormat::Interstitial,
                  [&](const AdNotice& n) { ads.Load(AdFormat::Interstitial, n.adUnitId); });  // load the next at once
    ads.Initialize("k");
    ads.Load(AdFormat::Interstitial, "i");
    EXPECT_EQ(loaded, 0);
    ads.Tick(0);
    EXPECT_EQ(loaded, 1);
    ads.Show(AdFormat::Interstitial, "i");
    ads.CloseShowing();
    ads.Tick(0);  // Dismissed: the handler loads again, but that answers only next time
    // Were the new load answered in the same Tick, loaded would already be 2, and handlers that
    // keep causing notices could hold one Tick forever.
    EXPECT_EQ(loaded, 1);
    // The advert itself is held back along with its notice, so the state and the notices agree.
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "i"));
    ads.Tick(0);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "i"));
}

TEST_F(SimulatedAdNetworkTest, SettingsOutOfRangeArePulledBackWithALogLine) {
    SimulatedAdConfig cfg = Config(1.5f, -2, 0);
    // Load answers pick from these two lists, so empty ones are refilled and there is always an
    // entry to pick.
    cfg.failureCodes.clear();
    cfg.advertisers.clear();
    SimulatedAdNetwork ads(cfg);
    EXPECT_EQ(ads.config().fillRate, 1.f);
    EXPECT_EQ(ads.config().loadSeconds, 0.f);
    // A length of 0 is replaced by some positive one; the test leaves the exact value open.
    EXPECT_GT(ads.config().videoSeconds, 0.f);
    EXPECT_FALSE(ads.config().failureCodes.empty());
    EXPECT_FALSE(ads.config().advertisers.empty());
    EXPECT_TRUE(LogBuffer::Contains("fill rate 1.5 is outside 0..1"));
}

}  // namespace
