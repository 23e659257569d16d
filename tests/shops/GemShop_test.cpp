// The gem exchange: an offer bought once for coins, then selected.
#include <gtest/gtest.h>

#include "tests/shops/ShopRig.h"

namespace {

using shoptest::Rig;

// Offer i of the rig costs 1000 × (i + 1) coins.

TEST(Gems, ExactlyThePriceBuysTwentyDiamondsOnceThenPressesSelect) {
    Rig rig;
    rig.Set("TotalCoins", 2000);  // offer 1 costs 2000
    rig.Set("Diamonds", 5);
    rig.Start();
    game::GemShop& g = rig.gem();
    g.buyGems(1);
    EXPECT_EQ(rig.Int("TotalCoins", -1), 0);
    EXPECT_EQ(rig.Int("Diamonds"), 25);
    EXPECT_EQ(rig.Int(g.buyPref + "1"), 1);
    EXPECT_TRUE(rig.h.Logged("The Total Gems are: 25"));
    rig.Set("TotalCoins", 9000);
    g.buyGems(1);  // bought: selects, pays nothing
    EXPECT_EQ(rig.Int("TotalCoins"), 9000);
    EXPECT_EQ(rig.Int("Diamonds"), 25);
    EXPECT_EQ(rig.Int(g.selectPref), 1);
    EXPECT_EQ(rig.Int(g.selectPref + "1"), 1);
    EXPECT_EQ(rig.Int(g.selectPref + "0", -1), 0);
}

TEST(Gems, OfferZeroOnlySelectsAndShortCoinsBuyNothing) {
    Rig rig;
    rig.Set("TotalCoins", 2999);
    rig.Start();
    game::GemShop& g = rig.gem();
    g.buyGems(0);
    EXPECT_EQ(rig.Int("TotalCoins"), 2999);
    EXPECT_EQ(rig.Int("Diamonds"), 0);
    EXPECT_EQ(rig.Int(g.selectPref, -1), 0);
    EXPECT_EQ(rig.Int(g.selectPref + "0"), 1);
    g.buyGems(2);
    EXPECT_EQ(Rig::Toast(), "Not Enough Cash");
    EXPECT_EQ(rig.Int("TotalCoins"), 2999);
    EXPECT_EQ(rig.Int(g.buyPref + "2"), 0);
}

}  // namespace
