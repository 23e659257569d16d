// The main menu on every screen shape: the gem bottle's caption keeps clear of the title ribbon
// however tall the phone, and the bottle's diamonds burst out of the bottle wherever the screen's
// shape has put it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using namespace engine;
using test::Shape;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {720, 1600}, {1080, 2400}, {1280, 720}};


Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace

TEST(MainMenuOnEveryScreen, TheBottleKeepsClearOfTheTitleAndItsGemsStartAtIt) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<NullRender>(window);
        m.Open();
        const Rect caption = test::ScreenRect("Canvas/MainMenuPanel/gemBottle/Caption");
        const Rect ribbon = test::ScreenRect("Canvas/MainMenuPanel/Title/Ribbon");
        ASSERT_GT(caption.width, 0) << shape;
        ASSERT_GT(ribbon.width, 0) << shape;
        EXPECT_FALSE(test::Overlap(caption, ribbon)) << shape << ": the bottle's caption runs into the title ribbon";

        // A claimed bottle: a second later its gems come out around it (within their ring of 46).
        const Vector2 bottle = Centre(test::ScreenRect("Canvas/MainMenuPanel/gemBottle"));
        m.menu().ClaimBottle();
        ASSERT_TRUE(m.h.Click("Canvas/claimPanel/Card/claimPanelBtn")) << shape;
        m.h.Run(1.05f);
        ASSERT_TRUE(m.On("Canvas/bottleAnim")) << shape;
        const Vector2 gem = Centre(test::ScreenRect("Canvas/bottleAnim/Gem0"));
        EXPECT_LT(std::hypot(gem.x - bottle.x, gem.y - bottle.y), 60.f)
            << shape << ": the first gem starts at " << gem.x << "," << gem.y << ", the bottle is at " << bottle.x << "," << bottle.y;
    }
}
