// The few things every shop of the menu does the same way: the menu's click, a short black
// message, showing one of a row of objects, the page dot a scroll position lights, and the item
// row of the theme and juicer tabs (owned flags, button faces, choosing, the video offer).
#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toast.h"

namespace engine {
class Button;
class Scrollbar;
class Text;
struct Sprite;
}  // namespace engine

namespace game::shop {

using ObjectRef = engine::Ref<engine::GameObject>;

/// The menu's click sound (the menu controller's), when the menu is live.
void Click();
/// The menu's notice that the player lacks diamonds.
void ShowNotEnoughDiamond();
/// Shows `text` in black for `seconds`, as the shops' messages are.
void Message(const std::string& text, float seconds, engine::ToastPosition position);
/// Shows or hides an object that may be missing.
void Show(const ObjectRef& go, bool on);
/// Hides every element of `row`, then shows element `lit` (none when it is out of range).
void ShowOnly(const std::vector<ObjectRef>& row, int lit);
/// Element `i` of a row of references, or nullptr when `i` is outside it or the object is gone.
template <class T>
T* At(const std::vector<engine::Ref<T>>& row, int i) {
    return i >= 0 && i < static_cast<int>(row.size()) ? row[static_cast<size_t>(i)].get() : nullptr;
}
/// Sets a label that may be missing (a no-op when the text is the same).
void SetText(engine::Text* label, const std::string& text);
/// Gives an item button its face (buy, use or used).
void SetFace(engine::Button* button, const engine::Sprite& face);
/// The page dot of the theme and juicer lists for a scroll value: 4 from 0.9, 3 from 0.75, 2 from
/// 0.5, 1 from 0.25, 0 from 0; -1 (change nothing) below 0.
int DotForScroll(float value);
/// Lights the page dot of `dots` for the position of `bar` (nothing without a bar, or below 0).
void LightDotForScroll(const engine::Scrollbar* bar, const std::vector<ObjectRef>& dots);

/// Item `i` of a shop whose owned flags are `ownedPrefix` + index.
bool Owned(const char* ownedPrefix, int i);
/// Writes item 0 owned: every shop gives its first item.
void OwnFirstItem(const char* ownedPrefix);
/// Writes every price of `prices` into its label.
void ShowPrices(const std::vector<engine::Ref<engine::Text>>& labels, const std::vector<int>& prices);
/// The faces of an item row: the chosen item "used", other owned ones "use", locked ones "buy";
/// an owned item's price label reads "--".
struct ItemFaces {
    const engine::Sprite& buy;
    const engine::Sprite& use;
    const engine::Sprite& used;
};
void ShowItemButtons(const std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<engine::Ref<engine::Text>>& prices,
                     const char* ownedPrefix, int selected, ItemFaces faces);
/// Chooses owned item `index`: writes it to `selectedKey`; returns true when that changed
/// `selected` (re-read from the save), so the row's faces need showing again.
bool ChooseOwned(const char* selectedKey, int index, int& selected);
/// The video offer of a tab with `count` items: while one is still locked, writes `rewardCode`
/// into "rewardValue" and clicks (the same control then asks for the video).
void OfferUnlockVideo(const char* ownedPrefix, int count, int rewardCode);
/// True, with the "already unlocked" message, when a video unlock finds item `i` owned.
bool RefuseOwnedUnlock(const char* ownedPrefix, int i);

}  // namespace game::shop
