// Keeps the row of tubes in the middle of the screen and spread to its width: the tubes fill their
// places from the middle outwards, so an odd count stands half a place off centre; this shifts
// their parent sideways to even it out, at once when the board is built and with a short glide
// when a tube is added. When the window changes shape, the tubes (their balls with them) move to
// the spacing of the new screen (layout::TubeSpacing).
#pragma once

#include "engine/object/Behaviour.h"

namespace scenes::ballsort {

class CentreTubes : public engine::Behaviour {
public:
    float glideSeconds = 0.25f;   // how quickly it settles after a tube is added

    void LateUpdate() override;

private:
    bool placed_ = false;   // the first placement is a jump, later ones glide
};

}  // namespace scenes::ballsort
