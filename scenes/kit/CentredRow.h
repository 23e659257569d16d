// Lays the shown children of a row side by side, centred in it, `spacing` apart: a row of offers
// closes up when one of them goes (the other stands in the middle, not where it stood beside it).
#pragma once

#include "engine/object/Behaviour.h"

namespace scenes::kit {

class CentredRow : public engine::Behaviour {
public:
    float spacing = 20;  // reference units between two shown children

    void LateUpdate() override;
};

}  // namespace scenes::kit
