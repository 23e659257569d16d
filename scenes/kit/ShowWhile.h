// Keeps a few objects shown exactly while a condition holds, looked at every frame: a video offer
// with nothing left to give steps aside, and a counter goes with the button it counts for. Put it
// on an object that stays active while they matter (a shop's tab), not on one of them.
#pragma once

#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace scenes::kit {

class ShowWhile : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> shown;  // shown while `condition` holds, hidden otherwise
    std::function<bool()> condition;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        if (!condition) return;
        const bool on = condition();
        for (auto& go : shown)
            if (go && go->activeSelf() != on) go->SetActive(on);
    }
};

}  // namespace scenes::kit
