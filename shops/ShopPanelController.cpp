/*
 * Sells weapons for coins from a price list and chooses among the owned ones. A press on an item
 * button leads to one of three results: the weapon is chosen, the not-enough panel opens, or a
 * confirmation opens whose button gets a listener for this one purchase. That listener calls
 * ItemBuyAction, which pays, records ownership and redraws the row. Balances are read again from
 * the wallet around each purchase, since other shops spend from it too. The video methods store a
 * reward code, and separate completion methods pay out.
 */
#include "shops/ShopPanelController.h"

#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "shops/ShopActions.h"
#include "shops/WeaponController.h"

namespace game {

using engine::Prefs;
using shop::At;
using shop::SetFace;
using shop::Show;

void ShopPanelController::OnEnable() {
    instance = SelfRef<ShopPanelController>();
    Prefs::SetInt(BuyPlayerPref + "0", 1);  // weapon 0 is always owned here
    WeaponSelected = Prefs::GetInt(keys::SelectedWeapon, 0);
    totalCoins = Wallet::Coins();
}

bool ShopPanelController::OwnedHere(int index) const { return Prefs::GetInt(BuyPlayerPref + std::to_string(index), 0) == 1; }

void ShopPanelController::UpdateButtonsStatus() {
    for (size_t i = 0; i < ActionButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        SetFace(ActionButtons[i].get(), index == WeaponSelected ? UsedSprite : UseSprite);
        if (Prefs::GetInt(keys::ItemKey(keys::weapon_unlocked, index), 0) != 0) {
            if (engine::Text* price = At(WeaponPriceText, index)) price->text = "Sold";
        } else {
            SetFace(ActionButtons[i].get(), BuySprite);
        }
    }
}

void ShopPanelController::ShowCannotAfford(int index) {
    Show(DontHaveEnoughCashPanel, true);
    // The row has no picture for weapon 0, so weapon 3 lights element 2. Index 0 gives -1, which
    // lights nothing.
    shop::ShowOnly(unlock, index - 1);
}

void ShopPanelController::InPanelButtonAction(int index) {
    shop::Click();
    if (index < 0 || index >= static_cast<int>(WeaponPrice.size())) return;
    if (!OwnedHere(index)) {
        // Drops the purchase of an earlier question that was closed without buying. Otherwise
        // asking about weapon 2, going back and asking about weapon 4 would leave both purchases
        // on the confirm button.
        if (AreYouSureBuyBtn) AreYouSureBuyBtn->onClick.RemoveAllListeners();
        // The balance as stored now, not a copy from when the panel opened: the collection's
        // unlocks spend from the same purse in the meantime.
        totalCoins = Wallet::Coins();
        if (totalCoins < WeaponPrice[static_cast<size_t>(index)]) {
            ShowCannotAfford(index);
            return;
        }
        Show(AreYouSurePanel, true);
        if (AreYouSureBuyBtn) {
            engine::Ref<ShopPanelController> self = SelfRef<ShopPanelController>();
            // The press comes later, when the panel may be gone, so the listener holds a reference
            // and tests it. The price is looked up at that moment as well.
            AreYouSureBuyBtn->onClick.AddListener([self, index] {
                if (self && index < static_cast<int>(self->WeaponPrice.size()))
                    self->ItemBuyAction(index, self->WeaponPrice[static_cast<size_t>(index)]);
            });
        }
        return;
    }
    Prefs::SetInt(keys::SelectedWeapon, index);
    // The chosen weapon's super powers go with it into the next level, whichever shop chose it.
    if (WeaponController* weapons = WeaponController::instance.get()) weapons->CheckSuperWeapon();
    // Pressing the weapon already chosen changes nothing on screen, so the redraw is skipped.
    if (WeaponSelected != index) {
        WeaponSelected = Prefs::GetInt(keys::SelectedWeapon, 0);
        UpdateButtonsStatus();
    }
}

void ShopPanelController::ItemBuyAction(int index, int price) {
    shop::Click();
    Show(AreYouSurePanel, false);
    // The listener goes before the payment, so another press of the confirm button cannot charge
    // for the same question.
    if (AreYouSureBuyBtn) AreYouSureBuyBtn->onClick.RemoveAllListeners();
    if (!Wallet::TrySpendCoins(price)) {
        // Spent elsewhere since the question was asked.
        totalCoins = Wallet::Coins();
        ShowCannotAfford(index);
        return;
    }
    // Ownership is written only once the coins are taken; the redraw has to follow it, as the
    // faces come from the save.
    Prefs::SetInt(BuyPlayerPref + std::to_string(index), 1);
    totalCoins = Wallet::Coins();
    UpdateButtonsStatus();
}

void ShopPanelController::ShopPanelBtnActio(const std::string& name) {
    shop::Click();
    if (name == "mmBack") {
        gameObject()->SetActive(false);
        shop::Click();
        if (MainMenuController* menu = MainMenuController::instance.get()) Show(menu->MainMenuPanel, true);
    } else if (name == "subPanelBack") {
        shop::Click();
        Show(AreYouSurePanel, false);
        Show(DontHaveEnoughCashPanel, false);
    }
}

// Only notes which reward the video is for. The payout is left to the completion methods: 300
// coins for code 8, 500 for 23 and 30 diamonds for 9.
void ShopPanelController::WatchVideo() {
    Prefs::SetInt(keys::rewardValue, 8);
    shop::Click();
}

void ShopPanelController::WatchVideo2() {
    Prefs::SetInt(keys::rewardValue, 23);
    shop::Click();
}

void ShopPanelController::DiamondWatchVideo() {
    Prefs::SetInt(keys::rewardValue, 9);
    shop::Click();
}

void ShopPanelController::CompleteMethodCoins() { Wallet::AddCoins(kVideoCoins); }

void ShopPanelController::CompleteMethodCoins2() { Wallet::AddCoins(kVideoCoins2); }

void ShopPanelController::DiamondCompleteMethod() {
    Wallet::AddDiamonds(kVideoDiamonds);
    // The amount is built from the constant that was just paid, so text and payout change
    // together.
    shop::Message("You Got " + std::to_string(kVideoDiamonds) + " Diamonds", 2, engine::ToastPosition::BottomCenter);
}

}  // namespace game
