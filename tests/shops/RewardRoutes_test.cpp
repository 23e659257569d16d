// The shops' rows of the reward routing table: each of the menu's shop videos pays the live tab.
#include <gtest/gtest.h>

#include "scenes/RewardRoutes.h"
#include "tests/shops/ShopRig.h"

namespace {

using shoptest::objects;
using shoptest::Rig;

TEST(Routes, EveryShopVideoPaysItsTabInTheMenu) {
    Rig rig;
    rig.Start();
    rig.weapons();
    rig.priceList();
    rig.bg().BgSelect(10);
    rig.juicer();
    const auto routes = scenes::GameRewardRoutes();
    for (int code : {6, 7, 8, 9, 10, 11, 23}) EXPECT_TRUE(routes->Pay(code)) << code;
    EXPECT_EQ(rig.Int("videoCount"), 1);
    EXPECT_EQ(rig.Int("TotalCoins"), 300 + 300 + 500);
    EXPECT_EQ(rig.Int("Diamonds"), 30);
    EXPECT_EQ(rig.Int("Bg_unlocked10"), 1);  // the theme on show
    EXPECT_EQ(rig.Int("videoCount_j"), 1);
    EXPECT_EQ(objects.juicer->videoText->text, "1/3");
}

TEST(Routes, AClosedTabIsNotPaid) {
    Rig rig;
    rig.Start();  // no tab opened: none of them is live
    const auto routes = scenes::GameRewardRoutes();
    for (int code : {6, 7, 10, 11}) EXPECT_FALSE(routes->Pay(code)) << code;
    EXPECT_EQ(rig.Int("TotalCoins"), 0);
}

}  // namespace
