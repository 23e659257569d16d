// Makes a counter on the heads-up display give a little pulse whenever its number changes, so a
// payout or a cut is felt and not only read.
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace scenes::gameplay {

class PulseOnChange : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;  // the number watched; this object pulses
    float scale = 1.25f;              // how big the pulse gets

    void LateUpdate() override;

private:
    std::string last_;   // the text last seen
    bool seen_ = false;  // the first reading only sets last_
};

}  // namespace scenes::gameplay
