// The ball-sort puzzle on every screen shape: the row of tubes spreads over a wide screen and
// stays centred and in view, the tutorial's words keep clear of the balls-left pill (and restart
// and the cart keep under the top bar), the front menu's splash covers the whole screen, its
// pieces keep clear of each other, and the medium-rectangle advert covers no control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ballsort/BallManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/services/Prefs.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenRect.h"

using namespace engine;
using test::Shape;

using test::Overlap;
using test::ScreenRect;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {1080, 2400}, {1280, 720}};

}  // namespace

TEST(BallSortOnEveryScreen, TheRowSpreadsOverAWideScreenAndStaysCentredInView) {
    float phoneSpan = 0;
    for (PixelSize window : kWindows) {
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        Prefs::SetInt("Level_Ball", 12);
        h.Load("FruitSort");
        h.Frames(3);
        auto& tubes = game::BallManager::instance->tubeArray;
        ASSERT_GE(tubes.size(), 3u);
        float lo = 1e9f, hi = -1e9f;
        for (auto& t : tubes) {
            lo = std::min(lo, t->transform()->position().x);
            hi = std::max(hi, t->transform()->position().x);
        }
        EXPECT_NEAR((lo + hi) / 2, 0, 1e-3f) << Shape(window) << ": the row is off centre";
        Rect view = Camera::main()->VisibleWorld();
        EXPECT_TRUE(view.Contains({lo - 0.5f, 0}) && view.Contains({hi + 0.5f, 0})) << Shape(window);
        if (window.width < window.height) {
            if (phoneSpan == 0) phoneSpan = hi - lo;
            EXPECT_NEAR(hi - lo, phoneSpan, 1e-3f) << Shape(window) << ": a phone keeps the close row";
        } else {
            EXPECT_GT(hi - lo, phoneSpan * 1.5f) << Shape(window) << ": the row did not spread over the wide screen";
        }
    }
}

TEST(BallSortOnEveryScreen, TheTutorialPointsAtItsTubeAndItsWordsKeepClearOfThePill) {
    for (PixelSize window : kWindows) {
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        Prefs::SetInt("Level_Ball", 0);
        h.Load("FruitSort");
        h.Frames(3);
        Rect pill = ScreenRect("Canvas/fruitTxtBar");
        Rect words = ScreenRect("Canvas/tut1/Words");
        ASSERT_GT(words.width, 0) << Shape(window) << ": the first hint is not up";
        EXPECT_FALSE(Overlap(words, pill)) << Shape(window) << ": the first hint's words run into the balls-left pill";
        Rect hand = ScreenRect("Canvas/tut1/Hand");
        Vector3 tube = Camera::main()->WorldToScreenPoint(game::BallManager::instance->tubeArray[1]->transform()->position());
        EXPECT_NEAR(hand.x + hand.width / 2, tube.x, 16) << Shape(window) << ": the hand is not over its tube";
        EXPECT_FALSE(Overlap(ScreenRect("Canvas/tut2b"), pill)) << Shape(window);
        // Restart and the cart stand under the top bar's ends, whatever the screen's width.
        const Rect bar = ScreenRect("Canvas/TopBar");
        for (const char* button : {"Canvas/restart", "Canvas/shop_on"}) {
            const Rect r = ScreenRect(button);
            EXPECT_TRUE(r.width > 0 && r.x >= bar.x - 0.5f && r.x + r.width <= bar.x + bar.width + 0.5f)
                << Shape(window) << ": " << button << " strays from under the top bar";
        }
    }
}

TEST(BallSortOnEveryScreen, TheSplashCoversTheWholeScreen) {
    for (PixelSize window : kWindows) {
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        h.Load("BallSort");
        h.Frames(2);
        GameObject* picture = GameObject::Find("Canvas/splash/Picture");
        ASSERT_NE(picture, nullptr) << Shape(window) << ": no splash";
        Vector2 screen = Screen::size();
        std::vector<Rect> drawn = test::PictureWithSides(picture->transform());
        EXPECT_TRUE(test::SpansWithoutGap(drawn, 0, screen.x)) << Shape(window) << ": the splash leaves a side uncovered";
        for (const Rect& r : drawn) EXPECT_TRUE(r.y <= 0.5f && r.y + r.height >= screen.y - 0.5f) << Shape(window) << ": not full height";
        if (window.width < window.height) {
            EXPECT_EQ(drawn.size(), 1u) << Shape(window) << ": a phone draws no side copies";
        }
    }
}

// The front menu from the title's line down: Play, the two offers, the round buttons and the tab
// bar, each clear of the next and on the screen, however tall the phone; the round buttons' words
// keep over the tab bar, and the totals above it all keep to the column of the tab bar.
TEST(BallSortOnEveryScreen, TheFrontMenuKeepsEachPieceClearOfTheNextAndOnScreen) {
    const char* column[] = {"Subtitle", "Play", "WatchVideoDiamond", "RateUs", "TabBar"};
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{720, 1600}, PixelSize{1080, 2400}, PixelSize{1280, 720}}) {
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        h.Load("BallSort");
        h.Frames(2);
        const Vector2 screen = Screen::size();
        float above = screen.y;  // the bottom of the piece above
        for (const char* name : column) {
            const Rect r = ScreenRect(std::string("Canvas/MainMenuPanel/") + name);
            ASSERT_GT(r.width, 0) << Shape(window) << ": no " << name;
            EXPECT_LE(r.y + r.height, above + 0.5f) << Shape(window) << ": " << name << " runs into the piece above it";
            EXPECT_TRUE(r.x >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y >= -0.5f) << Shape(window) << ": " << name << " is off screen";
            above = r.y;
        }
        EXPECT_FALSE(Overlap(ScreenRect("Canvas/MainMenuPanel/WatchVideoDiamond"), ScreenRect("Canvas/MainMenuPanel/WatchVideoCions")))
            << Shape(window);
        // The round buttons' words stand over the tab bar and clear of each other.
        const Rect bar = ScreenRect("Canvas/MainMenuPanel/TabBar");
        Rect left{};
        for (const char* name : {"RateUs", "Policy", "MoreGame", "Exit"}) {
            const Rect word = ScreenRect(std::string("Canvas/MainMenuPanel/") + name + "/Caption");
            ASSERT_GT(word.width, 0) << Shape(window) << ": " << name << " has no word";
            EXPECT_GE(word.y, bar.y + bar.height - 0.5f) << Shape(window) << ": the word of " << name << " runs into the tab bar";
            EXPECT_FALSE(left.width > 0 && Overlap(word, left)) << Shape(window) << ": the word of " << name << " runs into its neighbour's";
            left = word;
        }
        // The totals stand at the column's ends, over the tab bar's, not in the screen's corners.
        for (const char* counter : {"totScoreBar", "totDiamondBar"}) {
            const Rect r = ScreenRect(std::string("Canvas/MainMenuPanel/") + counter);
            ASSERT_GT(r.width, 0) << Shape(window) << ": no " << counter;
            EXPECT_TRUE(r.x >= bar.x - 0.5f && r.x + r.width <= bar.x + bar.width + 0.5f)
                << Shape(window) << ": " << counter << " strays out of the menu's column";
        }
    }
}

// The tube shop's messages show in the middle of the screen: the preview's price row keeps clear
// of the longest one's pill (so a fading message shows nothing through it), and the preview
// tube of the counters above and its price below; the styles keep clear of the message, the dots
// of the card's foot, and the close button is on the screen.
TEST(BallSortOnEveryScreen, TheTubeShopsMessageCoversNothingOfThePreview) {
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{720, 1560}, PixelSize{1080, 2400}, PixelSize{1280, 720}}) {
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        Prefs::SetInt("Shop", 1);
        h.Load("BallSort");
        h.Frames(2);
        Toast::Show("Tubes will Change in next Level", 2, Color::black(), ToastPosition::MiddleCenter);
        h.Run(0.5f);  // fully in, past its pop
        const Rect message = ScreenRect("Toast/Pill");
        ASSERT_GT(message.width, 0) << Shape(window) << ": no message shown";
        const std::string card = "Canvas/ShopPanel/Card/";
        const Rect price = ScreenRect(card + "MainPrice"), tube = ScreenRect(card + "mainBg");
        EXPECT_FALSE(Overlap(price, message)) << Shape(window) << ": the message lies over the price row";
        EXPECT_FALSE(Overlap(tube, message)) << Shape(window) << ": the message lies over the preview";
        EXPECT_FALSE(Overlap(tube, price)) << Shape(window);
        for (const char* counter : {"totalCoins_tBar", "totaldiamonds_tBar"})
            EXPECT_FALSE(Overlap(tube, ScreenRect(card + counter))) << Shape(window) << ": the preview runs into " << counter;
        // The styles keep clear of the message too; the dots stand over the foot line the card's
        // art draws 46 of 720 up; the way back is on the screen, clear of the counters.
        EXPECT_FALSE(Overlap(ScreenRect(card + "StyleList/Content/Style0"), message)) << Shape(window) << ": the message lies over the styles";
        const Rect panel = ScreenRect("Canvas/ShopPanel/Card"), back = ScreenRect(card + "backBTN");
        EXPECT_GE(ScreenRect(card + "Dots").y, panel.y + panel.height * 46 / 720) << Shape(window) << ": the dots sit on the card's foot";
        const Vector2 screen = Screen::size();
        EXPECT_TRUE(back.x >= -0.5f && back.x + back.width <= screen.x + 0.5f && back.y + back.height <= screen.y + 0.5f)
            << Shape(window) << ": the way back runs off the screen";
        EXPECT_FALSE(Overlap(back, ScreenRect(card + "totaldiamonds_tBar"))) << Shape(window);
    }
}

// The medium-rectangle advert that a paused level and the menu's Exit bring covers none of the
// controls on the screen: not the top bar's pause, not the round buttons under it, not the
// panel's own buttons.
TEST(BallSortOnEveryScreen, TheMediumRectangleAdvertCoversNoControl) {
    struct Case {
        const char* scene;
        float settle;        // seconds to get past the splash (and its advert)
        const char* press;   // what brings the advert
        const char* card;    // the panel's card, kept between the advert and the bottom banner
    };
    for (const Case& c : {Case{"FruitSort", 3, "Canvas/TopBar/pause", "Canvas/pausePanel/Card"},
                          Case{"BallSort", 9.5f, "Canvas/MainMenuPanel/Exit", "Canvas/ExitPanel/Card"}}) {
        for (PixelSize window : kWindows) {
            SCOPED_TRACE(std::string(c.scene) + " at " + Shape(window));
            test::Harness h;
            h.engine().services().render = std::make_unique<NullRender>(window);
            SimulatedAdConfig ads;
            ads.fillRate = 1;
            ads.loadSeconds = 0.2f;
            h.engine().services().ads = std::make_unique<SimulatedAdNetwork>(ads);
            h.Load(c.scene);
            h.Run(c.settle);
            h.Click("AdCanvas/AdFullScreen/Close");  // the splash's advert, if it is up
            h.Run(0.5f);
            ASSERT_TRUE(h.Click(c.press));
            // An interstitial may come first; closed, the MREC follows.
            for (int i = 0; i < 40 && !GameObject::Find("AdCanvas/AdMRec"); ++i) {
                h.Click("AdCanvas/AdFullScreen/Close");
                h.Run(0.25f);
            }
            h.Run(0.6f);  // the panel popped in
            const Rect mrec = ScreenRect("AdCanvas/AdMRec");
            ASSERT_GT(mrec.width, 0) << "no MREC up";
            int controls = 0;
            for (Button* b : GameObject::Find("Canvas")->GetComponentsInChildren<Button>()) {
                ++controls;
                EXPECT_FALSE(Overlap(mrec, ScreenRect(b->transform()))) << "the MREC covers " << b->gameObject()->name;
            }
            EXPECT_GE(controls, 2) << "the screen's buttons were not found";
            const Rect card = ScreenRect(c.card);
            EXPECT_FALSE(Overlap(mrec, card)) << "the MREC lies over the panel's card";
            // The bottom banner's own place, up or not: the strip across the foot of the screen.
            const Vector2 screen = Screen::size();
            const float unit = std::min(screen.x / 720.f, screen.y / 1280.f);  // screen units a reference unit
            const Rect banner{0, 0, screen.x, 112.f * unit};
            EXPECT_FALSE(Overlap(banner, card)) << "the panel's card runs under the bottom banner";
        }
    }
}
