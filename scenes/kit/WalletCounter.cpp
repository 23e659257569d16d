/*
 * Start writes the balance without a pulse and registers a listener, which hands later balances to
 * Show.
 */
#include "scenes/kit/WalletCounter.h"

#include <string>

#include "core/Wallet.h"
#include "engine/object/GameObject.h"
#include "scenes/kit/Kit.h"

namespace scenes::kit {

using game::Wallet;

void WalletCounter::Start() {
    // The listener keeps a copy of this choice, so currency must be set before Start runs;
    // changing it later has no effect.
    bool coins = currency == Currency::Coins;
    Show(coins ? Wallet::Coins() : Wallet::Diamonds(), false);
    Wallet::Listen(this, [this, coins](const Wallet::Change& c) {
        // One notice carries both currencies, so a change in the other one alone is skipped here.
        int added = coins ? c.coinsAdded : c.diamondsAdded;
        if (added != 0) Show(coins ? c.coins : c.diamonds, true);
    });
}

void WalletCounter::Show(int value, bool changed) {
    engine::Text* t = label.get();
    if (!t) return;
    t->text = std::to_string(value);
    // The text is already written, so this return drops only the pulse.
    if (!changed || pulse == 1.f) return;
    engine::Transform* parent = t->transform()->parent();
    Pulse(parent ? parent : t->transform(), pulse);
}

WalletCounter* FollowPurse(engine::Text* label, WalletCounter::Currency currency) {
    if (!label) return nullptr;
    auto* counter = label->gameObject()->AddComponent<WalletCounter>();
    counter->label = engine::Ref<engine::Text>(label);
    counter->currency = currency;
    return counter;
}

}  // namespace scenes::kit
