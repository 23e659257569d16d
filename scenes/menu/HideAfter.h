// Hides its object a while after each time it is shown: for one-off effects (diamonds flying to
// the counter) that would otherwise stay parked where they landed.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace scenes::menu {

class HideAfter : public engine::Behaviour {
public:
    float seconds = 1.5f;  // game time the object stays shown

    void OnEnable() override {
        CancelInvoke();
        Invoke([this] { gameObject()->SetActive(false); }, seconds);
    }
};

}  // namespace scenes::menu
