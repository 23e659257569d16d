// The target wheel: turns step by step through its list of rotation steps, for as long as it lives.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "slicing/RotationVariation.h"

namespace game {

class Circle : public engine::Behaviour {
public:
    std::vector<RotationVariation> RandomRotation;  // the steps, played in order and repeated
    int currentRoationIndex = 0;                    // index of the step last used

    void Start() override;

private:
    void RunStep();
};

}  // namespace game
