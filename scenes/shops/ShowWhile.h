// Shows some objects of a tab only while a test holds, checked every frame: an offer that has
// nothing left to give goes away instead of taking the player's video for nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace scenes::shops {

class ShowWhile : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> shown;  // shown exactly while `when` holds
    std::function<bool()> when;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scenes::shops
