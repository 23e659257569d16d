#include "core/Wallet.h"

#include <cstdint>

#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/services/Prefs.h"

namespace game {

using engine::Prefs;

Wallet& Wallet::Current() { return engine::Engine::current().System<Wallet>(); }

namespace {

// Every change of the purse is logged twice: before the save is written and once the write has
// returned. A log cut short by a crash thus tells exactly what the save must hold: the last change
// marked done, or, when the last one is not, either side of it.
void Writing(const char* key, int before, int after) {
    engine::Log("Purse: ", key, " ", before, " -> ", after, " (", after > before ? "+" : "", static_cast<int64_t>(after) - before, ")");
}
void Written(const char* key, int after) { engine::LogDebug("Purse: ", key, " now ", after); }

}  // namespace

int Wallet::Coins() { return Prefs::GetInt(keys::TotalCoins, 0); }
int Wallet::Diamonds() { return Prefs::GetInt(keys::Diamonds, 0); }

void Wallet::Add(const char* key, int n, int Change::*added) {
    if (n < 0) {
        engine::LogWarning("Wallet: a payout of ", n, " ", key, " is not a payout; nothing paid");
        return;
    }
    if (n == 0) return;
    int before = Prefs::GetInt(key, 0);
    int after = engine::SaturatingAdd(before, n);
    if (after == before) return;
    Writing(key, before, after);
    Prefs::SetInt(key, after);
    Written(key, after);
    Wallet& w = Current();
    w.pending_.*added = engine::SaturatingAdd(w.pending_.*added, after - before);
    w.changed_ = true;
}

bool Wallet::TrySpend(const char* key, int n, int Change::*added) {
    if (n < 0) return false;
    int balance = Prefs::GetInt(key, 0);
    if (balance < 0 || balance < n) return false;
    if (n == 0) return true;
    Writing(key, balance, balance - n);
    Prefs::SetInt(key, balance - n);
    Written(key, balance - n);
    Wallet& w = Current();
    w.pending_.*added = engine::SaturatingAdd(w.pending_.*added, -static_cast<int64_t>(n));
    w.changed_ = true;
    return true;
}

void Wallet::AddCoins(int n) { Add(keys::TotalCoins, n, &Change::coinsAdded); }
void Wallet::AddDiamonds(int n) { Add(keys::Diamonds, n, &Change::diamondsAdded); }
bool Wallet::TrySpendCoins(int n) { return TrySpend(keys::TotalCoins, n, &Change::coinsAdded); }
bool Wallet::TrySpendDiamonds(int n) { return TrySpend(keys::Diamonds, n, &Change::diamondsAdded); }

void Wallet::Listen(engine::Behaviour* owner, Listener listener) {
    if (!owner || !listener) return;
    Current().listeners_.push_back({engine::Ref<engine::Behaviour>(owner), std::move(listener)});
}

void Wallet::OnLateUpdate() {
    if (!changed_) return;
    Change change = pending_;
    change.coins = Coins();
    change.diamonds = Diamonds();
    pending_ = {};
    changed_ = false;
    // A listener may pay again (a purchase that grants coins); that change goes out next frame.
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
        if (e.owner) e.listener(change);
}

}  // namespace game
