// The theme tab: which currency each theme costs, what a purchase leaves, the choice, the video
// path and the page dots.
#include <gtest/gtest.h>

#include "shops/ShopActions.h"
#include "tests/shops/ShopRig.h"

namespace {

using shoptest::Rig;

// Item i of the rig costs 100 × (i + 1): theme 8 costs 900 coins, theme 9 1000 diamonds.

struct CurrencyCase {
    // Index into the rig's themes, from which the test derives the price: 100 × (8 + 1) = 900 and
    // 100 × (9 + 1) = 1000.
    int item;
    const char* currency;
    // Says which of the two currency icons must show, and also picks the balance that has to stay
    // at 5000.
    bool coinIcon;
};
// GoogleTest finds this by argument lookup and prints a failing case as "item 8" instead of raw
// bytes.
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << "item " << c.item; }

class ThemeCurrency : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(ThemeCurrency, ExactlyThePriceBuysItAndLeavesZero) {
    const CurrencyCase c = GetParam();
    const int price = 100 * (c.item + 1);
    Rig rig;
    rig.Set("TotalCoins", 5000);
    rig.Set("Diamonds", 5000);
    // Must come after the two 5000s, because it overwrites one of them: the paying currency holds
    // exactly the price and the other serves as a control.
    rig.Set(c.currency, price);
    rig.Start();
    game::BgShopController& s = rig.bg();
    s.BgSelect(c.item);
    EXPECT_EQ(Rig::On(s.currency[0]), c.coinIcon);
    EXPECT_EQ(Rig::On(s.currency[1]), !c.coinIcon);
    EXPECT_EQ(s.bgPrice->text, std::to_string(price));
    s.InPanelButtonAction(c.item);
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(rig.Int(c.currency, -1), 0);
    EXPECT_EQ(rig.Int(c.coinIcon ? "Diamonds" : "TotalCoins"), 5000);
    EXPECT_EQ(rig.Int("Bg_unlocked" + std::to_string(c.item)), 1);
    EXPECT_EQ(s.bgPrice->text, "--");
    EXPECT_EQ(s.BgPriceText[static_cast<size_t>(c.item)]->text, "--");
    EXPECT_EQ(Rig::Face(s.ActionButtons[static_cast<size_t>(c.item)]), "face_use");
    EXPECT_EQ(rig.Int("SelectedBg"), 0);  // bought, not chosen
    // Diamonds are the control in the coin case, so their label keeps 5000; in the diamond case
    // the label has to follow the purchase down to 0.
    EXPECT_EQ(s.totaldiamonds_t->text, c.coinIcon ? "5000" : "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, ThemeCurrency,
                         ::testing::Values(CurrencyCase{8, "TotalCoins", true}, CurrencyCase{9, "Diamonds", false}));

TEST(Themes, AShortBalanceSaysWhichCurrencyAndWritesNothing) {
    Rig rig;
    // Each balance is one short of its price, 900 for theme 8 and 1000 for theme 9, which pins the
    // comparison at its edge.
    rig.Set("TotalCoins", 899);
    rig.Set("Diamonds", 999);
    rig.Start();
    game::BgShopController& s = rig.bg();
    s.InPanelButtonAction(8);
    EXPECT_EQ(Rig::Toast(), "Not Enough Coins");
    s.InPanelButtonAction(9);
    EXPECT_EQ(Rig::Toast(), "Not Enough Diamonds");
    EXPECT_EQ(rig.Int("TotalCoins"), 899);
    EXPECT_EQ(rig.Int("Diamonds"), 999);
    EXPECT_EQ(rig.Int("Bg_unlocked8") + rig.Int("Bg_unlocked9"), 0);
}

TEST(Themes, ChoosingAnOwnedThemeAndPressingItAgain) {
    Rig rig;
    rig.Set("Bg_unlocked4", 1);
    rig.Start();
    game::BgShopController& s = rig.bg();
    // The test saved no flag for theme 0, so this 1 was written while the rig started and the tab
    // opened.
    EXPECT_EQ(rig.Int("Bg_unlocked0"), 1);
    EXPECT_EQ(Rig::Face(s.ActionButtons[0]), "face_used");
    EXPECT_EQ(Rig::Face(s.ActionButtons[3]), "face_buy");
    s.InPanelButtonAction(4);
    EXPECT_EQ(rig.Int("SelectedBg"), 4);
    EXPECT_EQ(Rig::Face(s.ActionButtons[4]), "face_used");
    EXPECT_EQ(Rig::Face(s.ActionButtons[0]), "face_use");
    // The saved choice and the button's face are both changed behind the controller's back. The
    // second press has to restore the choice, while a surviving marker proves that the faces were
    // not redrawn.
    rig.Set("SelectedBg", 0);
    s.ActionButtons[4]->gameObject()->GetComponent<engine::Image>()->sprite = engine::Sprite("marker");
    s.InPanelButtonAction(4);
    EXPECT_EQ(rig.Int("SelectedBg"), 4);
    EXPECT_EQ(Rig::Face(s.ActionButtons[4]), "marker");
}

TEST(Themes, TheVideoPathUnlocksThePreviewedTheme) {
    Rig rig;
    rig.Start();
    game::BgShopController& s = rig.bg();
    s.UnlockRandomItem();  // right after opening the preview is theme 0, always owned
    EXPECT_EQ(Rig::Toast(), "Alreadey Unlocked");
    s.watchVideoChance();
    EXPECT_EQ(rig.Int("rewardValue"), 10);
    s.CompMethodvideoChance();
    s.CompMethodvideoChance();
    EXPECT_EQ(rig.Int("videoCount_Bg"), 2);
    // Moves the preview off theme 0; the unlock below takes the theme on show, not a random one,
    // and spends the two counted videos.
    s.BgSelect(10);
    s.UnlockRandomItem();
    EXPECT_EQ(rig.Int("Bg_unlocked10"), 1);
    EXPECT_EQ(rig.Int("videoCount_Bg", -1), 0);
    EXPECT_EQ(rig.Int("SelectedBg"), 0);
    EXPECT_TRUE(rig.h.audio().WasPlayed("reward"));
}

TEST(Themes, NoVideoIsAskedOnceEveryThemeIsOwned) {
    Rig rig;
    for (int i = 0; i < shoptest::kThemes; ++i) rig.Set("Bg_unlocked" + std::to_string(i), 1);
    rig.Start();
    game::BgShopController& s = rig.bg();
    // Taken after the tab has opened, so that just the clicks of the request itself are compared.
    int clicks = rig.Clicks();
    s.watchVideoChance();
    EXPECT_EQ(rig.Int("rewardValue", -1), -1);  // never written
    EXPECT_EQ(rig.Clicks(), clicks);
}

TEST(PageDots, LightOneDotByScrollValue) {
    // The values sit on both sides of each limit, and a limit belongs to the dot above it: 0.24
    // still gives dot 0 and 0.25 gives dot 1. Below zero the result is -1, no dot.
    struct {
        float v;
        int dot;
    } cases[] = {{-0.1f, -1}, {0, 0}, {0.24f, 0}, {0.25f, 1}, {0.5f, 2}, {0.74f, 2}, {0.75f, 3}, {0.89f, 3}, {0.9f, 4}, {1, 4}};
    for (auto c : cases) EXPECT_EQ(game::shop::DotForScroll(c.v), c.dot) << c.v;

    Rig rig;
    rig.Start();
    game::BgShopController& s = rig.bg();
    // The handler is called by hand on the next line, so the scrollbar is moved without notifying.
    s.bar->SetValueWithoutNotify(0.75f);
    s.OnScrollValueChanged();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Rig::On(s.dots[static_cast<size_t>(i)]), i == 3) << i;
}

}  // namespace
