// The game's one purse: coins and diamonds, kept under the saved keys "TotalCoins" and "Diamonds".
// Every payout and purchase of every mode goes through it. Whatever changed within a frame is
// gathered and told to the listeners once, after LateUpdate, so counters never poll the save.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace game {

class Wallet : public engine::Subsystem {
public:
    /// One frame's change: the balances at its end and what was added (negative: spent).
    struct Change {
        int coins = 0;
        int diamonds = 0;
        int coinsAdded = 0;
        int diamondsAdded = 0;
    };
    using Listener = std::function<void(const Change&)>;

    /// The balance as stored (a tampered negative value reads as it is).
    static int Coins();
    static int Diamonds();
    /// Pays `n` ≥ 0; the balance stops at the largest 32-bit value rather than wrapping round.
    static void AddCoins(int n);
    static void AddDiamonds(int n);
    /// Takes `n` ≥ 0 when the stored balance holds it and returns true; otherwise changes nothing
    /// and returns false. A negative balance holds nothing, so every purchase from it is refused.
    static bool TrySpendCoins(int n);
    static bool TrySpendDiamonds(int n);

    /// Calls `listener` at the end of every frame in which the purse changed, for as long as
    /// `owner` exists (active or not, so a hidden counter is right when it shows).
    static void Listen(engine::Behaviour* owner, Listener listener);

    void OnLateUpdate() override;

private:
    struct Entry {
        engine::Ref<engine::Behaviour> owner;
        Listener listener;
    };
    static Wallet& Current();
    static void Add(const char* key, int n, int Change::*added);
    static bool TrySpend(const char* key, int n, int Change::*added);

    std::vector<Entry> listeners_;
    Change pending_;
    bool changed_ = false;
};

}  // namespace game
