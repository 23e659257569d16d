// The lucky wheel's and the daily reward's panels on every screen shape: the wheel keeps clear of
// the countdown's row and the spin button under it, and the daily panel's renewal line of the
// chest's caption above it, all inside their cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using engine::PixelSize;
using engine::Rect;
using test::Inside;
using test::Shape;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {720, 1600}, {1280, 720}};

}  // namespace

TEST(MenuPanelsOnEveryScreen, TheWheelAndTheDailyRowsKeepClearOfEachOtherInTheirCards) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<engine::NullRender>(window);
        m.Open();

        ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/SpinWheelButton")) << shape;
        m.h.Run(0.6f);
        engine::GameObject* wheelCard = engine::GameObject::Find("Canvas/SpinWheelPanel/Card");
        ASSERT_NE(wheelCard, nullptr) << shape;
        const Rect card = test::ScreenRect(wheelCard->transform());
        const Rect face = test::ScreenRect("Canvas/SpinWheelPanel/Card/fortuneWheel");
        ASSERT_GT(face.width, 0) << shape;
        EXPECT_TRUE(Inside(face, card)) << shape << ": the wheel leaves its card";
        // The countdown and the spin again show once the free spin is used; hidden, they keep their places.
        for (const char* below : {"textBtn", "spinBtn", "spinAgainBtn"}) {
            engine::Transform* t = wheelCard->transform()->Find(below);
            ASSERT_NE(t, nullptr) << shape << ": no " << below;
            const Rect r = test::ScreenRect(t);
            EXPECT_FALSE(test::Overlap(face, r)) << shape << ": the wheel runs into " << below;
            EXPECT_TRUE(Inside(r, card)) << shape << ": " << below << " leaves the card";
        }
        ASSERT_TRUE(m.h.Click("Canvas/SpinWheelPanel/Card/close")) << shape;
        m.h.Run(0.5f);

        ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/DailyRewardButton")) << shape;
        m.h.Run(0.7f);
        const Rect daily = test::ScreenRect("Canvas/dailyReward/Card");
        const Rect renew = test::ScreenRect("Canvas/dailyReward/Card/Renew");
        ASSERT_GT(renew.width, 0) << shape;
        EXPECT_TRUE(Inside(renew, daily)) << shape << ": the renewal line leaves its card";
        EXPECT_FALSE(test::Overlap(renew, test::ScreenRect("Canvas/dailyReward/Card/TreasureCaption"))) << shape;
        EXPECT_FALSE(test::Overlap(test::ScreenRect("Canvas/dailyReward/Card/TreasureCaption"), test::ScreenRect("Canvas/dailyReward/Card/Slot3")))
            << shape;
    }
}
