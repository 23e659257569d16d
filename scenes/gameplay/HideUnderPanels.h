// Hides its object as soon as one of the panels shows: the finished glass of a won level pops up
// over the jug, and a result panel that opens over it would leave half a glass hanging under
// its card on a tall screen.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace scenes::gameplay {

class HideUnderPanels : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> panels;

    void LateUpdate() override {
        for (auto& p : panels)
            if (p && p->activeInHierarchy()) {
                gameObject()->SetActive(false);
                return;
            }
    }
};

}  // namespace scenes::gameplay
