// Makes a label that the game writes (a fruit count, a level number) give a little pulse whenever
// its text changes, so a cut is felt and not only read. Coin and diamond counters follow the purse
// instead (WalletCounter).
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace scenes::kit {

class PulseOnChange : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;  // the number watched; this object pulses
    float scale = 1.25f;              // how big the pulse gets

    void LateUpdate() override;

private:
    std::string last_;   // the text last seen
    bool seen_ = false;  // the first reading only sets last_
};

/// Makes `label`'s parent (the counter's pill) pulse whenever the label's text changes.
void PulseWhenChanged(engine::Text* label);

}  // namespace scenes::kit
