// The board's cart: it writes the shop request and opens the puzzle's front menu on its tube shop,
// which takes the request (so a later visit opens on the main panel again).
#include <gtest/gtest.h>

#include "ballsort/levelChanger.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "tests/support/Harness.h"

using namespace engine;

TEST(BallSortCart, OpensTheFrontMenuOnItsTubeShop) {
    test::Harness h;
    h.Load("FruitSort");
    h.Frames(2);
    ASSERT_TRUE(h.Click("Canvas/shop_on"));
    h.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "BallSort");
    ASSERT_TRUE(game::levelChanger::instance);
    const game::levelChanger& menu = *game::levelChanger::instance;
    ASSERT_TRUE(menu.ShopPanel && menu.MainMenuPanel);
    EXPECT_TRUE(menu.ShopPanel->activeSelf());
    EXPECT_FALSE(menu.MainMenuPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Shop", 1), 0) << "the front menu took the request";
}
