// The blade store's list on every screen shape: at rest, at the top of the list and at its end,
// the window shows whole rows (no Buy pill cut by its edge) and it ends above the video offers;
// a tall phone shows a row more rather than empty card.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/ui/ScrollRect.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using engine::PixelSize;
using test::Shape;
using engine::Rect;

namespace {

// How many action pills lie wholly in the window; fails the test for one its edge cuts.
int WholePillsIn(const Rect& window, const std::string& shape, const char* where) {
    int whole = 0;
    for (int i = 0; i < 72; ++i) {
        const Rect pill = test::ScreenRect("Canvas/BladeStorePanel/Card/List/Content/Item" + std::to_string(i) + "/ActionButton");
        if (pill.width <= 0 || !test::Overlap(pill, window)) continue;
        const bool inside = pill.y >= window.y - 0.5f && pill.y + pill.height <= window.y + window.height + 0.5f;
        EXPECT_TRUE(inside) << shape << ", " << where << ": the window's edge cuts the pill of Item" << i;
        whole += inside;
    }
    return whole;
}

}  // namespace

TEST(BladeStoreLayout, TheListRestsOnWholeRowsAboveTheVideoOffers) {
    struct Case {
        PixelSize window;
        int rows;  // whole rows in the window
    };
    for (auto [window, rows] : {Case{{720, 1280}, 3}, Case{{1080, 2400}, 4}, Case{{720, 1560}, 4}, Case{{1280, 720}, 3}}) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<engine::NullRender>(window);
        m.Open();
        ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop")) << shape;
        m.h.Run(0.8f);
        ASSERT_TRUE(m.h.Click("Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel/BladeStore")) << shape;
        m.h.Run(0.8f);

        const std::string card = "Canvas/BladeStorePanel/Card/";
        const Rect list = test::ScreenRect(card + "List");
        ASSERT_GT(list.height, 0) << shape << ": the blade store is not open";
        for (const char* offer : {"WatchVideo", "WatchVideo2", "DiamondWatchVideo"})
            EXPECT_FALSE(test::Overlap(list, test::ScreenRect(card + offer))) << shape << ": the list runs into " << offer;

        for (const char* counter : {"TotalCoinsBar", "TotalDiamondsBar"})
            EXPECT_GE(test::ScreenRect(card + counter).y, list.y + list.height) << shape << ": " << counter << " runs into the list";
        EXPECT_EQ(WholePillsIn(list, shape, "at the top"), 3 * rows) << shape << ": the window does not show " << rows << " whole rows";
        auto* scroll = engine::GameObject::Find(card + "List")->GetComponent<engine::ScrollRect>();
        scroll->SetVerticalNormalizedPosition(0);  // the end of the list
        m.h.Run(0.5f);
        EXPECT_EQ(WholePillsIn(list, shape, "at the end"), 3 * rows) << shape << ": the last rows are not whole";
        EXPECT_GT(test::ScreenRect(card + "List/Content/Item71/ActionButton").width, 0) << shape << ": the last blade is not in view";
    }
}
