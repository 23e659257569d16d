// The small pieces every part of the menu scene shares.
#include "core/AdsManager.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;

Button* CloseButton(Transform* card, std::function<void()> onClick) {
    return kit::RoundButton(card, "close", "close", "red", {{1, 1}, {-18, -18}, {96, 96}}, std::move(onClick));
}

Text* Line(Transform* parent, const std::string& name, const std::string& text, kit::Place place, float size) {
    return kit::InkLines(parent, name, text, place, size);
}

std::function<void()> Send(Context& ctx, std::string command) {
    return kit::Sends(ctx.menu, &game::MainMenuController::MainMenuBtnAction, std::move(command));
}

void ShowRewardedVideo() {
    if (game::AdsManager::instance) game::AdsManager::instance->ShowRewardedAd();
}

void MenuClick() {
    if (game::MainMenuController::instance) game::MainMenuController::instance->ClickPlay();
}

Button* GameIcon(Transform* parent, const std::string& name, const MenuLinks::Promotion& game, kit::Place place,
                 std::function<void()> onClick) {
    GameObject* go = kit::Node(parent, name, place);
    Image* tile = go->AddComponent<Image>();
    tile->sprite = Sprite("menu/game_icon", {{"TOP", game.top}, {"BOTTOM", game.bottom}});
    tile->preserveAspect = true;
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(tile);
    Image* fruit = kit::Picture(go->transform(), "Fruit", Sprite("fruits/" + game.fruit),
                                {{0.5f, 0.5f}, {0, place.size.y * 0.03f}, place.size * 0.62f});
    fruit->preserveAspect = true;
    // The name in the ink of the card's other words, under the tile from its top, on a second
    // line when it needs one ("Dragon / Dash"), so it stays as large as the rest of the card.
    Text* title = kit::InkLines(go->transform(), "Title", game.title,
                                {{0.5f, 0}, {0, -4 - kGameNameHeight / 2}, {place.size.x * 1.14f, kGameNameHeight}}, 25);
    title->alignment = TextAlign::UpperCenter;
    title->bestFit = true;  // a single long word still fits its tile's width
    b->onClick.AddListener(std::move(onClick));
    return b;
}

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace scenes::menu
