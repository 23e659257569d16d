#include "shops/ShopActions.h"

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    if (label && label->text != text) label->text = text;
}

void SetFace(engine::Button* button, const engine::Sprite& face) {
    if (!button) return;
    if (auto* img = button->gameObject()->GetComponent<engine::Image>()) img->sprite = face;
}

int DotForScroll(float value) {
    if (value >= 0.9f) return 4;
    if (value >= 0.75f) return 3;
    if (value >= 0.5f) return 2;
    if (value >= 0.25f) return 1;
    if (value >= 0) return 0;
    return -1;
}

}  // namespace game::shop
