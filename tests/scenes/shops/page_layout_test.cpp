// The shop and the blade store on every screen shape: the page's pieces cover the whole screen
// without a gap, the card stands on the screen with its close button on its own top right corner,
// and the tabs, their content and the list keep inside the card; the weapon tab's page name, dots
// and offer keep clear of each other. On a tall screen the weapon, theme and juicer tabs share the
// room their area gains between their rows rather than leaving it under the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using engine::PixelSize;
using test::Shape;
using engine::Rect;
using test::Inside;
using engine::Vector2;

namespace {

const PixelSize kWindows[] = {{720, 1280}, {1080, 2400}, {1280, 720}, {2560, 1080}};



// The pieces of the page at `panel` reach every edge of the screen with no gap: the column from
// the bottom to the top, the sky beside it from edge to edge.
void PageCoversTheScreen(const std::string& panel, const std::string& shape) {
    const Vector2 screen = engine::Screen::size();
    const Rect foot = test::ScreenRect(panel + "/PageFoot"), body = test::ScreenRect(panel + "/PageBody"),
               top = test::ScreenRect(panel + "/PageTop");
    EXPECT_NEAR(foot.y, 0, 0.5f) << shape;
    EXPECT_NEAR(body.y, foot.y + foot.height, 0.5f) << shape << ": a gap between the page's foot and its body";
    EXPECT_NEAR(top.y, body.y + body.height, 0.5f) << shape << ": a gap between the page's body and its top";
    EXPECT_NEAR(top.y + top.height, screen.y, 0.5f) << shape;
    // The body's square art is one picture while the body is no taller than wide (one cover over
    // most of the screen, which the renderer cuts the list's opaque slots and buttons out of), else
    // two halves tiling it; either way no piece is stretched taller than wide, so each is
    // rasterised at the top's and the foot's scale and the card's outline has no step at a join.
    const bool tall = body.height > body.width + 0.5f;
    const Rect upper = test::ScreenRect(panel + "/PageBody/Upper");
    EXPECT_EQ(engine::GameObject::Find(panel + "/PageBody/Lower") != nullptr, tall) << shape << ": the body is drawn in the wrong number of pieces";
    if (tall) {
        const Rect lower = test::ScreenRect(panel + "/PageBody/Lower");
        EXPECT_NEAR(lower.y, body.y, 0.5f) << shape;
        EXPECT_NEAR(upper.y, lower.y + lower.height, 0.5f) << shape << ": a gap between the body's halves";
        EXPECT_LE(lower.height, lower.width + 0.5f) << shape << ": a body half is drawn taller than wide";
    } else {
        EXPECT_NEAR(upper.y, body.y, 0.5f) << shape << ": the whole body does not reach the foot";
    }
    EXPECT_NEAR(upper.y + upper.height, body.y + body.height, 0.5f) << shape;
    EXPECT_LE(upper.height, upper.width + 0.5f) << shape << ": a body piece is drawn taller than wide";
    std::vector<Rect> row;
    for (const char* piece : {"/SkyLeft", "/PageBody", "/SkyRight"}) {
        const Rect r = test::ScreenRect(panel + piece);
        if (r.width > 0) row.push_back(r);
    }
    EXPECT_TRUE(test::SpansWithoutGap(row, 0, screen.x)) << shape << ": the page does not reach both sides of the screen";
    if (screen.x <= 720.5f) {
        EXPECT_EQ(row.size(), 1u) << shape << ": a phone draws sky beside the page";
    }
}

// The card on the screen, under its top, with the close button on its top right corner.
Rect CardWithItsClose(const std::string& panel, const std::string& close, const std::string& shape) {
    const Vector2 screen = engine::Screen::size();
    const Rect card = test::ScreenRect(panel + "/Card");
    EXPECT_TRUE(Inside(card, {0, 0, screen.x, screen.y})) << shape << ": the card runs off the screen";
    const Rect x = test::ScreenRect(panel + "/Card/" + close);
    EXPECT_TRUE(Inside(x, {0, 0, screen.x, screen.y})) << shape << ": the close button runs off the screen";
    const Vector2 centre{x.x + x.width / 2, x.y + x.height / 2}, corner{card.x + card.width, card.y + card.height};
    EXPECT_NEAR(centre.x, corner.x, x.width) << shape << ": the close button is not at the card's right";
    EXPECT_NEAR(centre.y, corner.y, x.height) << shape << ": the close button is not at the card's top";
    EXPECT_LT(centre.x, corner.x) << shape;
    return card;
}

}  // namespace

TEST(ShopPageOnEveryScreen, ThePageFillsTheScreenAndTheCardKeepsItsCloseAndItsContent) {
    for (PixelSize window : kWindows) {
        const std::string shape = Shape(window);
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<engine::NullRender>(window);
        m.Open();
        ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop")) << shape;
        m.h.Run(0.8f);

        PageCoversTheScreen("Canvas/ShopPanel", shape);
        const Rect card = CardWithItsClose("Canvas/ShopPanel", "back", shape);
        EXPECT_NEAR(card.width, 660, 0.5f) << shape << ": the card is not the width of its content";
        const Rect tabs = test::ScreenRect("Canvas/ShopPanel/Card/Tabs");
        const Rect content = test::ScreenRect("Canvas/ShopPanel/Card/Content");
        EXPECT_TRUE(Inside(tabs, card) && Inside(content, card)) << shape << ": the tabs or their content leave the card";
        EXPECT_GE(tabs.y, test::ScreenRect("Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel").y) << shape;
        // Under the blades: the page's name, its dots and its offer, one under the other.
        const std::string weapons = "Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel/";
        const Rect name = test::ScreenRect(weapons + "title0"), dots = test::ScreenRect(weapons + "Dots"),
                   offer = test::ScreenRect(weapons + "buy_btns0");
        EXPECT_GE(name.y, dots.y + dots.height - 0.5f) << shape << ": the page's name runs into its dots";
        EXPECT_GE(dots.y, offer.y + offer.height + 2) << shape << ": the page dots touch the offer under them";
        EXPECT_TRUE(Inside(offer, content)) << shape;

        ASSERT_TRUE(m.h.Click("Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel/BladeStore")) << shape;
        m.h.Run(0.8f);
        PageCoversTheScreen("Canvas/BladeStorePanel", shape);
        const Rect store = CardWithItsClose("Canvas/BladeStorePanel", "mmBack", shape);
        EXPECT_TRUE(Inside(test::ScreenRect("Canvas/BladeStorePanel/Card/List"), store)) << shape << ": the list leaves the card";
        EXPECT_TRUE(Inside(test::ScreenRect("Canvas/BladeStorePanel/Card/WatchVideo"), store)) << shape;
    }
}

// A tab's rows, top to bottom: the first stays under the area's top, the others come down.
struct TabRows {
    const char* tab;   // its button in the tab strip
    const char* area;  // its area under Content
    std::vector<const char*> rows;
};
void PrintTo(const TabRows& t, std::ostream* os) { *os << t.tab; }

class TallScreenRows : public testing::TestWithParam<TabRows> {};

TEST_P(TallScreenRows, TheTabSharesATallScreensRoomBetweenItsRows) {
    const TabRows& t = GetParam();
    // The gaps between the rows and under the last one, and what the tab's area gained.
    struct Gaps {
        std::vector<float> between;
        float under = 0, gained = 0;
    };
    auto measure = [&](PixelSize window) {
        menutest::MenuFixture m;
        m.h.engine().services().render = std::make_unique<engine::NullRender>(window);
        m.Open();
        EXPECT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop"));
        m.h.Run(0.8f);
        EXPECT_TRUE(m.h.Click(std::string("Canvas/ShopPanel/Card/Tabs/") + t.tab));
        m.h.Run(0.6f);
        const std::string area = std::string("Canvas/ShopPanel/Card/Content/") + t.area + "/";
        Gaps g;
        Rect above = test::ScreenRect(area + t.rows.front());
        EXPECT_GT(above.height, 0) << t.rows.front() << " is not shown";
        for (size_t i = 1; i < t.rows.size(); ++i) {
            const Rect r = test::ScreenRect(area + t.rows[i]);
            EXPECT_GT(r.height, 0) << t.rows[i] << " is not shown";
            g.between.push_back(above.y - (r.y + r.height));
            above = r;
        }
        g.under = above.y - test::ScreenRect("Canvas/ShopPanel/Card").y;
        g.gained = test::ScreenRect("Canvas/ShopPanel/Card/Content").height - 820;
        return g;
    };
    const Gaps reference = measure({720, 1280});
    EXPECT_NEAR(reference.gained, 0, 0.5f);
    for (PixelSize window : {PixelSize{1080, 2400}, PixelSize{720, 1600}}) {
        const std::string shape = Shape(window);
        const Gaps tall = measure(window);
        EXPECT_GT(tall.gained, 50) << shape << ": the tab's area does not grow with the screen";
        for (size_t i = 0; i < tall.between.size(); ++i)
            EXPECT_GE(tall.between[i], reference.between[i] - 0.5f) << shape << ": " << t.rows[i] << " and " << t.rows[i + 1] << " close up";
        // Most of the room goes between the rows, not into one band under the last.
        EXPECT_LE(tall.under - reference.under, 0.35f * tall.gained) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, TallScreenRows,
    testing::Values(TabRows{"WeaponTab", "shopWeaponPanel/WeaponPanel", {"BladeStore", "WeaponFrame", "Carousel", "Dots", "buy_btns0"}},
                    TabRows{"BgTab", "shopBgPanel", {"coinTextBar", "PreviewFrame", "List", "Dots"}},
                    TabRows{"JuicerTab", "juicerPanel", {"coinTextBar", "PreviewFrame", "List", "Dots"}}));
