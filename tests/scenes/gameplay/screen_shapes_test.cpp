// The fruit game on every screen shape: the play field stays whole in view, the heads-up display
// keeps to its edges without covering the wheel, and what flies to its counters lands on them.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenRect.h"

using namespace engine;
using test::Shape;
namespace layout = scenes::gameplay::layout;

using test::ScreenRect;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {720, 1560}, {1080, 2400}, {1280, 720}};

// The fruit game in a window of this shape.
void LoadIn(test::Harness& h, PixelSize window) {
    h.engine().services().render = std::make_unique<NullRender>(window);
    h.Load("Gameplay");
}

// The screen rectangle a turning picture covers when upright: its centre and side lengths.
Rect UprightRect(Transform* t) {
    Vector2 c[4];
    static_cast<RectTransform*>(t)->GetWorldCorners(c);
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    const float w = Vector2::Distance(c[3], c[0]), h = Vector2::Distance(c[1], c[0]);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace

TEST(GameplayOnEveryScreen, ThePlayFieldIsWholeAndTheDisplayKeepsToItsEdges) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        test::Harness h;
        LoadIn(h, window);
        h.Frames(3);
        Vector2 screen = Screen::size();
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);

        // The wheel with its fruits, the launcher and the jug are in view.
        Rect view = cam->VisibleWorld();
        const float wheelTop = layout::kWheelCenter.y + layout::kFruitRing + 0.5f;
        for (Vector2 p : {Vector2{0, wheelTop}, Vector2{0, layout::kLauncher.y - 0.6f}, Vector2{layout::kJugPoint.x - 0.8f, layout::kJugPoint.y - 0.8f}})
            EXPECT_TRUE(view.Contains(p)) << shape << ": " << p.x << ", " << p.y << " is out of view";

        // The top bar and the progress row sit at the top, above the wheel's highest fruit.
        Rect bar = ScreenRect("Canvas/TopScoreBar"), row = ScreenRect("Canvas/levelSlider");
        EXPECT_NEAR(bar.y + bar.height, screen.y, 0.5f) << shape;
        float fruitTop = cam->WorldToScreenPoint({0, wheelTop, 0}).y;
        EXPECT_GT(row.y, fruitTop) << shape << ": the progress row covers the wheel";

        // The super tray stays at the bottom, beside the launcher, and on the screen.
        Rect tray = ScreenRect("Canvas/SuperCharge");
        float launcher = cam->WorldToScreenPoint(layout::kLauncher).y;
        EXPECT_NEAR(tray.y + tray.height / 2, launcher - 45, 40) << shape;
        EXPECT_TRUE(tray.x >= 0 && tray.x + tray.width <= screen.x) << shape;
        float launcherX = cam->WorldToScreenPoint(layout::kLauncher).x;
        EXPECT_LT(tray.x - launcherX, 200) << shape << ": the tray drifted away from the launcher";

        // A press in the sky just under the progress row throws; one on the top bar does not.
        auto* launcherCtl = game::WeaponsShootingController::instance.get();
        ASSERT_NE(launcherCtl, nullptr);
        const std::string shootClip = launcherCtl->ShootClip.name;
        h.Frames(60);  // past the first reload
        int before = h.audio().PlayCount(shootClip);
        h.Hold({screen.x / 2, bar.y + bar.height / 2}, 0.3f);
        EXPECT_EQ(h.audio().PlayCount(shootClip), before) << shape << ": a press on the top bar threw";
        h.Hold({screen.x / 2, row.y - 20}, 0.1f);
        EXPECT_GT(h.audio().PlayCount(shootClip), before) << shape << ": a press in the sky did not throw";
    }
}

// The out-of-hearts panel: its heart, at the peak of its pulse, stays under the card's header strip
// (the card art's top 112 units) and clear of the message under it.
TEST(GameplayOnEveryScreen, TheOutOfHeartsHeartStaysUnderTheHeader) {
    test::Harness h;
    h.Load("Gameplay");
    h.Frames(2);
    game::GameManager::instance->heart_panel->SetActive(true);
    h.Run(0.6f);
    Rect card = ScreenRect("Canvas/heart_panel/Card"), message = ScreenRect("Canvas/heart_panel/Card/Message");
    Transform* heart = GameObject::Find("Canvas/heart_panel/Card/Icon")->transform();
    Rect rest = ScreenRect("Canvas/heart_panel/Card/Icon");
    const float half = rest.height / 2 / heart->localScale.y * 1.12f, middle = rest.y + rest.height / 2;
    EXPECT_LT(middle + half, card.y + card.height - 112) << "the heart reaches into the header strip";
    EXPECT_GT(middle - half, message.y + message.height) << "the heart runs into the message";
}

// The complete panel's gift balloon, through a whole bob and pulse: it stays on the screen, off the
// card (and so off its counters) and clear of the stars above it.
TEST(GameplayOnEveryScreen, TheGiftBalloonFloatsClearOfTheCompleteCard) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        test::Harness h;
        LoadIn(h, window);
        h.Frames(2);
        game::GameManager::instance->GameCompletePanel->SetActive(true);
        game::GameManager::instance->balloonbtn->SetActive(true);
        h.Run(0.8f);  // the card has popped in
        const Vector2 screen = Screen::size();
        const Rect card = ScreenRect("Canvas/GameCompletePanel/Card");
        const Rect star = ScreenRect("Canvas/GameCompletePanel/Card/starsOnComplete/Star2");
        ASSERT_GT(card.width, 0) << shape;
        for (int step = 0; step < 26; ++step) {  // a little over one bob up and down
            h.Run(0.1f);
            const Rect balloon = ScreenRect("Canvas/GameCompletePanel/balloonbtn");
            ASSERT_GT(balloon.width, 0) << shape;
            EXPECT_FALSE(test::Overlap(balloon, card)) << shape << " at " << step << ": the balloon covers the card";
            EXPECT_FALSE(test::Overlap(balloon, star)) << shape << " at " << step << ": the balloon covers a star";
            EXPECT_TRUE(balloon.x >= 0 && balloon.x + balloon.width <= screen.x && balloon.y >= 0 && balloon.y + balloon.height <= screen.y)
                << shape << " at " << step << ": the balloon is cut by the screen's edge";
        }
    }
}

// The lucky spin's buttons: apart from each other, clear of the wheel's mega frame above them and
// above the groove near the card's foot (the card art's bottom 40 of 720).
TEST(GameplayOnEveryScreen, TheLuckySpinsButtonsKeepInsideTheCardAndClearOfTheWheel) {
    test::Harness h;
    LoadIn(h, {720, 1560});
    h.Frames(2);
    GameObject* panel = game::GameManager::instance->spiningWheelPanel.get();
    panel->SetActive(true);
    h.Run(0.8f);
    Transform* card = panel->transform()->Find("Card");
    const Rect body = ScreenRect(card);
    const float groove = body.y + body.height * 40 / 720;
    const Rect frame = UprightRect(card->Find("MegaFrame")), wheel = UprightRect(card->Find("fortuneWheel"));
    const Rect no = ScreenRect(card->Find("noThanks"));
    for (const char* name : {"spinBtn", "spinAgainBtn"}) {
        const Rect b = ScreenRect(card->Find(name));
        EXPECT_FALSE(test::Overlap(b, no)) << name << " and No Thanks touch";
        EXPECT_FALSE(test::Overlap(b, frame)) << name << " runs into the mega frame";
    }
    EXPECT_FALSE(test::Overlap(no, wheel));
    EXPECT_GT(no.y, groove) << "No Thanks hangs over the card's foot";
    // Where the mega frame reaches the counters' row it is drawn beneath them.
    for (const char* counter : {"coinTextBar", "diamondTextBar"}) {
        Transform* bar = card->Find(counter);
        if (test::Overlap(frame, ScreenRect(bar))) {
            EXPECT_LT(card->Find("MegaFrame")->GetSiblingIndex(), bar->GetSiblingIndex()) << "the mega frame covers " << counter;
        }
    }
}

// Every panel of the level's own: each of its card's buttons stands above the groove near the
// card's foot (the card art's bottom 40 of 720) and under its header strip, as the lucky spin's do.
TEST(GameplayOnEveryScreen, ThePanelsButtonsStandAboveTheirCardsFoot) {
    test::Harness h;
    h.Load("Gameplay");
    h.Frames(2);
    game::GameManager& gm = *game::GameManager::instance;
    for (auto* panel : {&gm.GamePausePanel, &gm.GameFailPanel, &gm.WatchVideoPanel, &gm.skipLvlPanel, &gm.heart_panel,
                        &gm.RateUsPanel, &gm.rewardPannel, &gm.GameCompletePanel}) {
        ASSERT_TRUE(*panel);
        const std::string name = (*panel)->name;
        (*panel)->SetActive(true);
        h.Run(0.8f);  // popped in
        Transform* card = (*panel)->transform()->Find("Card");
        const std::vector<std::string> over = test::ButtonsOverTheFoot(card);
        EXPECT_TRUE(over.empty()) << name << ": " << (over.empty() ? "" : over.front()) << " hangs over the card's foot";
        const Rect body = ScreenRect(card);
        const float header = body.y + body.height * (720 - 125) / 720.f;
        int buttons = 0;
        for (Button* b : card->gameObject()->GetComponentsInChildren<Button>()) {
            const Rect r = ScreenRect(b->transform());
            if (r.width <= 0) continue;
            ++buttons;
            EXPECT_LT(r.y + r.height, header) << name << "/" << b->gameObject()->name << " runs into the header strip";
        }
        EXPECT_GT(buttons, 0) << name;
        (*panel)->SetActive(false);
    }
}

// The coins of a good blade land on the coin counter, and the diamonds of a won bonus level on
// the diamond counter, wherever the screen's shape has put them (in map mode the coins go to the
// hearts header's counter).
TEST(GameplayOnEveryScreen, TheFlyingCoinsAndDiamondsLandOnTheirCounters) {
    struct Case {
        const char* burst;
        const char* piece;
        const char* counter;
        int map;
    };
    for (const Case& c : {Case{"Canvas/CoinsAnimObject", "Coin0", "Canvas/TopScoreBar/score_top/TotalCoinsTextBar", 0},
                          Case{"Canvas/CoinsAnimObject", "Coin0", "Canvas/heart_top/TotalCoins2TextBar", 1},
                          Case{"Canvas/diamonds", "Diamond0", "Canvas/TopScoreBar/diamondTextBar", 0}}) {
        for (PixelSize window : kWindows) {
            const std::string shape = Shape(window) + " " + c.burst + (c.map ? " (map)" : "");
            test::Harness h;
            h.prefs().Set("Toturial", 1);
            h.prefs().Set("Map", c.map);
            LoadIn(h, window);
            h.Frames(3);
            const std::string name = std::string(c.burst).substr(7);
            Transform* burst = GameObject::Find("Canvas")->transform()->Find(name);
            ASSERT_NE(burst, nullptr) << shape;
            burst->gameObject()->SetActive(true);
            h.Run(0.6f);  // the first piece has landed
            const Rect piece = ScreenRect(burst->Find(c.piece)), counter = ScreenRect(c.counter);
            ASSERT_GT(counter.width, 0) << shape << ": no counter on screen";
            const Vector2 centre{piece.x + piece.width / 2, piece.y + piece.height / 2};
            EXPECT_TRUE(counter.Contains(centre)) << shape << ": the piece landed at " << centre.x << "," << centre.y
                                                  << ", the counter is at " << counter.x << "," << counter.y;
        }
    }
}

