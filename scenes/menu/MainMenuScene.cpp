#include "scenes/menu/MainMenuScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menu/LoadingController.h"
#include "menu/MainMenuController.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/menu/MenuBackKey.h"
#include "scenes/kit/SceneServices.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shops/ShopPanels.h"

namespace scenes {

using namespace engine;

namespace {

// The sound service of the menu: pop-ups, "tap to continue", coins and rewards.
void BuildSound() {
    using SM = game::SoundManager;
    kit::SoundService({{&SM::GeneralSource, "GeneralSource"}},
                      {{&SM::popUp, "popup"}, {&SM::tapToContinue, "tap_continue"}, {&SM::cashClip, "cash"},
                       {&SM::rewardConfirmed, "reward"}, {&SM::spinWheelClip, "spin_wheel"}, {&SM::achivementClip, "star"},
                       {&SM::star, "star"}, {&SM::whoosh, "whoosh"}, {&SM::cheer_good, "cheer_good"}});
}

// The controller's own object carries its two sources: 0 the menu music, 1 the map music (and the
// click, layered over it).
game::MainMenuController* BuildController(const menu::MenuLinks& links) {
    GameObject* go = GameObject::Create("MainMenuController");
    auto* menuMusic = go->AddComponent<AudioSource>();
    menuMusic->clip = AudioClip::Load("music_menu");
    menuMusic->loop = true;
    menuMusic->volume = 0.55f;
    auto* mapMusic = go->AddComponent<AudioSource>();
    mapMusic->clip = AudioClip::Load("music_map");
    mapMusic->loop = true;
    mapMusic->volume = 0.5f;
    auto* menu = go->AddComponent<game::MainMenuController>();
    menu->Click = AudioClip::Load("click");
    go->AddComponent<menu::MenuBackKey>();

    menu->rateUsLink = links.store;
    menu->policyLink = links.privacy;
    menu->moreGamesLink = links.developer;
    menu->socialLinks = links.social;
    for (const auto& card : links.cards) menu->cardLinks.push_back(card.link);
    for (const auto& game : links.games) menu->promotionLinks.push_back(game.link);
    return menu;
}

}  // namespace

void BuildMainMenuScene(const Content& content) {
    BuildAdvertObjects(content);  // the run's advert gateway, if this is the first scene

    kit::MainCamera(Color::Hex(0x7a45e8));

    BuildSound();
    menu::Context ctx;
    ctx.links = &content.Table<menu::MenuLinks>();
    ctx.content = &content;
    ctx.menu = BuildController(*ctx.links);
    ctx.canvas = Canvas::Create("Canvas")->transform();

    // Back to front: the menu, the map, the panels, the shop, the splash and the loading screen.
    menu::BuildMainPanel(ctx);
    menu::BuildMapPanel(ctx);
    menu::BuildSettingsPanel(ctx);
    menu::BuildExitPanel(ctx);
    menu::BuildFeaturePanels(ctx);
    BuildShopPanels(ShopContext{ctx.menu, ctx.canvas, &content, &ctx.popups});
    menu::BuildSplash(ctx);
    menu::BuildLoadingScreen(ctx);

    auto* back = ctx.menu->GetComponent<menu::MenuBackKey>();
    back->popups = ctx.popups;
    back->loadingImage = ctx.loading->LoadingImage;
}

}  // namespace scenes
