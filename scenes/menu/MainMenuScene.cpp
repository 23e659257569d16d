#include "scenes/menu/MainMenuScene.h"

#include <memory>

#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/DeferredParts.h"
#include "engine/services/Prefs.h"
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
    // The parts built after the first frame keep the context, so it is shared with them; the
    // objects it points to live as long as the scene, and the parts go with the scene.
    auto ctx = std::make_shared<menu::Context>();
    ctx->links = &content.Table<menu::MenuLinks>();
    ctx->content = &content;
    ctx->menu = BuildController(*ctx->links);
    ctx->canvas = Canvas::Create("Canvas")->transform();

    // What the first frame shows is built now: the menu, the splash and the loading screen (and
    // the shop when a level asked for it, the privacy notice on the first start). The hidden
    // screens are built after that frame, within a few frames, or at once when anything reaches
    // for them (a press, a click by path, a dump); each keeps its place in the drawing order.
    const bool toStore = game::MainMenuController::ToStore;
    const bool firstStart = Prefs::GetInt(game::keys::PrivacyAge, 0) == 0;

    // Back to front: the menu, the map, the panels, the shop, the splash and the loading screen.
    menu::BuildMainPanel(*ctx);
    DeferredParts::Defer("map", ctx->canvas, [ctx] { menu::BuildMapPanel(*ctx); }, [ctx] { menu::CoverWhileLoading(*ctx); });
    DeferredParts::Defer("settings", ctx->canvas, [ctx] {
        menu::BuildSettingsPanel(*ctx);
        menu::BuildExitPanel(*ctx);
    }, [ctx] { ctx->menu->ShowToggles(); });
    // The shop raises the notice that gems are short over itself, so it needs the feature panels.
    if (firstStart || toStore) {
        menu::BuildFeaturePanels(*ctx);
    } else {
        DeferredParts::Defer("feature panels", ctx->canvas, [ctx] { menu::BuildFeaturePanels(*ctx); }, [ctx] {
            // What the controller's Start does when the panel is there: opened once, the
            // achievements count what can be claimed.
            menu::Show(ctx->menu->achievmentPanel.get(), true);
            menu::Show(ctx->menu->achievmentPanel.get(), false);
        });
    }
    auto shop = [ctx, &content] { BuildShopPanels(ShopContext{ctx->menu, ctx->canvas, &content, &ctx->popups}); };
    if (toStore) shop();
    else DeferredParts::Defer("shop", ctx->canvas, shop);
    menu::BuildSplash(*ctx);
    menu::BuildLoadingScreen(*ctx);

    // The back key closes the pop-ups on top first; it learns them once every part is built.
    auto* back = ctx->menu->GetComponent<menu::MenuBackKey>();
    back->loadingImage = ctx->loading->LoadingImage;
    DeferredParts::Defer("back key", ctx->canvas, [ctx, b = Ref<menu::MenuBackKey>(back)] {
        if (b) b->popups = ctx->popups;
    });
}

}  // namespace scenes
