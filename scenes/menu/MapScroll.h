// Brings the map's next level into view each time the map opens, so a player never has to hunt
// for where they stand among sixty levels.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace scenes::menu {

class MapScroll : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scroll;          // the map's scroll view
    std::vector<engine::Ref<engine::RectTransform>> levels;  // the level slots, in map order
    float contentHeight = 0;                         // the scrolled content's height

    void OnEnable() override;
};

}  // namespace scenes::menu
