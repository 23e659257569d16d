/*
 * Runs the theme tab from saved owned flags, the saved choice and the wallet. OnEnable rereads the
 * choice and the coins before it draws anything from them. Purchases and video unlocks write the
 * owned flag first and redraw the buttons after it. BgSelect sets currentBg, which decides the
 * theme that UnlockRandomItem opens.
 */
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
using shop::SetText;
using shop::Show;

bool BgShopController::Owned(int theme) const { return shop::Owned(keys::Bg_unlocked, theme); }

// Theme 0 is owned before the first preview asks whether it is.
void BgShopController::Awake() { shop::OwnFirstItem(keys::Bg_unlocked); }

void BgShopController::Start() {
    instance = SelfRef<BgShopController>();
    shop::OwnFirstItem(keys::Bg_unlocked);
    UpdateButtonsStatus();
}

// Coins come from the cached totalCoins but diamonds straight from the wallet, so totalCoins must
// be refreshed before this call.
void BgShopController::ShowCounters() {
    SetText(TotalCoins.get(), std::to_string(totalCoins));
    SetText(totalCoins_t.get(), std::to_string(totalCoins));
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
}

void BgShopController::OnEnable() {
    bgSelected = Prefs::GetInt(keys::SelectedBg, 0);
    totalCoins = Wallet::Coins();
    ShowCounters();
    shop::ShowPrices(BgPriceText, BgPrice);
    UpdateButtonsStatus();
    // Each opening previews theme 0, whichever theme is chosen, so currentBg starts again from 0
    // too.
    BgSelect(0);
}

void BgShopController::UpdateButtonsStatus() {
    shop::ShowItemButtons(ActionButtons, BgPriceText, keys::Bg_unlocked, bgSelected, {BuySprite, UseSprite, UsedSprite});
}

void BgShopController::BgSelect(int bg) {
    // BgPrice sets the range of themes; an index outside it leaves the current preview as it was.
    if (bg < 0 || bg >= static_cast<int>(BgPrice.size())) return;
    currentBg = bg;
    if (mainBg && bg < static_cast<int>(allBgs.size())) mainBg->sprite = allBgs[static_cast<size_t>(bg)];
    SetText(bgPrice.get(), std::to_string(BgPrice[static_cast<size_t>(bg)]));
    // Exactly one currency icon shows: theme 8 gives the coin, theme 9 the diamond.
    Show(currency[0], bg <= kLastCoinTheme);
    Show(currency[1], bg > kLastCoinTheme);
    // This runs after the price is written, so an owned theme ends with "--" in place of its
    // number.
    if (Owned(bg)) {
        SetText(At(BgPriceText, bg), "--");
        SetText(bgPrice.get(), "--");
    }
}

// A purchase rings the till; choosing a theme, or a price the purse misses, clicks.
void BgShopController::InPanelButtonAction(int index) {
    if (index < 0 || index >= static_cast<int>(BgPrice.size())) return;
    if (Owned(index)) {
        shop::Click();
        if (shop::ChooseOwned(keys::SelectedBg, index, bgSelected)) UpdateButtonsStatus();
        return;
    }
    // The price is a bare number whose currency follows from the index: coins up to 8, diamonds
    // from 9.
    const int price = BgPrice[static_cast<size_t>(index)];
    if (index <= kLastCoinTheme) {
        // Spending comes before the owned flag is written, so a refused payment returns with the
        // theme still locked.
        if (!Wallet::TrySpendCoins(price)) {
            shop::Click();
            shop::Message("Not Enough Coins", 1, engine::ToastPosition::MiddleCenter);
            return;
        }
        Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, index), 1);
        // The cached coins are read again after the payment; the diamond branch leaves them alone.
        totalCoins = Wallet::Coins();
        SetText(TotalCoins.get(), std::to_string(totalCoins));
        SetText(totalCoins_t.get(), std::to_string(totalCoins));
    } else {
        if (!Wallet::TrySpendDiamonds(price)) {
            shop::Click();
            shop::Message("Not Enough Diamonds", 1, engine::ToastPosition::MiddleCenter);
            return;
        }
        Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, index), 1);
    }
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
    SetText(At(BgPriceText, index), "--");
    SetText(bgPrice.get(), "--");
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(buyClip);
    UpdateButtonsStatus();
}

void BgShopController::watchVideoChance() {
    shop::OfferUnlockVideo(keys::Bg_unlocked, static_cast<int>(BgPriceText.size()), 10);
}

void BgShopController::CompMethodvideoChance() { Prefs::AddInt(keys::videoCount_Bg, 1); }

void BgShopController::UnlockRandomItem() {
    // A refusal returns before the video count is cleared, so the videos already counted are kept.
    if (shop::RefuseOwnedUnlock(keys::Bg_unlocked, currentBg)) return;
    Prefs::SetInt(keys::ItemKey(keys::Bg_unlocked, currentBg), 1);
    if (SoundManager* sound = SoundManager::instance.get()) sound->RewardConfirmed();
    // The count is shared by the whole tab, so it starts from zero again for the next theme.
    Prefs::SetInt(keys::videoCount_Bg, 0);
    SetText(bgPrice.get(), "--");  // the preview shows it owned at once
    UpdateButtonsStatus();
}

void BgShopController::OnScrollValueChanged() { shop::LightDotForScroll(bar.get(), dots); }

}  // namespace game
