// The weapon tab's fire-blade page: those blades are won on the lucky wheel, so its pill takes the
// player there, and the collection charges and unlocks nothing for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/menu/MenuFixture.h"

namespace {

TEST(WeaponTab, SpinToWinClosesTheShopAndOpensTheWheel) {
    menutest::MenuFixture m;
    m.Set("TotalCoins", 5000);
    m.Set("Diamonds", 500);
    m.Open();
    ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop"));
    m.h.Run(0.8f);
    const std::string tab = "Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel/";
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(m.h.Click(tab + "rightBtn")) << page;
        m.h.Run(0.3f);
    }
    ASSERT_TRUE(m.h.Click(tab + "buy_btns3/Unlock4"));
    m.h.Run(0.5f);
    EXPECT_FALSE(m.On("Canvas/ShopPanel"));
    EXPECT_TRUE(m.On("Canvas/MainMenuPanel"));
    EXPECT_TRUE(m.On("Canvas/SpinWheelPanel"));
    EXPECT_EQ(m.Int("TotalCoins"), 5000);
    EXPECT_EQ(m.Int("Diamonds"), 500);
    for (int w = 36; w <= 47; ++w) EXPECT_EQ(m.Int("UnlockWeapon" + std::to_string(w), 0), 0) << w;

    // Its close button leads back to the menu; the shop opens on its weapon tab again.
    ASSERT_TRUE(m.h.Click("Canvas/SpinWheelPanel/Card/close"));
    EXPECT_FALSE(m.On("Canvas/SpinWheelPanel"));
    ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop"));
    EXPECT_TRUE(m.On("Canvas/ShopPanel/Card/Content/shopWeaponPanel/WeaponPanel"));
}

}  // namespace
