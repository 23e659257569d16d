// The few things every shop of the menu does the same way: the menu's click, a short black
// message, showing one of a row of objects, and the page dot a scroll position lights.
#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toast.h"

namespace engine {
class Button;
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

}  // namespace game::shop
