// The loading screen: over everything else, a full-screen picture with the turning emblem, the
// count, a caption while it counts and the continue button once it is done.
#include <iterator>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/LoadingController.h"
#include "menu/MainMenuController.h"
#include "scenes/menu/Covers.h"
#include "scenes/menu/LoadingControls.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;

void LoadingControls(Transform* picture, game::LoadingController* loading, float y) {
    Text* progress = kit::Label(picture, "ProgressText", "2%", {{0.5f, 0.5f}, {0, y}, {400, 130}},
                                {.size = 120, .color = kit::palette::gold});
    GameObject* caption = kit::Label(picture, "loadingTxt", "Loading...", {{0.5f, 0.5f}, {0, y - 110}, {500, 60}}, {.size = 46})
                              ->gameObject();
    Tween::Scale(caption->transform(), 1.08f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    // The button takes the caption's place once the count is done.
    Button* go = kit::PillButton(picture, "StartToContinueBtn", "Tap to Continue", "green", {{0.5f, 0.5f}, {0, y - 120}, {500, 140}},
                                 [l = Ref<game::LoadingController>(loading)] {
                                     if (l) l->LoadNext();
                                 });
    Tween::Scale(go->transform(), 1.06f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    loading->LoadingImage = Ref<GameObject>(picture->gameObject());
    loading->loadingTxt = Ref<GameObject>(caption);
    loading->ProgressText = Ref<Text>(progress);
    loading->StartToContinueBtn = Ref<Button>(go);
}

void BuildLoadingScreen(Context& ctx) {
    // The controller stays live the whole time the menu is up, so a play command always finds it;
    // only its picture comes and goes.
    GameObject* screen = kit::Fill(ctx.canvas, "LoadingScreen");
    auto* loading = screen->AddComponent<game::LoadingController>();
    loading->sceneOnStart.clear();  // the menu's screen waits for a play command

    GameObject* image = kit::Fill(screen->transform(), "LoadingImage");
    Image* bg = image->AddComponent<Image>();
    bg->sprite = Sprite("menu/splash", {{"TOP", "#2fb3ff"}, {"BOTTOM", "#7a45e8"}});
    Transform* root = image->transform();

    Image* emblem = kit::Picture(root, "Emblem", Sprite("menu/emblem"), {{0.5f, 0.5f}, {0, 230}, {400, 364}});
    emblem->preserveAspect = true;
    Tween::LocalRotate(emblem->transform(), -360.f, 6.f).SetLoops(-1, Loop::Restart).SetRelative();  // the wheel turns while it loads

    // A different hint each time the menu opens.
    static const char* const kTips[] = {
        "Tip: cut the basket first on map levels to free the fruit inside!",
        "Tip: a blade that cuts nothing ends the level, so wait for your moment.",
        "Tip: a charged super blade brings its own special power to the wheel.",
        "Tip: a lost map level costs a heart; a new one comes every 5 minutes.",
        "Tip: new blades, themes and juicers wait for you in the shop.",
    };
    const char* tip = kTips[Random::Range(0, static_cast<int>(std::size(kTips)))];
    Line(root, "Tip", tip, {{0.5f, 0}, {0, 150}, {600, 110}}, 32)->color = kit::palette::white;

    LoadingControls(root, loading, -60);

    // Over everything, and only ever left for the next scene: what it covers stays hidden.
    image->AddComponent<Covers>()->restore = false;
    image->SetActive(false);
    ctx.loading = loading;
    CoverWhileLoading(ctx);
}

void CoverWhileLoading(Context& ctx) {
    if (!ctx.loading || !ctx.loading->LoadingImage) return;
    auto* covers = ctx.loading->LoadingImage->GetComponent<Covers>();
    if (covers) covers->under = {ctx.menu->MapPanel, ctx.menu->MainMenuPanel, Ref<GameObject>(ctx.background)};  // the map first: it shows the backdrop as it goes
}

}  // namespace scenes::menu
