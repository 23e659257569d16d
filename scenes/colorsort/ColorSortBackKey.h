// The desktop's Esc key (and a phone's back button) in the colour sort puzzle: it closes the shop
// panel, resumes from the pause panel, and otherwise pauses. Over the win panel it does nothing,
// so the result is never skipped by accident.
#pragma once

#include "engine/object/Behaviour.h"

namespace scenes::colorsort {

class ColorSortBackKey : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace scenes::colorsort
