// How the level's spin panel turns into the mega wheel: when the wheel sets its animator's bool
// "Mega", the golden frame and the mega ribbon pop in behind and above the wheel.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace scenes::menu {

class MegaLook : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;             // the wheel's MegaSpinWheelAnim
    std::vector<engine::Ref<engine::GameObject>> shown;  // what the mega wheel adds

    void Update() override {
        const bool mega = animator && animator->GetBool("Mega");
        if (mega == on_) return;
        on_ = mega;
        for (auto& go : shown) {
            if (!go) continue;
            go->SetActive(mega);
            if (!mega) continue;
            go->transform()->localScale = {0.3f, 0.3f, 1};
            engine::Tween::Scale(go->transform(), 1.f, 0.45f).SetEase(engine::Ease::OutBack);
        }
    }

private:
    bool on_ = false;
};

}  // namespace scenes::menu
