// The parts of the "BallSort" front menu; BallSortScene.cpp lists them in order.
#pragma once

#include "engine/object/Transform.h"
#include "scenes/ballsort/BallSortContent.h"

namespace game {
class levelChanger;
}

namespace scenes {
class Content;
}

namespace scenes::ballsort {

struct MenuContext {
    game::levelChanger* menu = nullptr;
    engine::Transform* canvas = nullptr;
    const BallSortContent* content = nullptr;
    const scenes::Content* run = nullptr;    // the run's content (settings, the loading screen)
};

/// Three tubes of balls standing side by side: the puzzle's logo, made from the board's own art.
void BuildLogo(engine::Transform* parent, const BallSortContent& content, float scale);
/// The tube style shop on its own panel (ShopPanel, with BallSortShop on it).
void BuildShopPanel(MenuContext& ctx);

}  // namespace scenes::ballsort
