// The simulated network's placements on screen, driven through the frame loop and real taps:
// the rewarded video's countdown and close button, the card blocking the game below, banner and
// MREC where they were asked to be, and the canvas surviving a scene load.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdPlacementView.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"

using namespace engine;

namespace {

// Steps an engine with a simulated advert network through fixed frames, and checks both the
// objects under AdCanvas and the notices the network sends. WithNetwork gives Services the
// ownership of the network and hands its raw pointer out through the parameter, so the tests can
// drive the same object the engine holds. The fixture puts a click-counting button behind the
// adverts and records notices in the order they arrive. A test loads an advert, lets enough frames
// pass, shows it, taps, and compares the screen, the notices and the clicks that got through.
Services WithNetwork(SimulatedAdNetwork*& out) {
    SimulatedAdConfig cfg;
    cfg.fillRate = 1;
    cfg.loadSeconds = 0.5f;
    cfg.videoSeconds = 3;
    cfg.advertisers = {"Pinecone Media"};
    cfg.drawPlacements = true;
    auto net = std::make_unique<SimulatedAdNetwork>(cfg);
    out = net.get();
    Services s;
    s.ads = std::move(net);
    return s;
}

class AdPlacementViewTest : public ::testing::Test {
protected:
    AdPlacementViewTest() : e(WithNetwork(ads)) {
        LogBuffer::echoToStderr = false;
        // The log is shared by the whole process, so lines from earlier tests are dropped here.
        LogBuffer::Clear();
        // The game's own screen: one big button under wherever an advert may appear.
        e.sceneManager().Add("Menu", 0, [this] {
            Canvas* c = Canvas::Create("Canvas");
            GameObject* play = GameObject::CreateUI("Play", c->transform());
            static_cast<RectTransform*>(play->transform())->Stretch();
            play->AddComponent<Image>();
            play->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        });
        e.sceneManager().Add("Other", 1, [] { GameObject::Create("Something"); });
        e.LoadFirstScene("Menu");
        // Subscribes each of the four kinds for each of four formats, 16 in all. AppOpen is not
        // among them, so its notices never reach the list, and the list keeps the kind but not the
        // format.
        for (AdNoticeKind k : {AdNoticeKind::Displayed, AdNoticeKind::RewardReceived, AdNoticeKind::Dismissed,
                               AdNoticeKind::Clicked})
            for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner, AdFormat::MRec})
                ads->Subscribe(k, f, [this](const AdNotice& n) { notices.push_back(n.kind); });
        ads->Initialize("key");
    }
    // Time moves by 1/60 s a frame whatever the wall clock does, so 60 frames are one second of
    // advert time.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.Frame(1 / 60.f);
    }
    // Loading takes 0.5 s, which is 30 frames; 40 leave a margin. The last frame lets the advert
    // get onto the screen before the test looks. The ASSERT leaves only this helper, not the test
    // that called it.
    void ShowLoaded(AdFormat f) {
        ads->Load(f, "unit");
        Frames(40);
        ASSERT_TRUE(ads->IsReady(f, "unit"));
        ads->Show(f, "unit");
        Frames();
    }
    static Text* TextAt(const std::string& path) { return UIDriver::Find<Text>(path); }
    int Count(AdNoticeKind k) const { return static_cast<int>(std::count(notices.begin(), notices.end(), k)); }

    // Must stay declared before the engine: members are initialised in this order, and building
    // the engine fills this pointer. Placed after it, the nullptr here would overwrite the
    // network's address.
    SimulatedAdNetwork* ads = nullptr;
    Engine e;
    std::vector<AdNoticeKind> notices;
    int gameClicks = 0;
};

TEST_F(AdPlacementViewTest, RewardedVideoCountsDownAndClosesWithItsButton) {
    EXPECT_EQ(GameObject::Find("AdCanvas"), nullptr);  // nothing drawn until an advert shows
    ShowLoaded(AdFormat::Rewarded);
    ASSERT_NE(GameObject::Find("AdCanvas/AdFullScreen"), nullptr);
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Countdown")->text, "Reward in 3");
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Advertiser")->text, "Pinecone Media");
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Kind")->text, "Rewarded video");

    UIDriver::Tap({20, 100});  // beside the card: the backdrop takes it, not the game
    Frames(2);
    EXPECT_EQ(gameClicks, 0);

    // With the frames already run this makes about 63, or 1.05 s: some 1.95 s of the 3 are left,
    // which reads as 2, and the bar stands at 0.35, within 0.05 of a third.
    Frames(60);
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Countdown")->text, "Reward in 2");
    auto* fill = UIDriver::Find<RectTransform>("AdCanvas/AdFullScreen/Card/Progress/Fill");
    EXPECT_NEAR(fill->anchorMax.x, 1.f / 3, 0.05f);  // a third of the video watched
    // Another 120 frames bring the total to about 3.05 s, just past the end of the video.
    Frames(2 * 60);
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Countdown")->text, "Reward earned");
    EXPECT_EQ(Count(AdNoticeKind::RewardReceived), 1);

    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdFullScreen/Close"));
    Frames(3);
    EXPECT_EQ(notices, (std::vector<AdNoticeKind>{AdNoticeKind::Displayed, AdNoticeKind::RewardReceived,
                                                   AdNoticeKind::Dismissed}));
    EXPECT_EQ(GameObject::Find("AdCanvas/AdFullScreen"), nullptr);  // gone from the screen
    // The same point as the tap that was blocked before. Now it counts, which shows that the
    // earlier zero came from the advert and not from a tap that missed the button.
    UIDriver::Tap({20, 100});
    Frames(2);
    EXPECT_EQ(gameClicks, 1);  // and the game gets its taps back
}

// Closes after about one second of a three-second video.
TEST_F(AdPlacementViewTest, ClosingTheVideoEarlyOnScreenGivesNoReward) {
    ShowLoaded(AdFormat::Rewarded);
    Frames(60);
    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdFullScreen/Close"));
    // Five more seconds go well past the video's full length, so a reward still ticking behind the
    // closed card would turn up in the list.
    Frames(5 * 60);
    EXPECT_EQ(notices, (std::vector<AdNoticeKind>{AdNoticeKind::Displayed, AdNoticeKind::Dismissed}));
}

// A click on the card is reported but does not close the advert: the close button must still be
// there to click afterwards. The exact list also rules out a reward for this format.
TEST_F(AdPlacementViewTest, InterstitialCardTakesAClickAndCloses) {
    ShowLoaded(AdFormat::Interstitial);
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/Card/Kind")->text, "Advertisement");
    EXPECT_EQ(GameObject::Find("AdCanvas/AdFullScreen/Card/Progress"), nullptr);  // no video, no bar
    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdFullScreen/Card"));
    Frames(3);
    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdFullScreen/Close"));
    Frames(3);
    EXPECT_EQ(notices, (std::vector<AdNoticeKind>{AdNoticeKind::Displayed, AdNoticeKind::Clicked,
                                                   AdNoticeKind::Dismissed}));
}

// Views are created at a position first and shown afterwards; the 40 frames again cover the 0.5 s
// load.
TEST_F(AdPlacementViewTest, BannerAndMRecSitWhereAskedAndSurviveASceneLoad) {
    ads->CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    ads->CreateView(AdFormat::MRec, "mrec", AdPosition::TopCenter);
    ads->ShowView(AdFormat::Banner, "banner");
    ads->ShowView(AdFormat::MRec, "mrec");
    Frames(40);
    GameObject* banner = GameObject::Find("AdCanvas/AdBanner");
    GameObject* mrec = GameObject::Find("AdCanvas/AdMRec");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(mrec, nullptr);
    // Corners 0 and 2 are opposite each other, so their difference in x is the width and their
    // mean is the centre. Heights count up from the bottom edge.
    Vector2 b[4], m[4];
    static_cast<RectTransform*>(banner->transform())->GetWorldCorners(b);
    static_cast<RectTransform*>(mrec->transform())->GetWorldCorners(m);
    EXPECT_NEAR(b[0].y, 0, 0.5f);                       // on the bottom edge
    EXPECT_NEAR(b[2].x - b[0].x, 720, 0.5f);            // across the whole width
    EXPECT_NEAR(m[1].y, Canvas::kReferenceHeight - AdPlacementView::kMRecTop, 0.5f);  // under the top bar's band
    EXPECT_NEAR((m[0].x + m[2].x) / 2, Canvas::kReferenceWidth / 2, 0.5f);  // centred
    // The two escaped bytes are a middle dot in UTF-8. A hex escape runs on for as long as hex
    // digits follow, so the space after it also ends it.
    EXPECT_EQ(TextAt("AdCanvas/AdBanner/Label")->text, "Ad \xC2\xB7 Pinecone Media");

    SceneManager::LoadScene("Other");
    Frames(2);
    EXPECT_EQ(GameObject::Find("Canvas/Play"), nullptr);  // the game's screen went with its scene
    ASSERT_NE(GameObject::Find("AdCanvas/AdBanner"), nullptr);
    EXPECT_EQ(GameObject::Find("AdCanvas")->scene(), &e.persistentScene());

    // A click after the load shows that the surviving canvas still takes input, not just that it
    // exists. The list holds nothing but this click, so neither view sent a Displayed notice when
    // it appeared.
    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdBanner"));
    Frames(3);
    EXPECT_EQ(notices, std::vector<AdNoticeKind>{AdNoticeKind::Clicked});
    // No frame runs between hiding and looking: the banner is gone at once, and the other view
    // stays.
    ads->HideView(AdFormat::Banner, "banner");
    EXPECT_EQ(GameObject::Find("AdCanvas/AdBanner"), nullptr);
    EXPECT_NE(GameObject::Find("AdCanvas/AdMRec"), nullptr);
}

// This format's notices are not recorded, so the end of the advert is read from the network's own
// state.
TEST_F(AdPlacementViewTest, TheAppOpenAdvertHasItsOwnWelcomeCard) {
    ShowLoaded(AdFormat::AppOpen);
    GameObject* sheet = GameObject::Find("AdCanvas/AdFullScreen/AppOpenCard");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->activeInHierarchy());
    // False both for an object that is not found and for one that is there but hidden, so the
    // checks hold whichever way the unused card is kept off the screen.
    auto shown = [](const char* path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    };
    EXPECT_FALSE(shown("AdCanvas/AdFullScreen/Card"));
    ASSERT_NE(TextAt("AdCanvas/AdFullScreen/AppOpenCard/Advertiser"), nullptr);
    EXPECT_EQ(TextAt("AdCanvas/AdFullScreen/AppOpenCard/Advertiser")->text, "Pinecone Media");
    ASSERT_TRUE(UIDriver::Click("AdCanvas/AdFullScreen/AppOpenCard/Continue"));  // on into the game
    Frames(3);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(gameClicks, 0);

    // Shown after the welcome card in the same engine, so a card left over from the first advert
    // would be caught.
    ShowLoaded(AdFormat::Interstitial);  // the others keep the plain card
    EXPECT_TRUE(shown("AdCanvas/AdFullScreen/Card"));
    EXPECT_FALSE(shown("AdCanvas/AdFullScreen/AppOpenCard"));
}

}  // namespace
