// The feature panels of the menu: achievements, daily reward, the fortune wheel, the gem bank
// (each in its own file), the gem bottle's claim panel with the diamonds flying to the counter,
// the notice that diamonds are short, and the rating and privacy prompts.
#include <string>

#include "core/CoinSound.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/CoinBurst.h"
#include "scenes/menu/HideAfter.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using kit::Place;
using MenuRef = Ref<game::MainMenuController>;

namespace {

// A big picture on turning rays: the hero of a feature card.
Image* Hero(Transform* card, const std::string& art, float y, float size) {
    Image* rays = kit::Picture(card, "Rays", Sprite("ui/rays"), {{0.5f, 1}, {0, y}, {size * 1.6f, size * 1.6f}});
    Tween::LocalRotate(rays->transform(), 360.f, 14.f).SetLoops(-1, Loop::Restart).SetRelative();
    Image* hero = kit::Picture(card, "Hero", Sprite(art), {{0.5f, 1}, {0, y}, {size, size}});
    hero->preserveAspect = true;
    return hero;
}

// Closes a pop-up with the menu's click.
std::function<void()> Close(Context& ctx, GameObject* panel) {
    return [m = MenuRef(ctx.menu), p = Ref<GameObject>(panel)] {
        if (m) m->ClickPlay();
        if (p) p->SetActive(false);
    };
}

// The bottle's claim: the panel a finished video opens, and the diamonds flying to the counter.
void Bottle(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "claimPanel", "Gem Bottle", {560, 680}, "#3da5ff", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    Hero(card, "menu/gem_bottle", -290, 230);
    Transform* amount = kit::Node(card, "Amount", {{0.5f, 0}, {0, 230}, {300, 80}})->transform();
    kit::Icon(amount, "Icon", "diamond", {{0.5f, 0.5f}, {-70, 0}, {76, 76}});
    kit::Label(amount, "Value", "100", {{0.5f, 0.5f}, {40, 0}, {160, 70}}, {.size = 62, .color = kit::palette::gold});
    Button* claim = kit::PillButton(card, "claimPanelBtn", "Claim", "green", {{0.5f, 0}, {0, 110}, {340, 124}});
    ctx.menu->claimPanel = Ref<GameObject>(panel);
    ctx.menu->claimPanelBtn = Ref<GameObject>(claim->gameObject());
    ctx.popups.emplace_back(panel);

    // From the bottle (wherever the phone's shape has put it) to the diamond counter, ringing the
    // cash clip. The counter hangs from the top of the screen, so the flight ends there.
    GameObject* anim = kit::Node(ctx.canvas, "bottleAnim", {{0.5f, 1}, {0, 0}, {0, 0}});
    anim->AddComponent<game::CoinSound>();
    anim->AddComponent<HideAfter>()->seconds = 1.6f;  // the last gem has landed by then
    auto* burst = anim->AddComponent<kit::CoinBurst>();
    if (ctx.menu->gemBottle) burst->fromObject = Ref<Transform>(ctx.menu->gemBottle->transform());
    burst->from = {-268, -254};  // where the bottle stands on the reference screen, should it be missing
    burst->to = {-32, -67};
    for (int i = 0; i < 8; ++i) {
        Image* gem = kit::Picture(anim->transform(), "Gem" + std::to_string(i), Sprite("ui/icons/diamond"), {{0.5f, 0.5f}, {0, 0}, {64, 64}});
        gem->preserveAspect = true;
        burst->coinsFlying.emplace_back(static_cast<RectTransform*>(gem->transform()));
    }
    anim->SetActive(false);
    ctx.menu->bottleAnim = Ref<GameObject>(anim);
}

void NotEnoughDiamonds(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "notEnoughDiamond", "Not Enough Gems", {560, 560}, "#ff4d5e", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    kit::Icon(card, "Icon", "diamond", {{0.5f, 1}, {0, -200}, {130, 130}});
    Line(card, "Message", "Win levels, watch videos or visit the gem bank to get more.", {{0.5f, 0}, {0, 206}, {480, 110}}, 32);
    kit::PillButton(card, "ok", "OK", "green", {{0.5f, 0}, {0, 92}, {280, 110}}, Close(ctx, panel));
    ctx.menu->notEnoughDiamond = Ref<GameObject>(panel);
    ctx.popups.emplace_back(panel);
}

}  // namespace

void BuildFeaturePanels(Context& ctx) {
    BuildAchievementsPanel(ctx);
    BuildDailyPanel(ctx);
    BuildWheelPanel(ctx);
    BuildBankPanel(ctx);
    Bottle(ctx);  // over the gem bank, whose claim it also shows
    LinkBankClaim(ctx);
    NotEnoughDiamonds(ctx);
    BuildPromptPanels(ctx);
}

}  // namespace scenes::menu
