#include "shops/BgShopController.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "shops/ShopActions.h"

namespace game {

using engine::Prefs;
using shop::At;
using shop::SetFace;
using shop::SetText;
using shop::Show;

bool BgShopController::Owned(int theme) const { return Prefs::GetInt(keys::ItemKey(keys::Bg_unlocked, theme), 0) != 0; }

// Theme 0 is owned before the first preview asks whether it is.
void BgShopController::Awake() { Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, 0), 1); }

void BgShopController::Start() {
    instance = SelfRef<BgShopController>();
    Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, 0), 1);
    UpdateButtonsStatus();
}

void BgShopController::ShowCounters() {
    SetText(TotalCoins.get(), std::to_string(totalCoins));
    SetText(totalCoins_t.get(), std::to_string(totalCoins));
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
}

void BgShopController::OnEnable() {
    bgSelected = Prefs::GetInt(keys::SelectedBg, 0);
    totalCoins = Wallet::Coins();
    ShowCounters();
    for (size_t i = 0; i < BgPriceText.size() && i < BgPrice.size(); ++i) SetText(BgPriceText[i].get(), std::to_string(BgPrice[i]));
    UpdateButtonsStatus();
    BgSelect(0);
}

void BgShopController::UpdateButtonsStatus() {
    for (size_t i = 0; i < ActionButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        SetFace(ActionButtons[i].get(), index == bgSelected ? UsedSprite : UseSprite);
        if (Owned(index)) SetText(At(BgPriceText, index), "--");
        else SetFace(ActionButtons[i].get(), BuySprite);
    }
}

void BgShopController::BgSelect(int bg) {
    if (bg < 0 || bg >= static_cast<int>(BgPrice.size())) return;
    currentBg = bg;
    if (mainBg && bg < static_cast<int>(allBgs.size())) mainBg->sprite = allBgs[static_cast<size_t>(bg)];
    SetText(bgPrice.get(), std::to_string(BgPrice[static_cast<size_t>(bg)]));
    Show(currency[0], bg <= kLastCoinTheme);
    Show(currency[1], bg > kLastCoinTheme);
    if (Owned(bg)) {
        SetText(At(BgPriceText, bg), "--");
        SetText(bgPrice.get(), "--");
    }
}

void BgShopController::InPanelButtonAction(int index) {
    if (index < 0 || index >= static_cast<int>(BgPrice.size())) return;
    if (Owned(index)) {
        Prefs::SetInt(keys::SelectedBg, index);
        if (bgSelected == index) return;
        bgSelected = Prefs::GetInt(keys::SelectedBg, 0);
        UpdateButtonsStatus();
        return;
    }
    const int price = BgPrice[static_cast<size_t>(index)];
    if (index <= kLastCoinTheme) {
        if (!Wallet::TrySpendCoins(price)) {
            shop::Message("Not Enough Coins", 1, engine::ToastPosition::MiddleCenter);
            return;
        }
        Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, index), 1);
        totalCoins = Wallet::Coins();
        SetText(TotalCoins.get(), std::to_string(totalCoins));
        SetText(totalCoins_t.get(), std::to_string(totalCoins));
    } else {
        if (!Wallet::TrySpendDiamonds(price)) {
            shop::Message("Not Enough Diamonds", 1, engine::ToastPosition::MiddleCenter);
            return;
        }
        Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, index), 1);
    }
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
    SetText(At(BgPriceText, index), "--");
    SetText(bgPrice.get(), "--");
    UpdateButtonsStatus();
}

void BgShopController::watchVideoChance() {
    for (size_t i = 0; i < BgPriceText.size(); ++i)
        if (!Owned(static_cast<int>(i))) {
            Prefs::SetInt(keys::rewardValue, 10);
            shop::Click();
            return;
        }
}

void BgShopController::CompMethodvideoChance() { Prefs::AddInt(keys::videoCount_Bg, 1); }

void BgShopController::UnlockRandomItem() {
    if (Owned(currentBg)) {
        shop::Message("Alreadey Unlocked", 2, engine::ToastPosition::MiddleCenter);
        return;
    }
    Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, currentBg), 1);
    if (SoundManager* sound = SoundManager::instance.get()) sound->RewardConfirmed();
    Prefs::SetInt(keys::videoCount_Bg, 0);
    SetText(bgPrice.get(), "--");  // the preview shows it owned at once
    UpdateButtonsStatus();
}

void BgShopController::OnScrollValueChanged() {
    if (!bar) return;
    int dot = shop::DotForScroll(bar->value());
    if (dot >= 0) shop::ShowOnly(dots, dot);
}

}  // namespace game
