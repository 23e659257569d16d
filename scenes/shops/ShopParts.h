// The parts the menu's shop is built from: one function per tab (and the blade store's panel),
// and the few pieces they share (a row of counters, an item card with its buy/use/used button, a
// sideways list with its bar). ShopPanels.cpp calls them into the tab areas of the shop frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "scenes/kit/Kit.h"
#include "scenes/shops/ShopContent.h"

namespace engine {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {
class MainMenuController;
}

namespace scenes::shops {

/// What every tab gets.
struct Build {
    game::MainMenuController* menu = nullptr;
    engine::Transform* canvas = nullptr;   // the menu's canvas, for panels over the whole screen
    const ShopContent* content = nullptr;
    engine::GameObject* bladeStore = nullptr;  // the blade store's panel, made first
    std::vector<engine::Ref<engine::GameObject>>* popups = nullptr;  // small panels the back key closes first
    void Popup(engine::GameObject* panel) const {
        if (popups) popups->insert(popups->begin(), engine::Ref<engine::GameObject>(panel));
    }
};

/// The blade store's panel (the priced list), on the canvas; the weapon tab opens it.
void BuildBladeStore(Build& b);
/// The weapon tab (collection, stats view, carousel and its arrows) into `area` (WeaponPanel).
void BuildWeaponTab(Build& b, engine::GameObject* area);
/// The theme tab into shopBgPanel.
void BuildThemeTab(Build& b, engine::GameObject* area);
/// The juicer tab into juicerPanel.
void BuildJuicerTab(Build& b, engine::GameObject* area);
/// The gem exchange into diamondPanel.
void BuildGemTab(Build& b, engine::GameObject* area);

// ---- shared pieces ----

/// Dresses a panel made by kit::Panel as a page over the whole screen, as the shop and the blade
/// store are: the card the width of its content down the middle, from under the top to over the
/// bottom of any screen, on the menu's purple to the screen's edges. The page is opaque pieces
/// side by side (none drawn over another), so nothing under it is drawn; the card's own art and
/// the dim stay undrawn. The card's height is `kPageCard` on the reference screen.
inline constexpr engine::Vector2 kPageCard{660, 1180};
void DressAsPage(engine::GameObject* panel);
/// Where a piece of a page's card goes that stands `fromTop` under the card's top on the
/// reference screen and comes down by `share` of the height a taller screen adds.
inline kit::Place OnPage(float share, engine::Vector2 fromTop, engine::Vector2 size) {
    return kit::ComesDown(share, fromTop, size, kPageCard.y);
}
/// The shop's tab area on the reference screen: 620 wide, 820 tall. On a taller screen its top
/// comes down with the tabs and its foot stays over the card's, so it grows by a third of what
/// the card gains; the weapon, theme and juicer tabs spread their rows over that (`InTabArea`),
/// the gem tab is laid out from the top.
inline constexpr engine::Vector2 kTabArea{620, 820};
/// A top-anchored `place` in the tab area that comes down by `share` of what the area grows.
inline kit::Place InTabArea(float share, kit::Place place) {
    return {{place.anchor.x, 1 - share}, {place.offset.x, place.offset.y + kTabArea.y * share}, place.size};
}

/// The button faces of the item shops: buy (orange), use (green), used (grey, with a check).
extern const char* const kBuyFace;
extern const char* const kUseFace;
extern const char* const kUsedFace;

/// A coin and a diamond counter side by side at the top of a tab. Returns their labels.
struct Counters {
    engine::Text* coins = nullptr;
    engine::Text* diamonds = nullptr;
};
Counters CounterRow(engine::Transform* parent, kit::Place coins, kit::Place diamonds);

/// An item button whose face the shop sets; its caption ("Buy", "Use", "Used") follows the face.
engine::Button* FaceButton(engine::Transform* parent, const std::string& name, kit::Place place, std::function<void()> onClick);

/// A sideways list: a clipped viewport with its content and a bar under it that moves it.
struct SideList {
    engine::Transform* content = nullptr;    // items go here, left to right from x = 0
    engine::Scrollbar* bar = nullptr;
};
SideList MakeSideList(engine::Transform* parent, const std::string& name, kit::Place view, float contentWidth);

/// A price: a coin or diamond icon (both made; the shop shows one) and the number beside it.
struct PriceTag {
    engine::Text* label = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* diamond = nullptr;
};
PriceTag MakePriceTag(engine::Transform* parent, const std::string& name, kit::Place place, float textSize);

/// Dark text on the cream card.
engine::Text* CardText(engine::Transform* parent, const std::string& name, const std::string& text, kit::Place place,
                       float size = 30);

/// Asks the advert gateway for a rewarded video (after the request wrote its code).
void RequestVideo();

}  // namespace scenes::shops
