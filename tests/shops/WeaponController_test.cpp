// The weapon collection: random unlocks with their prices, shuffle and re-picks, choosing a
// weapon and its super flags, the stats view, packs, the video counter and the carousel pages.
#include <gtest/gtest.h>

#include <array>

#include "core/Wallet.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Renderer.h"
#include "tests/shops/ShopRig.h"

namespace {

using shoptest::objects;
using shoptest::Rig;

// Tests wait 0.1 s past this moment, so a win at 2.75 s is already settled when they look.
constexpr float kFirstUnlock = 2.75f;  // 15 shuffle rounds of 0.15 s, then the 0.5 s highlight

std::string Unlock(int w) { return "UnlockWeapon" + std::to_string(w); }

// The last two fields are the expected outcome. With 3500 coins on panel 2 the press unlocks and
// leaves 500, which puts the price at 3000.
struct PriceCase {
    int panel;
    const char* currency;
    int balance;
    bool unlocks;
    int left;
};
// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case is reported as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << "panel " << c.panel << " with " << c.balance << " " << c.currency; }

class UnlockPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(UnlockPrice, TakesThePriceOnlyWhenTheBalanceHoldsIt) {
    const PriceCase c = GetParam();
    Rig rig;
    rig.Set(c.currency, c.balance);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.UnlockRandomWeapon(c.panel);
    const std::string toast = Rig::Toast();  // a refusal is told at once
    rig.h.Run(kFirstUnlock + 0.1f);

    // The range table is indexed by the panel number itself, while buyBtn counts from 0, hence
    // c.panel - 1 below. Both ends of the range are inclusive.
    const game::WeaponController::Range range = game::WeaponController::kPanelRange[c.panel];
    int unlocked = 0;
    // Summing the flags of the whole collection, not just the panel's range, also catches a second
    // unlock or one on another panel.
    for (int i = 0; i < shoptest::kWeapons; ++i) unlocked += rig.Int(Unlock(i));
    EXPECT_EQ(rig.Int(c.currency), c.left);
    EXPECT_EQ(unlocked, c.unlocks ? 1 : 0);
    EXPECT_TRUE(w.buyBtn[static_cast<size_t>(c.panel - 1)]->interactable);  // usable again either way
    if (c.unlocks) {
        // No draws are queued here, so the winner is left to chance. The checks read the saved
        // choice and follow whichever weapon came up.
        int chosen = rig.Int("SelectedWeapon");
        EXPECT_GE(chosen, range.first);
        EXPECT_LE(chosen, range.last);
        EXPECT_EQ(rig.Int(Unlock(chosen)), 1);
        EXPECT_TRUE(Rig::On(w.weaponBuyCompletePanel));
        EXPECT_TRUE(Rig::On(w.allWeapons[static_cast<size_t>(chosen)]));
        EXPECT_EQ(w.weaponWinImage->sprite, w.allWeaponSprites[static_cast<size_t>(chosen)]);
        // The win panel closes without a press: 2.85 s plus 3.6 s puts this look 6.45 s after the
        // purchase began.
        rig.h.Run(3.6f);
        EXPECT_FALSE(Rig::On(w.weaponBuyCompletePanel));
    } else if (c.panel == 5) {
        // The diamond panel refuses with a notice object in the menu, the coin panels with a
        // toast, so each currency needs its own check.
        EXPECT_TRUE(Rig::On(objects.menu->notEnoughDiamond));
    } else {
        EXPECT_EQ(toast, "Not Enough Cash");
    }
}

// Pairs on either side of a price: 1000 coins buy on panel 1 and leave 0, while 999 are refused
// and stay whole. Panel 5 does the same with 250 and 249 diamonds.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockPrice,
                         ::testing::Values(PriceCase{1, "TotalCoins", 1000, true, 0}, PriceCase{1, "TotalCoins", 999, false, 999},
                                           PriceCase{2, "TotalCoins", 2999, false, 2999}, PriceCase{2, "TotalCoins", 3500, true, 500},
                                           PriceCase{5, "Diamonds", 250, true, 0}, PriceCase{5, "Diamonds", 249, false, 249}));

TEST(Unlock, RefusedPressesStopBeforeTheShuffle) {
    Rig rig;
    rig.Set("TotalCoins", 10);
    rig.Start();
    rig.weapons();
    // A single marker draw. A shuffle would take it in its first round, so finding it still queued
    // shows that the refusal came before any round ran.
    rig.h.random().QueueInt(3);
    objects.weapons->UnlockRandomWeapon(1);
    EXPECT_EQ(rig.h.random().pendingInts(), 1u);  // nothing drawn
    EXPECT_EQ(rig.Toast(), "Not Enough Cash");
}

// Coins spent elsewhere in the menu while the shuffle runs are not spent a second time: the price
// is taken from the balance as it stands when the weapon is won.
TEST(Unlock, SpendingDuringTheShuffleRefusesTheUnlock) {
    Rig rig;
    // Exactly panel 2's price, so the check at the press passes and the shuffle starts.
    rig.Set("TotalCoins", 3000);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.UnlockRandomWeapon(2);
    rig.h.Run(1);
    ASSERT_TRUE(game::Wallet::TrySpendCoins(1000));  // say, a theme bought meanwhile
    // This brings the total to 3 s, past the win at 2.75 s. By then 3000 - 1000 = 2000 coins are
    // left, less than the price, so the second check has to refuse.
    rig.h.Run(2);
    EXPECT_EQ(rig.Int("TotalCoins"), 2000);
    for (int i = 12; i <= 23; ++i) EXPECT_EQ(rig.Int(Unlock(i)), 0) << i;
    EXPECT_EQ(rig.Toast(), "Not Enough Cash");
    // Index 1 is panel 2. The press turned into a refusal halfway, and the button must come back
    // as it does after an immediate one.
    EXPECT_TRUE(w.buyBtn[1]->interactable);
}

struct RepickCase {
    std::vector<int> draws;  // the 15 shuffle rounds, then the re-picks
};
// Subtracting the 15 shuffle rounds leaves the re-picks: a list of 16 draws prints as "1
// re-picks". The subtraction is unsigned, so a case needs at least 15 draws.
void PrintTo(const RepickCase& c, std::ostream* os) { *os << c.draws.size() - 15 << " re-picks"; }

class OnlyOneLocked : public ::testing::TestWithParam<RepickCase> {};

// Only weapon 23 of panel 2's range is locked: however many picks land on owned weapons, the
// press ends with 23 unlocked and the price taken once.
TEST_P(OnlyOneLocked, EndsWithItUnlockedAndPaidOnce) {
    Rig rig;
    rig.Set("TotalCoins", 10000);
    for (int i = 12; i <= 22; ++i) rig.Set(Unlock(i), 1);
    rig.Start();
    rig.weapons();
    for (int d : GetParam().draws) rig.h.random().QueueInt(d);
    objects.weapons->UnlockRandomWeapon(2);
    rig.h.Run(kFirstUnlock + 0.1f);
    // An empty queue proves that the re-picks went through the whole script, rather than 23 being
    // reached by some shortcut.
    EXPECT_EQ(rig.h.random().pendingInts(), 0u);
    EXPECT_EQ(rig.Int(Unlock(23)), 1);
    // 10000 - 3000, the same for zero, one or five re-picks: a pick that lands on an owned weapon
    // costs nothing.
    EXPECT_EQ(rig.Int("TotalCoins"), 7000);
    EXPECT_EQ(rig.Int("SelectedWeapon"), 23);

    // Now every weapon of the range is owned: a press takes nothing and leaves the button off.
    objects.weapons->UnlockRandomWeapon(2);
    rig.h.Run(kFirstUnlock + 0.1f);
    EXPECT_EQ(rig.Int("TotalCoins"), 7000);
    // This differs from a refusal for lack of money, after which the button is usable again. With
    // nothing left to sell it stays off.
    EXPECT_FALSE(objects.weapons->buyBtn[1]->interactable);
}

// Builds the draws of one shuffle. The first 14 are filler, and the fifteenth decides where the
// shuffle stops. The filler value 15 also serves panel 1, although it belongs to panel 2's range.
std::vector<int> Shuffle(int last) {
    std::vector<int> d(14, 15);
    d.push_back(last);
    return d;
}
// Appends re-picks to a shuffle. The list is taken by value, so the caller's own copy is not
// changed.
std::vector<int> With(std::vector<int> d, std::initializer_list<int> more) {
    d.insert(d.end(), more);
    return d;
}

// No re-pick, one, and five. The last case draws 17 twice in a row, so a repeated owned weapon
// must simply lead to another draw.
INSTANTIATE_TEST_SUITE_P(Cases, OnlyOneLocked,
                         ::testing::Values(RepickCase{Shuffle(23)}, RepickCase{With(Shuffle(12), {23})},
                                           RepickCase{With(Shuffle(20), {12, 22, 17, 17, 23})}));

TEST(Unlock, AllOfARangeOwnedTakesNothingAndLeavesTheButtonOff) {
    Rig rig;
    // Well above the 250 diamonds of panel 5, so lack of money cannot be the reason why nothing is
    // unlocked.
    rig.Set("Diamonds", 900);
    for (int i = 48; i <= 59; ++i) rig.Set(Unlock(i), 1);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.UnlockRandomWeapon(5);
    rig.h.Run(kFirstUnlock + 0.1f);
    EXPECT_EQ(rig.Int("Diamonds"), 900);
    EXPECT_FALSE(w.buyBtn[4]->interactable);
    EXPECT_FALSE(Rig::On(w.weaponBuyCompletePanel));
}

TEST(Unlock, TheNextPurchaseShufflesAgainButARepickNever) {
    Rig rig;
    // Enough for three purchases at 1000 each, with 2000 left over for the final check.
    rig.Set("TotalCoins", 5000);
    rig.Set(Unlock(3), 1);
    rig.Start();
    rig.weapons();
    for (int d : Shuffle(1)) rig.h.random().QueueInt(d);
    objects.weapons->UnlockRandomWeapon(1);
    rig.h.Run(kFirstUnlock + 0.1f);
    // The later steps build on this first unlock, so the test stops here if it failed.
    ASSERT_EQ(rig.Int(Unlock(1)), 1);

    // The second purchase of the visit shuffles again: 15 more draws, and still nothing at 2 s.
    for (int d : Shuffle(2)) rig.h.random().QueueInt(d);
    objects.weapons->UnlockRandomWeapon(1);
    rig.h.Run(2);
    EXPECT_EQ(rig.Int(Unlock(2)), 0);
    EXPECT_GT(rig.h.random().pendingInts(), 0u);
    // The remaining 0.75 s plus the usual margin. If the second purchase had skipped its shuffle,
    // weapon 2 would already have been unlocked at the 2 s look.
    rig.h.Run(kFirstUnlock - 2 + 0.1f);
    EXPECT_EQ(rig.Int(Unlock(2)), 1);

    // Lands on owned 3 after the shuffle; the re-pick takes one draw and no time of its own.
    for (int d : With(Shuffle(3), {4})) rig.h.random().QueueInt(d);
    objects.weapons->UnlockRandomWeapon(1);
    // Sixteen draws fit the same 2.85 s as fifteen. A re-pick that played the 0.5 s highlight
    // again would not be finished by now.
    rig.h.Run(kFirstUnlock + 0.1f);
    EXPECT_EQ(rig.h.random().pendingInts(), 0u);
    EXPECT_EQ(rig.Int(Unlock(4)), 1);
    EXPECT_EQ(rig.Int("TotalCoins"), 2000);
}

TEST(Unlock, PanelFourAndUnknownPanelsOnlyClick) {
    Rig rig;
    rig.Set("TotalCoins", 9000);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    int clicks = rig.Clicks();
    // Panel 4 lies within the numbering but sells nothing here; 0, 6 and -1 lie outside it. Four
    // presses must add exactly four clicks, and the 9000 coins stay untouched.
    for (int panel : {4, 0, 6, -1}) w.UnlockRandomWeapon(panel);
    rig.h.Run(3);
    EXPECT_EQ(rig.Clicks() - clicks, 4);
    EXPECT_EQ(rig.Int("TotalCoins"), 9000);
    for (int i = 36; i <= 47; ++i) EXPECT_EQ(rig.Int(Unlock(i)), 0);
    EXPECT_TRUE(w.buyBtn[3]->interactable);
}

TEST(Unlock, LeavingTheTabMidShuffleKeepsTheButtonUsable) {
    Rig rig;
    rig.Set("TotalCoins", 1000);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.UnlockRandomWeapon(1);
    rig.h.Run(1);
    // Switching the tab off at 1 s interrupts the shuffle. The 3 s that follow go beyond the
    // moment of the win, so a late charge would show as 0 coins instead of 1000.
    w.gameObject()->SetActive(false);
    rig.h.Run(3);
    EXPECT_TRUE(w.buyBtn[0]->interactable);
    EXPECT_EQ(rig.Int("TotalCoins"), 1000);
}

// ---- choosing ----

struct FlagCase {
    int weapon;
    std::array<int, 5> flags;  // M, T, G, Hot, Cold
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "weapon " << c.weapon; }

class SuperFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(SuperFlags, AreOneExactlyForTheListsHoldingTheChosenWeapon) {
    const FlagCase c = GetParam();
    Rig rig;
    // Each flag starts at 1, so an expected 0 has to be written by the choice. A flag left over
    // from an earlier weapon would fail the case.
    for (const char* f : {"M_SuperWeapon", "T_SuperWeapon", "G_SuperWeapon", "Hot_SuperWeapon", "Cold_SuperWeapon"}) rig.Set(f, 1);
    rig.Start();
    rig.weapons().ButtonUpdate(c.weapon);
    EXPECT_EQ(rig.Int("SelectedWeapon"), c.weapon);
    // Same order as FlagCase::flags, because the loop pairs the two by index.
    const char* keys[] = {"M_SuperWeapon", "T_SuperWeapon", "G_SuperWeapon", "Hot_SuperWeapon", "Cold_SuperWeapon"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rig.Int(keys[i], -1), c.flags[i]) << keys[i];
}

// Weapon 12 is in two lists at once and weapon 5 in none, so the flags are independent of one
// another and not a single category.
INSTANTIATE_TEST_SUITE_P(Cases, SuperFlags,
                         ::testing::Values(FlagCase{12, {1, 0, 1, 0, 0}}, FlagCase{5, {0, 0, 0, 0, 0}}, FlagCase{24, {0, 1, 0, 0, 0}},
                                           FlagCase{36, {0, 0, 0, 1, 0}}, FlagCase{48, {0, 0, 0, 0, 1}}));

TEST(Choose, TheTabComputesTheFlagsOfTheSavedChoiceWhenItStarts) {
    Rig rig;
    rig.Set("SelectedWeapon", 40);
    rig.Start();
    rig.weapons();
    EXPECT_EQ(rig.Int("M_SuperWeapon"), 1);
    // The key was not set beforehand. The fallback -1 tells a flag written as 0 from one that was
    // not written at all.
    EXPECT_EQ(rig.Int("G_SuperWeapon", -1), 0);
    EXPECT_EQ(objects.weapons->weaponsUnselect[40]->sprite.asset, "ui/slot_selected");
}

TEST(Choose, ASlotFramesItselfAndFillsTheStatsView) {
    Rig rig;
    rig.Start();
    game::WeaponController& w = rig.weapons();
    int clicks = rig.Clicks();
    // Two choices in a row: the loop below then checks that slot 7 lost its frame when slot 9 took
    // it.
    w.ButtonUpdate(7);
    w.ButtonUpdate(9);
    EXPECT_EQ(rig.Clicks() - clicks, 2);
    for (int i = 0; i < shoptest::kWeapons; ++i)
        EXPECT_EQ(w.weaponsUnselect[static_cast<size_t>(i)]->sprite.asset, i == 9 ? "ui/slot_selected" : "ui/slot") << i;
    EXPECT_EQ(w.weaponName->text, "Blade 9");
    EXPECT_FLOAT_EQ(w.sharpnessVal->fillAmount, 0.09f);
    EXPECT_FLOAT_EQ(w.weaponGripVal->fillAmount, 0.75f);
    EXPECT_EQ(w.weaponImg->sprite, w.weaponData[9].weaponImg);
    EXPECT_FALSE(Rig::On(w.lockImg));
}

TEST(Choose, MinusOneKeepsTheChoiceAndShowsWeaponZeroLocked) {
    Rig rig;
    rig.Set("SelectedWeapon", 4);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    // No slot has index -1, so none keeps a frame. The picture falls back to record 0, while the
    // saved choice stays 4.
    w.ButtonUpdate(-1);
    EXPECT_EQ(rig.Int("SelectedWeapon"), 4);
    for (const auto& slot : w.weaponsUnselect) EXPECT_EQ(slot->sprite.asset, "ui/slot");
    EXPECT_EQ(w.weaponImg->sprite, w.weaponData[0].weaponImg);
    EXPECT_EQ(w.weaponName->text, "Locked");
    EXPECT_FLOAT_EQ(w.sharpnessVal->fillAmount, 0.1f);
    EXPECT_TRUE(Rig::On(w.lockImg));
}

TEST(Choose, ATamperedChoiceShowsTheLockedRecord) {
    Rig rig;
    // A saved number with no record behind it. Starting the tab must show the locked view and log
    // the number instead of indexing the list with it.
    rig.Set("SelectedWeapon", 500);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    EXPECT_EQ(w.weaponName->text, "Locked");
    EXPECT_TRUE(rig.h.Logged("no record for weapon 500"));
}

struct ScaleCase {
    int weapon;
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "weapon " << c.weapon; }

class StatsScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(StatsScale, PackPagesFiveAndSixDrawSmall) {
    const ScaleCase c = GetParam();
    Rig rig;
    rig.h.engine().System<engine::Renderer>();  // the art's own size is known where it is drawn
    rig.Set("SelectedWeapon", 5);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.ButtonUpdate(c.weapon);
    rig.h.Frames(3);
    EXPECT_NEAR(w.weaponImg->transform()->localScale.x, c.scale, 1e-4);
    // The picture takes the art's own size (the knife is 34 × 120) before it is scaled.
    auto* rect = static_cast<engine::RectTransform*>(w.weaponImg->transform());
    EXPECT_NEAR(rect->sizeDelta.x, 34, 0.5f);
    EXPECT_NEAR(rect->sizeDelta.y, 120, 0.5f);
}

// Both ends of the small band and their outer neighbours: 60 and 67 draw at 0.6, 59 and 68 at
// 2.175.
INSTANTIATE_TEST_SUITE_P(Cases, StatsScale,
                         ::testing::Values(ScaleCase{60, 0.6f}, ScaleCase{67, 0.6f}, ScaleCase{59, 2.175f}, ScaleCase{68, 2.175f}));

TEST(Choose, TheLockedPreviewScalesByThePreviewedWeapon) {
    Rig rig;
    rig.Set("SelectedWeapon", 5);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    // Weapon 62 is inside the small band and the saved 5 is not, so a scale of 0.6 shows that the
    // previewed weapon decides it. Neither the saved choice nor currentWeapon may move.
    w.ShowlockedWeaponData(62);
    rig.h.Frames(3);
    EXPECT_NEAR(w.weaponImg->transform()->localScale.x, 0.6f, 1e-4);
    EXPECT_EQ(rig.Int("SelectedWeapon"), 5);
    EXPECT_EQ(w.currentWeapon, 5);
}

TEST(Tab, OwnedSlotsShowAndSlotPicturesGrowIn) {
    Rig rig;
    rig.Set(Unlock(3), 1);
    rig.Set(Unlock(70), 1);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    EXPECT_TRUE(Rig::On(w.allWeapons[3]));
    EXPECT_TRUE(Rig::On(w.allWeapons[70]));
    EXPECT_FALSE(Rig::On(w.allWeapons[4]));
    // Read before any further frame runs, while the picture is still small. Half a second later it
    // must stand at exactly full size.
    EXPECT_LT(w.weaponsForAnim5[2]->transform()->localScale.x, 0.5f);
    rig.h.Run(0.5f);
    EXPECT_FLOAT_EQ(w.weaponsForAnim5[2]->transform()->localScale.x, 1);
    EXPECT_EQ(w.coinText->text, "0");
    // The balance changes while the tab is open, and the text has to follow within one frame
    // without the tab starting again.
    game::Wallet::AddCoins(120);
    rig.h.Frames(1);
    EXPECT_EQ(w.coinText->text, "120");
}

// ---- packs, videos, pages ----

TEST(Packs, CostDiamondsExceptTheThirdAndStayHiddenOnceBought) {
    Rig rig;
    rig.Set("Diamonds", 1500);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    w.Buy1Pack();
    EXPECT_EQ(rig.Int("Diamonds"), 0);
    // The saved keys count from 0 while the methods count from 1: Buy1Pack writes Pack0. The 1500
    // diamonds are exactly its price.
    EXPECT_EQ(rig.Int("Pack0"), 1);
    EXPECT_FALSE(Rig::On(w.pack1));
    EXPECT_EQ(Rig::Toast(), "Purchase Successful");

    w.Buy2Pack();  // 0 diamonds: the notice, nothing written
    EXPECT_TRUE(Rig::On(objects.menu->notEnoughDiamond));
    EXPECT_EQ(rig.Int("Pack1"), 0);
    EXPECT_TRUE(Rig::On(w.pack2));

    w.Buy3Pack();  // no charge, so 0 diamonds still records it
    EXPECT_EQ(rig.Int("Pack2"), 1);
    EXPECT_FALSE(Rig::On(w.pack3));
    EXPECT_EQ(rig.Int("Diamonds"), 0);
}

TEST(Packs, BoughtOffersAreHiddenWhenTheTabStarts) {
    Rig rig;
    rig.Set("Pack1", 1);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    EXPECT_TRUE(Rig::On(w.pack1));
    EXPECT_FALSE(Rig::On(w.pack2));
    EXPECT_TRUE(Rig::On(w.pack3));
}

TEST(Videos, FiveCountedShowPanelThreeWhoseUnlockResetsTheCount) {
    Rig rig;
    rig.Set("videoCount", 5);
    rig.Set("TotalCoins", 40);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    EXPECT_EQ(w.weapon3Text->text, "5/5");
    EXPECT_TRUE(Rig::On(w.weapon3Buy));
    // Panel 3 is paid for with counted videos, so the 40 coins must survive. The unlock sets the
    // count back to 0, which hides the buy button again.
    w.UnlockRandomWeapon(3);
    rig.h.Run(kFirstUnlock + 0.1f);
    EXPECT_EQ(w.weapon3Text->text, "0/5");
    EXPECT_FALSE(Rig::On(w.weapon3Buy));
    EXPECT_EQ(rig.Int("videoCount", -1), 0);
    EXPECT_EQ(rig.Int("TotalCoins"), 40);
    int chosen = rig.Int("SelectedWeapon");
    EXPECT_TRUE(chosen >= 24 && chosen <= 35) << chosen;
}

TEST(Videos, TheCounterCountsOnPastFive) {
    Rig rig;
    rig.Set("videoCount", 4);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    EXPECT_FALSE(Rig::On(w.weapon3Buy));
    // Asking for the video only notes which reward is due. The count moves on completion: 4
    // becomes 5 after one watch and one completion.
    w.watchVideoChance();
    EXPECT_EQ(rig.Int("rewardValue"), 6);
    w.CompleteMethodChance();
    EXPECT_EQ(w.weapon3Text->text, "5/5");
    EXPECT_TRUE(Rig::On(w.weapon3Buy));
    w.CompleteMethodChance();
    EXPECT_EQ(w.weapon3Text->text, "6/5");
}

TEST(Videos, FreeCoinsPayThreeHundred) {
    Rig rig;
    rig.Set("TotalCoins", 5);
    rig.Start();
    game::WeaponController& w = rig.weapons();
    // The reward number is 7 here and 6 for the panel 3 video. Completion then pays 300 on top of
    // the 5 coins.
    w.VideoChanceCoins();
    EXPECT_EQ(rig.Int("rewardValue"), 7);
    w.CompleteMethodCoins();
    EXPECT_EQ(rig.Int("TotalCoins"), 305);
    EXPECT_EQ(Rig::Toast(), "Got 300 Coins");
}

struct PageCase {
    float value;
    int page;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << "value " << c.value; }

class Pages : public ::testing::TestWithParam<PageCase> {};

TEST_P(Pages, ShowOnlyTheScrolledPagesDotTitleAndBuyButton) {
    const PageCase c = GetParam();
    Rig rig;
    rig.Start();
    game::WeaponController& w = rig.weapons();
    // Sets the value without telling listeners, so the page change checked below comes from the
    // direct SliderUpdate call.
    w.slider->SetValueWithoutNotify(c.value);
    w.SliderUpdate();
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<size_t>(i);
        EXPECT_EQ(Rig::On(w.dots[k]), i == c.page) << i;
        EXPECT_EQ(Rig::On(w.titles[k]), i == c.page) << i;
        EXPECT_EQ(Rig::On(w.buy_btns[k]), i == c.page) << i;
    }
}

// The values fit eight equal bands: 0.5 × 8 = 4, and 0.874 × 8 = 6.99 is still page 6. At 1 the
// product is 8, one past the end, and the last page, 7, must show.
INSTANTIATE_TEST_SUITE_P(Cases, Pages, ::testing::Values(PageCase{0, 0}, PageCase{0.5f, 4}, PageCase{0.874f, 6}, PageCase{1, 7}));

}  // namespace
