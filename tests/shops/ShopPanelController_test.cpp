// The price-list weapon shop (confirmation, not-enough-cash panel, choosing, videos, back
// commands) and the carousel's arrows.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "tests/shops/ShopRig.h"

namespace {

using shoptest::objects;
using shoptest::Rig;

// Item i of the rig costs 500 × i coins.

TEST(PriceList, AnItemAtExactlyTheBalanceAsksAndThenLeavesZero) {
    Rig rig;
    // Item 3 costs 500 × 3 = 1500, so the balance equals the price and the purchase has to be
    // allowed.
    rig.Set("TotalCoins", 1500);
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    p.InPanelButtonAction(3);
    ASSERT_TRUE(Rig::On(p.AreYouSurePanel));
    EXPECT_EQ(rig.Int("weapon_unlocked3"), 0);  // nothing until confirmed
    // Runs the listener that the press on item 3 attached, as a tap on the confirm button would.
    p.AreYouSureBuyBtn->onClick.Invoke();
    EXPECT_EQ(rig.Int("TotalCoins", -1), 0);
    EXPECT_EQ(rig.Int("weapon_unlocked3"), 1);
    EXPECT_FALSE(Rig::On(p.AreYouSurePanel));
    EXPECT_EQ(p.WeaponPriceText[3]->text, "Sold");
    EXPECT_EQ(Rig::Face(p.ActionButtons[3]), "face_use");  // bought, not chosen
    EXPECT_EQ(rig.Int("SelectedWeapon"), 0);
}

TEST(PriceList, ShortCoinsShowTheWeaponOnTheNotEnoughPanel) {
    Rig rig;
    // One coin below the 1000 that item 2 costs.
    rig.Set("TotalCoins", 999);
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    p.InPanelButtonAction(2);
    EXPECT_TRUE(Rig::On(p.DontHaveEnoughCashPanel));
    EXPECT_FALSE(Rig::On(p.AreYouSurePanel));
    // The five pictures belong to items 1 to 5, so item i lights entry i - 1: item 2 lights entry
    // 1 and the others stay off.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Rig::On(p.unlock[static_cast<size_t>(i)]), i == 1) << i;
    // A refused press must leave no purchase attached that a later confirmation could run.
    EXPECT_EQ(p.AreYouSureBuyBtn->onClick.listenerCount(), 0u);
}

// The balance compared and spent is the stored one at the moment of each step, never a copy from
// when the panel opened: coins spent by the collection meanwhile cannot be spent twice.
TEST(PriceList, ThePurchaseChecksTheStoredBalanceWhenConfirmed) {
    Rig rig;
    rig.Set("TotalCoins", 1000);
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    // Leaves 400 in the store. A copy taken at opening would still say 1000 and let the 1000-coin
    // item through.
    ASSERT_TRUE(game::Wallet::TrySpendCoins(600));  // spent after the panel read its copy
    p.InPanelButtonAction(2);
    EXPECT_TRUE(Rig::On(p.DontHaveEnoughCashPanel));
    // Brings the stored balance back to 1000, exactly the price, so this time the question
    // appears.
    game::Wallet::AddCoins(600);
    p.InPanelButtonAction(2);
    ASSERT_TRUE(Rig::On(p.AreYouSurePanel));
    // The store drops to 999 while the question is open. The confirmation has to compare again,
    // refuse, and leave both the 999 coins and the lock as they were.
    ASSERT_TRUE(game::Wallet::TrySpendCoins(1));  // and again between the question and the answer
    p.AreYouSureBuyBtn->onClick.Invoke();
    EXPECT_EQ(rig.Int("TotalCoins"), 999);
    EXPECT_EQ(rig.Int("weapon_unlocked2"), 0);
    EXPECT_TRUE(Rig::On(p.DontHaveEnoughCashPanel));
}

TEST(PriceList, TheConfirmButtonCarriesOnlyTheLastPressedItem) {
    Rig rig;
    rig.Set("TotalCoins", 5000);
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    // Both items are affordable, at 500 and 2000. If the first listener stayed attached, one
    // confirmation would buy both and leave 2500 instead of 3000.
    p.InPanelButtonAction(1);
    p.InPanelButtonAction(4);
    EXPECT_EQ(p.AreYouSureBuyBtn->onClick.listenerCount(), 1u);
    p.AreYouSureBuyBtn->onClick.Invoke();
    EXPECT_EQ(rig.Int("weapon_unlocked1"), 0);
    EXPECT_EQ(rig.Int("weapon_unlocked4"), 1);
    EXPECT_EQ(rig.Int("TotalCoins"), 3000);
}

TEST(PriceList, UsingAnOwnedWeaponChoosesItWithItsSuperFlags) {
    Rig rig;
    rig.Set("weapon_unlocked5", 1);
    rig.Start();
    rig.weapons();  // the collection's lists are in the scene
    game::ShopPanelController& p = rig.priceList();
    p.UpdateButtonsStatus();
    EXPECT_EQ(Rig::Face(p.ActionButtons[0]), "face_used");
    EXPECT_EQ(Rig::Face(p.ActionButtons[5]), "face_use");
    EXPECT_EQ(Rig::Face(p.ActionButtons[2]), "face_buy");
    // A flag left over from an earlier weapon. Choosing weapon 5, which is in none of the rig's
    // super lists, has to store 0 over it; the fallback of -1 shows that the key was written and
    // not removed.
    rig.Set("M_SuperWeapon", 1);
    p.InPanelButtonAction(5);
    EXPECT_EQ(rig.Int("SelectedWeapon"), 5);
    EXPECT_EQ(rig.Int("M_SuperWeapon", -1), 0);  // weapon 5 is of no kind
    EXPECT_EQ(Rig::Face(p.ActionButtons[5]), "face_used");
    EXPECT_EQ(Rig::Face(p.ActionButtons[0]), "face_use");

    // Pressing the chosen one again writes the choice again and refreshes nothing.
    rig.Set("SelectedWeapon", 0);
    // A refresh would put one of the three face sprites back over this marker.
    p.ActionButtons[5]->gameObject()->GetComponent<engine::Image>()->sprite = engine::Sprite("marker");
    p.InPanelButtonAction(5);
    EXPECT_EQ(rig.Int("SelectedWeapon"), 5);
    EXPECT_EQ(Rig::Face(p.ActionButtons[5]), "marker");
}

TEST(PriceList, BackCommands) {
    Rig rig;
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    int clicks = rig.Clicks();
    p.ShopPanelBtnActio("subPanelBack");  // neither sub-panel open: two clicks, nothing else
    EXPECT_EQ(rig.Clicks() - clicks, 2);
    // Commands are case-sensitive: this spelling gives one click and leaves the shop open, while
    // "mmBack" below gives two, closes it and shows the menu panel.
    p.ShopPanelBtnActio("MMBACK");
    EXPECT_EQ(rig.Clicks() - clicks, 3);
    EXPECT_TRUE(p.gameObject()->activeSelf());
    p.ShopPanelBtnActio("mmBack");
    EXPECT_EQ(rig.Clicks() - clicks, 5);
    EXPECT_FALSE(p.gameObject()->activeSelf());
    EXPECT_TRUE(Rig::On(objects.menu->MainMenuPanel));
}

TEST(PriceList, VideosPayCoinsAndDiamonds) {
    Rig rig;
    rig.Start();
    game::ShopPanelController& p = rig.priceList();
    struct {
        // A pointer to member lets one loop run the three request methods and compare the code
        // that each one stores.
        void (game::ShopPanelController::*request)();
        int code;
    } requests[] = {{&game::ShopPanelController::WatchVideo, 8},
                    {&game::ShopPanelController::WatchVideo2, 23},
                    {&game::ShopPanelController::DiamondWatchVideo, 9}};
    for (auto r : requests) {
        (p.*r.request)();
        EXPECT_EQ(rig.Int("rewardValue"), r.code);
    }
    // The completions are called directly, in place of finished videos. The two coin rewards add
    // up to 800 from an empty balance.
    p.CompleteMethodCoins();
    p.CompleteMethodCoins2();
    p.DiamondCompleteMethod();
    EXPECT_EQ(rig.Int("TotalCoins"), 800);
    EXPECT_EQ(rig.Int("Diamonds"), 30);
    EXPECT_EQ(Rig::Toast(), "You Got 30 Diamonds");
}

// ---- the carousel's arrows ----

struct Arrows {
    // Both members are references, so the helper must not outlive the rig or the loaded scene.
    Rig& rig;
    game::swipeController& swipe;
    // Gives the index of the single lit dot, -1 when none is lit and -2 when several are. A page
    // that forgot to turn off its old dot therefore fails the comparison instead of passing by
    // chance.
    int Page() const {
        int lit = -1;
        for (size_t i = 0; i < swipe.panelsDot.size(); ++i)
            if (Rig::On(swipe.panelsDot[i])) lit = lit == -1 ? static_cast<int>(i) : -2;
        return lit;
    }
    // Runs 0.3 seconds after the press so that the scroll can finish; a press made while it is
    // still moving is ignored, as the next test shows.
    void Press(int id) {
        swipe.DotsBtnAction(id);
        rig.h.Run(0.3f);
    }
};

TEST(Swipe, EightRightPressesEndOnTheLastPageAndLeftComesBack) {
    Rig rig;
    rig.Start();
    rig.weapons();
    Arrows a{rig, *objects.swipe};
    // Eight pages are numbered 0 to 7 and the first press leads to page 1. The eighth has nowhere
    // to go, hence the cap at 7.
    for (int i = 1; i <= 8; ++i) {
        a.Press(1);
        EXPECT_EQ(a.Page(), std::min(i, 7)) << "press " << i;
        EXPECT_EQ(Rig::On(a.swipe.buyButtons[static_cast<size_t>(std::min(i, 7))]), true);
    }
    // Eight steps of 0.1425 would reach 1.14, so the value has to be held at the end.
    EXPECT_FLOAT_EQ(a.swipe.scrollbar->value(), 1);
    EXPECT_FALSE(Rig::On(a.swipe.rightBtn));
    EXPECT_TRUE(Rig::On(a.swipe.leftBtn));
    a.Press(0);
    EXPECT_EQ(a.Page(), 6);
    EXPECT_TRUE(Rig::On(a.swipe.rightBtn));
    // Eight presses to the right and one to the left: the press at the last page ticks too,
    // although the page stays.
    EXPECT_EQ(rig.h.audio().PlayCount("spin_tick"), 9);
}

TEST(Swipe, TwoQuickPressesScrollOnce) {
    Rig rig;
    rig.Start();
    rig.weapons();
    game::swipeController& s = *objects.swipe;
    s.DotsBtnAction(1);
    // Arrives while the first scroll is running, so it must neither move the bar further nor tick.
    s.DotsBtnAction(1);
    rig.h.Run(0.3f);
    // One step is 0.1425 and not an exact seventh, about 0.14286; the tolerance is tight enough to
    // tell them apart.
    EXPECT_NEAR(s.scrollbar->value(), 0.1425f, 1e-5);
    EXPECT_EQ(rig.h.audio().PlayCount("spin_tick"), 1);
    s.DotsBtnAction(7);  // not an arrow: a tick, no scroll
    rig.h.Run(0.3f);
    EXPECT_NEAR(s.scrollbar->value(), 0.1425f, 1e-5);
    EXPECT_EQ(rig.h.audio().PlayCount("spin_tick"), 2);
}

TEST(Swipe, PageTable) {
    // Here a limit belongs to the page below it, unlike the theme dots: 0.05 is still page 0 and
    // 0.051 is page 1, 0.9 is page 6 and 0.91 is page 7.
    struct {
        float v;
        int page;
    } cases[] = {{0, 0},      {0.05f, 0},  {0.051f, 1}, {0.145f, 1}, {0.2f, 2}, {0.288f, 2}, {0.43f, 3},
                 {0.5f, 4},   {0.573f, 4}, {0.7f, 5},   {0.715f, 5}, {0.8f, 6}, {0.9f, 6},   {0.91f, 7}, {1, 7}};
    for (auto c : cases) EXPECT_EQ(game::swipeController::PageOf(c.v), c.page) << c.v;
}

}  // namespace
