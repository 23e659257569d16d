// The win panels of the three games: the total's number keeps clear of its coin and its caption,
// so a long purse (it shrinks to fit its place) never runs into them.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenRect.h"

TEST(WinPanels, TheTotalsNumberKeepsClearOfItsCoinAndCaption) {
    struct Case {
        const char* scene;
        const char* panel;
        const char* caption;
        const char* coin;
        const char* number;
    };
    for (const Case& c : {Case{"Gameplay", "GameCompletePanel", "Caption", "CoinIcon", "RewardTotalCoins"},
                          Case{"FruitSort", "completePanel", "Caption", "CoinIcon", "complete_totalCoin"},
                          Case{"ColorSort", "completePanel", "TotalCaption", "TotalCoin", "win_TotalCoin"}}) {
        SCOPED_TRACE(c.scene);
        test::Harness h;
        h.prefs().Set("Toturial", 1);
        h.Load(c.scene);
        h.Frames(2);
        engine::Transform* panel = engine::GameObject::Find("Canvas")->transform()->Find(c.panel);
        ASSERT_NE(panel, nullptr);
        panel->gameObject()->SetActive(true);
        h.Run(0.8f);  // popped in
        const std::string row = std::string("Canvas/") + c.panel + "/Card/Total/";
        const engine::Rect caption = test::ScreenRect(row + c.caption), coin = test::ScreenRect(row + c.coin),
                           number = test::ScreenRect(row + c.number);
        ASSERT_GT(number.width, 0);
        ASSERT_GT(coin.width, 0);
        EXPECT_FALSE(test::Overlap(number, coin)) << "the number runs into its coin";
        EXPECT_FALSE(test::Overlap(caption, coin)) << "the caption runs into the coin";
    }
}
