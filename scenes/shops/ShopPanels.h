// The shop of the menu scene: the frame with its four tabs (weapons, themes, juicers, diamonds)
// and the tab areas the shop controllers fill. The menu scene's builder calls BuildShopPanels at
// the point where the shop is drawn (above the menu's panels, below the splash).
#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {
class MainMenuController;
}

namespace scenes {

class Content;

/// What the shop is built into.
struct ShopContext {
    game::MainMenuController* menu = nullptr;  // receives the tab commands; its shop fields are filled here
    engine::Transform* canvas = nullptr;       // the menu's canvas (720 × 1280)
    const Content* content = nullptr;          // what the shops sell (weapons, themes, juicers, gem offers)
    std::vector<engine::Ref<engine::GameObject>>* popups = nullptr;  // the back key closes these first
};

/// Makes ShopPanel (hidden) with its card, the tab strip (one button and one highlight marker per
/// tab, filling shop_select) and the tab areas shopWeaponPanel/WeaponPanel, shopBgPanel,
/// juicerPanel and diamondPanel, and fills them with the weapon tab, the blade store, the theme and
/// juicer tabs and the gem exchange (scenes/shops/ShopParts.h).
void BuildShopPanels(const ShopContext& ctx);

}  // namespace scenes
