/*
 * Holds the steps the shop tabs share, as free functions without state of their own. What they
 * know comes from the arguments and from Prefs, where an item's owned flag sits under a prefix
 * plus its index. The display helpers accept missing objects and do nothing for them, so callers
 * can pass unset references. A tab draws its row with ShowItemButtons and calls it again when
 * ChooseOwned reports a change.
 */
#include "shops/ShopActions.h"

#include "core/SaveKeys.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"

namespace game::shop {

void Click() {
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->ClickPlay();
}

void ShowNotEnoughDiamond() {
    if (MainMenuController* menu = MainMenuController::instance.get()) Show(menu->notEnoughDiamond, true);
}

void Message(const std::string& text, float seconds, engine::ToastPosition position) {
    engine::Toast::Show(text, seconds, engine::Color::black(), position);
}

void Show(const ObjectRef& go, bool on) {
    if (go) go->SetActive(on);
}

void ShowOnly(const std::vector<ObjectRef>& row, int lit) {
    for (const ObjectRef& go : row) Show(go, false);
    if (lit >= 0 && lit < static_cast<int>(row.size())) Show(row[static_cast<size_t>(lit)], true);
}

void SetText(engine::Text* label, const std::string& text) {
    // The comparison leaves an unchanged label untouched, which matters for callers that set it
    // every frame.
    if (label && label->text != text) label->text = text;
}

void SetFace(engine::Button* button, const engine::Sprite& face) {
    if (!button) return;
    if (auto* img = button->gameObject()->GetComponent<engine::Image>()) img->sprite = face;
}

// The limits are tested from the highest down, so the first match is the right page: 0.8 fails
// 0.9, passes 0.75 and gives 3.
int DotForScroll(float value) {
    if (value >= 0.9f) return 4;
    if (value >= 0.75f) return 3;
    if (value >= 0.5f) return 2;
    if (value >= 0.25f) return 1;
    if (value >= 0) return 0;
    return -1;
}

void LightDotForScroll(const engine::Scrollbar* bar, const std::vector<ObjectRef>& dots) {
    if (!bar) return;
    int dot = DotForScroll(bar->value());
    if (dot >= 0) ShowOnly(dots, dot);
}

bool Owned(const char* ownedPrefix, int i) { return engine::Prefs::GetInt(keys::ItemKey(ownedPrefix, i), 0) != 0; }

void OwnFirstItem(const char* ownedPrefix) { engine::Prefs::SetInt(keys::ItemKey(ownedPrefix, 0), 1); }

void ShowPrices(const std::vector<engine::Ref<engine::Text>>& labels, const std::vector<int>& prices) {
    for (size_t i = 0; i < labels.size() && i < prices.size(); ++i) SetText(labels[i].get(), std::to_string(prices[i]));
}

void ShowItemButtons(const std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<engine::Ref<engine::Text>>& prices,
                     const char* ownedPrefix, int selected, ItemFaces faces) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        // The chosen or owned face is set first and the buy face then replaces it for a locked
        // item. A selected index that is not owned therefore still shows buy.
        SetFace(buttons[i].get(), index == selected ? faces.used : faces.use);
        if (Owned(ownedPrefix, index)) SetText(At(prices, index), "--");
        else SetFace(buttons[i].get(), faces.buy);
    }
}

bool ChooseOwned(const char* selectedKey, int index, int& selected) {
    // The choice is saved even when it equals the current one; only the redraw is skipped then.
    engine::Prefs::SetInt(selectedKey, index);
    if (selected == index) return false;
    selected = engine::Prefs::GetInt(selectedKey, 0);
    return true;
}

void OfferUnlockVideo(const char* ownedPrefix, int count, int rewardCode) {
    // One locked item is enough, so the loop leaves at the first. With all items owned, neither
    // the code nor the click happens.
    for (int i = 0; i < count; ++i)
        if (!Owned(ownedPrefix, i)) {
            engine::Prefs::SetInt(keys::rewardValue, rewardCode);
            Click();
            return;
        }
}

bool RefuseOwnedUnlock(const char* ownedPrefix, int i) {
    if (!Owned(ownedPrefix, i)) return false;
    Message("Alreadey Unlocked", 2, engine::ToastPosition::MiddleCenter);
    return true;
}

}  // namespace game::shop
