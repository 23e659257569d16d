/*
 * Handles a press on a gem offer: the first press buys it for coins and adds the diamonds, later
 * presses select it, with both states kept in Prefs under one key per offer.
 */
#include "shops/GemShop.h"

#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "shops/ShopActions.h"

namespace game {

using engine::Prefs;

void GemShop::Start() { Prefs::SetInt(buyPref + "0", 1); }  // offer 0 counts as bought

void GemShop::buyGems(int btn) {
    if (btn < 0 || btn >= static_cast<int>(allBtn.size()) || btn >= static_cast<int>(prices.size())) return;
    const std::string bought = buyPref + std::to_string(btn);
    int flag = Prefs::GetInt(bought, 0);
    engine::Log(flag);
    if (flag != 0) {
        // Clearing every flag first keeps one offer selected at a time.
        for (size_t i = 0; i < allBtn.size(); ++i) Prefs::SetInt(selectPref + std::to_string(i), 0);
        Prefs::SetInt(selectPref + std::to_string(btn), 1);
        Prefs::SetInt(selectPref, btn);
        return;
    }
    // The payment comes before the bought flag, so a refused one leaves the offer unbought.
    if (!Wallet::TrySpendCoins(prices[static_cast<size_t>(btn)])) {
        shop::Message("Not Enough Cash", 2, engine::ToastPosition::MiddleCenter);
        return;
    }
    Prefs::SetInt(bought, 1);
    Wallet::AddDiamonds(kDiamondsPerOffer);
    engine::Log("The Total Gems are: ", Wallet::Diamonds());
}

}  // namespace game
