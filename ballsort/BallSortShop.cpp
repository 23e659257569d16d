/*
 * Keeps the shop's state in Prefs and redraws the buttons from it. Each style has an owned flag
 * and an in-use flag, keyed by prefix plus index, and the bare selectPref key holds the index of
 * the style in use. BuyBtn changes the flags and then calls SetLock to bring buttons and prices
 * into line, while BgSelect looks after the large preview separately.
 */
#include "ballsort/BallSortShop.h"

#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"

namespace game {

using engine::Prefs;

namespace {

std::string Key(const std::string& prefix, int i) { return prefix + std::to_string(i); }

void Toast(const std::string& text) { engine::Toast::Show(text, 2, engine::Color::black(), engine::ToastPosition::MiddleCenter); }

}  // namespace

void BallSortShop::Awake() { totalCoins = Wallet::Coins(); }

void BallSortShop::Start() {
    Prefs::SetInt(Key(buyPref, 0), 1);  // the first style is always owned
    if (totalCoins_t) totalCoins_t->text = std::to_string(totalCoins);
    if (totaldiamonds_t) totaldiamonds_t->text = std::to_string(Wallet::Diamonds());
    started_ = true;
    SetLock();
    BgSelect(currentBg);
}

void BallSortShop::OnEnable() {
    // Each time the shop is shown; the first time, Start does it once style 0 is owned.
    if (started_) SetLock();
}

bool BallSortShop::Owned(int i) const { return Prefs::GetInt(Key(buyPref, i), 0) != 0; }

// Also writes the bare key from the flags: with "BallTubeSelect2" at 1, "BallTubeSelect" becomes
// 2. If several owned styles were flagged the highest index would win, which is why BuyBtn clears
// every flag before setting one.
void BallSortShop::SetLock() {
    for (int i = 0; i < static_cast<int>(allBtn.size()); ++i) {
        engine::Image* look = allBtn[static_cast<size_t>(i)] ? allBtn[static_cast<size_t>(i)]->GetComponent<engine::Image>() : nullptr;
        engine::Text* price = i < static_cast<int>(allPrices.size()) ? allPrices[static_cast<size_t>(i)].get() : nullptr;
        if (Owned(i)) {
            if (price) price->text = "Own";
            if (Prefs::GetInt(Key(selectPref, i), 0) == 1) {
                if (look) look->sprite = UsedSprite;
                Prefs::SetInt(selectPref, i);
            } else if (look) {
                look->sprite = UseSprite;
            }
        } else {
            if (look) look->sprite = buySprite;
            if (price && i < static_cast<int>(prices.size())) price->text = std::to_string(prices[static_cast<size_t>(i)]);
        }
    }
}

void BallSortShop::BuyBtn(int btn) {
    engine::Log("Number : ", btn);
    if (btn < 0 || btn >= static_cast<int>(allBtn.size()) || btn >= static_cast<int>(prices.size())) return;
    if (Owned(btn)) {
        for (int a = 0; a < static_cast<int>(allBtn.size()); ++a) Prefs::SetInt(Key(selectPref, a), 0);
        Prefs::SetInt(Key(selectPref, btn), 1);
        Prefs::SetInt(selectPref, btn);
        Toast("Tubes will Change in next Level");
    } else {
        // Ownership is saved only after the coins are spent, so a refused purchase leaves flags
        // and buttons as they were.
        if (!Wallet::TrySpendCoins(prices[static_cast<size_t>(btn)])) {
            Toast("Not Enough Cash");
            return;
        }
        // Bought, not yet in use: a second tap puts it on the board.
        Prefs::SetInt(Key(buyPref, btn), 1);
    }
    SetLock();
    // A style bought while in the preview needs its price there redrawn, which turns it into "--".
    if (btn == currentBg) BgSelect(btn);
}

void BallSortShop::BgSelect(int bg) {
    if (bg < 0 || bg >= static_cast<int>(allBgs.size())) return;
    currentBg = bg;
    if (mainBg) mainBg->sprite = allBgs[static_cast<size_t>(bg)];
    if (mainPrice && bg < static_cast<int>(prices.size()))
        mainPrice->text = Prefs::GetInt(Key(buyPref, bg), 0) == 1 ? "--" : std::to_string(prices[static_cast<size_t>(bg)]);
}

void BallSortShop::OnScrollValueChanged() {
    if (!bar) return;
    float v = bar->value();
    // Tested from the top down, so the first match wins: 0.6 fails 0.9 and 0.75 and shows dot 2. A
    // value below 0 leaves the dots alone.
    if (v >= 0.9f) DotsHandle(4);
    else if (v >= 0.75f) DotsHandle(3);
    else if (v >= 0.5f) DotsHandle(2);
    else if (v >= 0.25f) DotsHandle(1);
    else if (v >= 0) DotsHandle(0);
}

// Hides every dot before showing one, so an index outside the list leaves none lit.
void BallSortShop::DotsHandle(int dot) {
    for (auto& d : dots)
        if (d) d->SetActive(false);
    if (dot >= 0 && dot < static_cast<int>(dots.size()) && dots[static_cast<size_t>(dot)]) dots[static_cast<size_t>(dot)]->SetActive(true);
}

}  // namespace game
