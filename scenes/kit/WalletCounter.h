// A coin or diamond counter that follows the purse: it shows the balance when it starts, and on
// each of the purse's change notices it shows the new balance and its parent (the counter's pill)
// gives a pulse. Nothing is read per frame.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace scenes::kit {

class WalletCounter : public engine::Behaviour {
public:
    enum class Currency { Coins, Diamonds };

    engine::Ref<engine::Text> label;      // the number shown; its parent pulses
    Currency currency = Currency::Coins;
    float pulse = 1.25f;                  // how big the pulse gets; 1: none

    void Start() override;

private:
    void Show(int value, bool changed);
};

/// Makes `label` follow the purse's `currency` (a WalletCounter on the label's object).
WalletCounter* FollowPurse(engine::Text* label, WalletCounter::Currency currency);

}  // namespace scenes::kit
