// The level map on every screen shape: each section's scenery reaches the screen's edges (so the
// menu's backdrop is hidden under it), and the heart countdown opens in the header, over no level.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "menu/MapLevelController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using namespace engine;

TEST(MapOnEveryScreen, SectionsReachTheEdgesAndTheCountdownStaysInTheHeader) {
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{1080, 2400}, PixelSize{1280, 720}}) {
        const std::string shape = std::to_string(window.width) + "x" + std::to_string(window.height);
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<NullRender>(window);
        m.Set("Heart", 3);
        m.Open();
        m.menu().MainMenuBtnAction("Map_play");
        m.h.Frames(2);
        const Vector2 screen = Screen::size();
        for (int s = 1; s <= 3; ++s) {
            GameObject* section = GameObject::Find("Canvas/MapPanel/Scroll/Content/Section" + std::to_string(s));
            ASSERT_NE(section, nullptr) << shape;
            EXPECT_TRUE(test::SpansWithoutGap(test::PictureWithSides(section->transform()), 0, screen.x))
                << shape << ": section " << s << " leaves a side of the screen bare";
        }
        EXPECT_FALSE(m.On("Canvas/Background")) << shape << ": the menu's backdrop is drawn under the map";

        ASSERT_TRUE(m.h.Click("Canvas/MapPanel/Header/Hearts")) << shape;
        m.h.Frames(1);
        ASSERT_TRUE(m.On("Canvas/MapPanel/Header/Hearts/heartTime")) << shape;
        Rect bubble = test::ScreenRect("Canvas/MapPanel/Header/Hearts/heartTime");
        Rect header = test::ScreenRect("Canvas/MapPanel/Header");
        EXPECT_TRUE(bubble.x >= header.x && bubble.x + bubble.width <= header.x + header.width && bubble.y >= header.y &&
                    bubble.y + bubble.height <= header.y + header.height)
            << shape << ": the countdown hangs out of the header over the levels";
    }
}
