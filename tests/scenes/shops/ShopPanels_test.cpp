// The shop is built and its art asked for after the menu's first frame; the player may open it
// any time later, and its first frame must draw from art made ahead, not rasterise it then.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/DeferredParts.h"
#include "tests/menu/MenuFixture.h"

TEST(ShopArt, OpenedLongAfterTheMenuLoadsItsArtIsAllMadeAhead) {
    menutest::MenuFixture m;
    // Room in the atlas only (no pixels), so the test is quick; keeping and dropping are the same.
    auto& backend = static_cast<engine::NullRender&>(*m.h.engine().services().render);
    backend.rasterise = false;
    engine::Renderer& r = m.h.engine().System<engine::Renderer>();
    m.Open();
    ASSERT_EQ(engine::DeferredParts::Pending(), 0u);
    // Long enough for the atlas to drop whatever goes undrawn (it waits two seconds).
    m.h.Run(10);
    EXPECT_GT(r.art().atlas().heldPages(), 0) << "the hidden panels' art is held for them";
    const int before = r.art().madeOnDemand();
    m.menu().MainMenuBtnAction("shop");
    m.h.Run(1.5f);  // the panel's pop-in and its carousel settling
    EXPECT_EQ(r.art().madeOnDemand(), before) << "nothing rasterised in the shop's draws";
    EXPECT_TRUE(m.On("Canvas/ShopPanel"));
}
