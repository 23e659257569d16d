/*
 * Drives the juicer list and its large preview. Opening the tab reads the saved choice, the
 * balances and the prices, then draws the item buttons and the preview from the ownership flags in
 * the save. Selecting a juicer only moves the preview through currentJuicer, while pressing its
 * item button buys or chooses it. Videos are a second route: a stored counter grows with each
 * completed one, and the unlock acts on whatever currentJuicer holds. After a change of ownership,
 * UpdateButtonsStatus redraws both list and preview.
 */
#include "shops/JuicerShop.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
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

bool JuicerShop::Owned(int juicer) const { return shop::Owned(keys::Juicer_unlocked, juicer); }

// Juicer 0 is owned before the first preview asks whether it is.
void JuicerShop::Awake() { shop::OwnFirstItem(keys::Juicer_unlocked); }

void JuicerShop::Start() {
    instance = SelfRef<JuicerShop>();
    shop::OwnFirstItem(keys::Juicer_unlocked);
    UpdateButtonsStatus();
    JuicerSelect(0);
}

void JuicerShop::ShowCoins() {
    SetText(TotalCoins.get(), std::to_string(totalCoins));
    SetText(totalCoins_t.get(), std::to_string(totalCoins));
}

void JuicerShop::OnEnable() {
    juicerSelected = Prefs::GetInt(keys::SelectedJuicer, 0);
    totalCoins = Wallet::Coins();
    ShowCoins();
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
    // Every price is written first, and UpdateButtonsStatus below then replaces those of owned
    // juicers with "--". In the reverse order owned juicers would show a price again.
    shop::ShowPrices(juicerPriceText, juicerPrice);
    // This shows videoToBuy by the count alone, so the preview state must be drawn after it to
    // hide the button for an owned juicer or one above 7.
    CheckButton();
    UpdateButtonsStatus();
}

// Draws the cached totalCoins, not the wallet, so coins changed elsewhere show once OnEnable or a
// coin purchase has read the balance again.
void JuicerShop::Update() { SetText(TotalCoins.get(), std::to_string(totalCoins)); }

void JuicerShop::CheckButton() {
    int count = Prefs::GetInt(keys::videoCount_j, 0);
    SetText(videoText.get(), std::to_string(count) + "/3");
    if (count > 2) Show(videoToBuy, true);
}

void JuicerShop::ShowPreviewState() {
    const int j = currentJuicer;
    const bool owned = Owned(j);
    // An owned juicer, or one without a video route, gets neither video button. Juicer 8 while
    // locked keeps its price; once owned it reads "--".
    if (owned || j > kLastVideoJuicer) {
        Show(videoToBuy, false);
        Show(getBgVideo, false);
        if (owned) {
            SetText(At(juicerPriceText, j), "--");
            SetText(bgPrice.get(), "--");
        }
        return;
    }
    if (Prefs::GetInt(keys::videoCount_j, 0) < kVideosToUnlock) Show(getBgVideo, true);
    else Show(videoToBuy, true);
}

void JuicerShop::JuicerSelect(int juicer) {
    if (juicer < 0 || juicer >= static_cast<int>(juicerPrice.size())) return;
    currentJuicer = juicer;
    if (mainBg && juicer < static_cast<int>(allBgs.size())) mainBg->sprite = allBgs[static_cast<size_t>(juicer)];
    SetText(bgPrice.get(), std::to_string(juicerPrice[static_cast<size_t>(juicer)]));
    Show(new_icon, juicer >= kFirstNewJuicer);
    Show(currency[0], juicer <= kLastCoinJuicer);
    Show(currency[1], juicer > kLastCoinJuicer);
    ShowPreviewState();
    shop::Click();
}

void JuicerShop::UpdateButtonsStatus() {
    shop::ShowItemButtons(ActionButtons, juicerPriceText, keys::Juicer_unlocked, juicerSelected, {BuySprite, UseSprite, UsedSprite});
    ShowPreviewState();
}

void JuicerShop::InPanelButtonAction(int index) {
    shop::Click();
    if (index < 0 || index >= static_cast<int>(juicerPrice.size())) return;
    if (Owned(index)) {
        if (shop::ChooseOwned(keys::SelectedJuicer, index, juicerSelected)) UpdateButtonsStatus();
        return;
    }
    const int price = juicerPrice[static_cast<size_t>(index)];
    // Index 14 is paid in coins, 15 in diamonds; JuicerSelect picks the currency icon by the same
    // limit.
    const bool diamonds = index > kLastCoinJuicer;
    if (!(diamonds ? Wallet::TrySpendDiamonds(price) : Wallet::TrySpendCoins(price))) {
        Show(DontHaveEnoughCashPanel, true);
        return;
    }
    Prefs::SetInt(keys::ItemKey(keys::Juicer_unlocked, index), 1);
    if (!diamonds) {
        totalCoins = Wallet::Coins();
        ShowCoins();
    }
    SetText(totaldiamonds_t.get(), std::to_string(Wallet::Diamonds()));
    SetText(At(juicerPriceText, index), "--");
    SetText(bgPrice.get(), "--");
    if (diamonds)
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(buyClip);
    UpdateButtonsStatus();
}

void JuicerShop::watchVideoChance() {
    shop::OfferUnlockVideo(keys::Juicer_unlocked, static_cast<int>(juicerPriceText.size()), 11);
}

void JuicerShop::CompleteMethodChance() {
    Prefs::AddInt(keys::videoCount_j, 1);
    CheckButton();
}

void JuicerShop::UnlockRandomItem() {
    if (shop::RefuseOwnedUnlock(keys::Juicer_unlocked, currentJuicer)) return;
    Prefs::SetInt(keys::ItemKey(keys::Juicer_unlocked, currentJuicer), 1);
    Show(videoToBuy, false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->RewardConfirmed();
    // The counter goes back to 0 before CheckButton runs, which would otherwise still find more
    // than 2 videos and show the unlock button again.
    Prefs::SetInt(keys::videoCount_j, 0);
    UpdateButtonsStatus();
    CheckButton();
}

void JuicerShop::DotsHandle(int dot) { shop::ShowOnly(dots, dot); }

void JuicerShop::OnScrollValueChanged() {
    if (!bar) return;
    int dot = shop::DotForScroll(bar->value());
    if (dot >= 0) DotsHandle(dot);
}

}  // namespace game
