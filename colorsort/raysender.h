// Reads the taps on the colour sort tubes, one per scene. A tap counts only on the frame the
// finger goes down on a tube's tap button ("Button"): the first lifts that tube, the second
// either sets it down again (the same tube) or pours it into the tube tapped.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class raysender : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TestTube1;  // the lifted tube, or none
    engine::Ref<engine::GameObject> TestTube2;  // the tube tapped after it

    void Update() override;
};

}  // namespace game
