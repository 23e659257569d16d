// The fruit game on every screen shape: the play field stays whole in view and the heads-up display
// keeps to its edges without covering the wheel.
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

using namespace engine;
namespace layout = scenes::gameplay::layout;

namespace {

Rect ScreenRect(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    if (!rt) return {};
    Vector2 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

TEST(GameplayOnEveryScreen, ThePlayFieldIsWholeAndTheDisplayKeepsToItsEdges) {
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{720, 1560}, PixelSize{1080, 2400}, PixelSize{1280, 720}}) {
        const std::string shape = std::to_string(window.width) + "x" + std::to_string(window.height);
        test::Harness h;
        h.engine().services().render = std::make_unique<NullRender>(window);
        h.Load("Gameplay");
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
