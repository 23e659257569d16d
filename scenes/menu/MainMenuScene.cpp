#include "scenes/menu/MainMenuScene.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menu/LoadingController.h"
#include "menu/MainMenuController.h"
#include "scenes/AdvertObjects.h"
#include "scenes/SceneList.h"
#include "scenes/menu/MenuBackKey.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shops/ShopPanels.h"

namespace scenes {

using namespace engine;

namespace {

// The sound service of the menu: pop-ups, "tap to continue", coins and rewards.
void BuildSound() {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sound = go->AddComponent<game::SoundManager>();
    auto* general = GameObject::Create("GeneralSource", go->transform())->AddComponent<AudioSource>();
    sound->GeneralSource = Ref<AudioSource>(general);
    sound->popUp = AudioClip::Load("popup");
    sound->tapToContinue = AudioClip::Load("tap_continue");
    sound->cashClip = AudioClip::Load("cash");
    sound->rewardConfirmed = AudioClip::Load("reward");
    sound->spinWheelClip = AudioClip::Load("spin_wheel");
    sound->achivementClip = AudioClip::Load("star");
    sound->star = AudioClip::Load("star");
    sound->whoosh = AudioClip::Load("whoosh");
}

// The controller's own object carries its two sources: 0 the menu music, 1 the map music (and the
// click, layered over it).
game::MainMenuController* BuildController() {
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

    DataNode links = RunSettings().root()["links"];
    menu->rateUsLink = links["store"].OptionalString("");
    menu->policyLink = links["privacy"].OptionalString("");
    menu->moreGamesLink = links["developer"].OptionalString("");
    const char* social[] = {"network", "photos", "videos"};
    for (size_t i = 0; i < 3; ++i) menu->socialLinks[i] = links["social"][social[i]].OptionalString("");
    for (size_t i = 0; i < links["cards"].size(); ++i) menu->cardLinks.push_back(links["cards"][i]["link"].OptionalString(""));
    for (size_t i = 0; i < links["games"].size(); ++i) menu->promotionLinks.push_back(links["games"][i]["link"].OptionalString(""));
    return menu;
}

}  // namespace

void BuildMainMenuScene() {
    BuildAdvertObjects();  // the run's advert gateway, if this is the first scene

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Hex(0x7a45e8);
    // Every handler plays the menu's click itself, as its command says.
    Button::onAnyClick = nullptr;

    BuildSound();
    menu::Context ctx;
    ctx.menu = BuildController();
    ctx.canvas = Canvas::Create("Canvas")->transform();
    ctx.settings = RunSettings().root();

    // Back to front: the menu, the map, the panels, the shop, the splash and the loading screen.
    menu::BuildMainPanel(ctx);
    menu::BuildMapPanel(ctx);
    menu::BuildSettingsPanel(ctx);
    menu::BuildExitPanel(ctx);
    menu::BuildFeaturePanels(ctx);
    BuildShopPanels(ShopContext{ctx.menu, ctx.canvas});
    menu::BuildSplash(ctx);
    menu::BuildLoadingScreen(ctx);

    auto* back = ctx.menu->GetComponent<menu::MenuBackKey>();
    back->popups = ctx.popups;
    back->loadingImage = ctx.loading->LoadingImage;
}

}  // namespace scenes
