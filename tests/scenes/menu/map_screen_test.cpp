// The level map on every screen shape: each section's scenery reaches the screen's edges (so the
// menu's backdrop is hidden under it), the heart countdown opens in the header, over no level,
// the last row of levels shows whole under the header, and the out-of-hearts card keeps clear of
// its toast.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "menu/MapLevelController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using namespace engine;
using test::Shape;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {1080, 2400}, {1280, 720}};


// The menu in a window of this shape, past its splash, with the map open and `hearts` left.
void OpenMap(menutest::MenuFixture& m, PixelSize window, int hearts) {
    m.h.engine().services().render = std::make_unique<NullRender>(window);
    m.Set("Heart", hearts);
    m.Open();
    m.menu().MainMenuBtnAction("Map_play");
    m.h.Frames(2);
}

}  // namespace

TEST(MapOnEveryScreen, SectionsReachTheEdgesAndTheCountdownStaysInTheHeader) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        OpenMap(m, window, 3);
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

// With every level open the map opens at the last one: it shows whole under the header, pulsing
// and all, and so does the rest of the top row.
TEST(MapOnEveryScreen, TheTopRowShowsWholeUnderTheHeader) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        m.Set("MapLevelHigh", 59);
        OpenMap(m, window, 5);
        m.h.Run(0.5f);  // the pulse at its biggest
        const Rect header = test::ScreenRect("Canvas/MapPanel/Header");
        for (int level = 57; level <= 60; ++level) {
            const std::string n = std::to_string(level);
            const Rect button = test::ScreenRect("Canvas/MapPanel/Scroll/Content/Slot" + n + "/Level" + n);
            ASSERT_GT(button.width, 0) << shape << ": no level " << n;
            EXPECT_LE(button.y + button.height, header.y + 0.5f) << shape << ": level " << n << " is under the header";
        }
    }
}

// A map level chosen with no hearts: the out-of-hearts card and the "Hearts are Empty" toast under
// it do not touch, and the pulsing heart stays under the card's header strip.
TEST(MapOnEveryScreen, TheOutOfHeartsCardAndItsToastKeepApart) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        OpenMap(m, window, 0);
        ASSERT_TRUE(m.h.Click("Canvas/MapPanel/Scroll/Content/Slot1/Level1")) << shape;
        m.h.Run(0.6f);
        ASSERT_TRUE(m.On("Canvas/heartPanel")) << shape;
        ASSERT_TRUE(Toast::instance() && Toast::instance()->isShowing()) << shape;
        Image* pill = Toast::instance()->gameObject()->GetComponentInChildren<Image>(true);
        Rect toast = test::ScreenRect(pill->transform()), card = test::ScreenRect("Canvas/heartPanel/Card");
        EXPECT_FALSE(test::Overlap(toast, card)) << shape << ": the toast runs into the card";

        // The heart at the peak of its pulse, against the header strip (the card art's top 112 units).
        Transform* heart = GameObject::Find("Canvas/heartPanel/Card/Heart")->transform();
        Rect rest = test::ScreenRect(heart);
        const float peakTop = rest.y + rest.height / 2 + rest.height / 2 / heart->localScale.x * 1.12f;
        EXPECT_LT(peakTop, card.y + card.height - 112) << shape << ": the heart reaches into the header strip";
    }
}
