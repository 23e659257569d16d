// The tube style shop in the front menu's scene: what a fresh install shows, buying at the exact
// price, putting a style in use for the next level, and the page dots along the scroll bar.
#include "ballsort/BallSortShop.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;
using game::BallSortShop;

class TubeShop : public ::testing::Test {
protected:
    test::Harness h;

    // Both values are saved before the scene loads, so the shop finds them when it starts.
    void Open(int coins) {
        Prefs::SetInt("TotalCoins", coins);
        Prefs::SetInt("Shop", 1);  // straight onto the shop, as the puzzle's shop button asks
        h.Load("BallSort");
        h.Frames(2);
    }
    // Looked up afresh on each call, so no reference is kept across a scene load. It needs the
    // menu scene to be loaded, as a failed Find is not checked.
    BallSortShop& shop() { return *engine::GameObject::Find("Canvas/ShopPanel")->GetComponent<BallSortShop>(); }
    const engine::Sprite& Look(int i) { return shop().allBtn[static_cast<size_t>(i)]->GetComponent<engine::Image>()->sprite; }
    std::string Price(int i) { return shop().allPrices[static_cast<size_t>(i)]->text; }
    std::string Toast() { return engine::Toast::instance() ? engine::Toast::instance()->text() : ""; }
    // Gives the index of the lit dot only when exactly one is lit. None or several give -2, which
    // matches no expected index, so a dot left on from the previous page fails the test too.
    int ShownDot() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < shop().dots.size(); ++i)
            if (shop().dots[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }
};

TEST_F(TubeShop, AFreshInstallOwnsTheFirstStyleOnly) {
    Open(0);
    ASSERT_GE(shop().allBtn.size(), 6u);
    EXPECT_EQ(Price(0), "Own");
    // UseSprite marks a style that is owned but not chosen, so even style 0 shows it here;
    // UsedSprite appears only after a choice is made.
    EXPECT_TRUE(Look(0) == shop().UseSprite);
    for (size_t i = 1; i < shop().allBtn.size(); ++i) {
        EXPECT_EQ(Price(static_cast<int>(i)), std::to_string(shop().prices[i]));
        EXPECT_TRUE(Look(static_cast<int>(i)) == shop().buySprite);
    }
    EXPECT_EQ(Prefs::GetInt("BallTubeSelect", -1), -1) << "nothing chosen yet: the board uses style 0";
}

TEST_F(TubeShop, BuyingTakesTheExactPriceAndUsingComesWithASecondTap) {
    Open(500);
    int price = shop().prices[1];
    ASSERT_EQ(price, 500);
    shop().BuyBtn(2);  // 1000: one tap too dear
    EXPECT_EQ(Toast(), "Not Enough Cash");
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 500);
    EXPECT_EQ(Price(2), "1000");

    shop().BuyBtn(1);
    // The default of -1 tells a saved balance of 0 (500 - 500) from a missing key.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", -1), 0);
    h.Frames(1);
    EXPECT_EQ(shop().totalCoins_t->text, "0") << "the shop's total shows what is left";
    EXPECT_EQ(Price(1), "Own");
    EXPECT_TRUE(Look(1) == shop().UseSprite) << "bought, not yet in use";
    EXPECT_EQ(Prefs::GetInt("BallTubeSelect", 0), 0);

    shop().BuyBtn(1);
    EXPECT_EQ(Toast(), "Tubes will Change in next Level");
    EXPECT_EQ(Prefs::GetInt("BallTubeSelect", 0), 1);
    // The choice is saved twice: BallTubeSelect holds the style's index, while the key ending in
    // that index is a 0 or 1 flag. Switching styles has to update both.
    EXPECT_EQ(Prefs::GetInt("BallTubeSelect1", 0), 1);
    EXPECT_TRUE(Look(1) == shop().UsedSprite);
    shop().BuyBtn(0);
    // With a default of 1, this passes only if a 0 was really written for the style given up.
    EXPECT_EQ(Prefs::GetInt("BallTubeSelect1", 1), 0) << "one style in use at a time";
    EXPECT_TRUE(Look(0) == shop().UsedSprite);
    EXPECT_TRUE(Look(1) == shop().UseSprite);
    // Style 1 goes back into use here, because the tap on style 0 took its place and the tube
    // check below expects style 1.
    shop().BuyBtn(1);

    // The next puzzle level is built of the chosen style's tubes.
    engine::Sprite chosen = shop().allBgs[1];
    Prefs::SetInt("Level_Ball", 3);
    h.Load("FruitSort");
    h.Frames(2);
    auto* tube = engine::GameObject::Find("World/tubeParent/Tube0");
    ASSERT_NE(tube, nullptr);
    auto* look = tube->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(look->sprite == chosen);
}

TEST_F(TubeShop, ThePreviewShowsThePriceOrADash) {
    Open(0);
    shop().BgSelect(3);
    EXPECT_EQ(shop().currentBg, 3);
    EXPECT_TRUE(shop().mainBg->sprite == shop().allBgs[3]);
    EXPECT_EQ(shop().mainPrice->text, std::to_string(shop().prices[3]));
    shop().BgSelect(0);
    EXPECT_EQ(shop().mainPrice->text, "--");
}

TEST_F(TubeShop, PageDotsFollowTheScrollBar) {
    Open(0);
    struct Case {
        float value;
        int dot;
    };
    // Each threshold belongs to the page it opens: 0.24 is still dot 0 and 0.25 is already dot 1.
    // The last step is shorter, with dot 4 starting at 0.9 rather than at the end of the bar.
    for (Case c : {Case{0, 0}, Case{0.24f, 0}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.74f, 2}, Case{0.75f, 3}, Case{0.89f, 3},
                   Case{0.9f, 4}, Case{1, 4}}) {
        // No frame runs before the check, so the dots have to change during SetValue itself.
        shop().bar->SetValue(c.value);
        EXPECT_EQ(ShownDot(), c.dot) << "scroll value " << c.value;
    }
}

}  // namespace
