// The colour sort panels: pause, the little shop panel that leads to the menu's shop, and the win
// panel with its face, the coins won, the purse, the two video offers, next and restart.
#include <string>

#include "colorsort/checking.h"
#include "colorsort/ui.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/colorsort/ColorSortParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/ShowEffect.h"

namespace scenes::colorsort {

using namespace engine;
using kit::Place;

std::function<void()> Send(const Context& ctx, std::string command) {
    return kit::Sends(ctx.cm, &game::ColorManager::BtnAction, std::move(command));
}

namespace {

void Pause(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "pausePanel", "Paused", {560, 600}, "#3da5ff");
    Transform* card = kit::CardOf(panel);
    kit::PillButton(card, "resume", "Resume", "green", {{0.5f, 0.5f}, {0, 70}, {330, 120}}, Send(ctx, "resume"));
    kit::PillButton(card, "restart", "Restart", "orange", {{0.5f, 0.5f}, {0, -65}, {330, 120}}, Send(ctx, "restart"));
    kit::PillButton(card, "home", "Home", "blue", {{0.5f, 0.5f}, {0, -200}, {330, 120}}, Send(ctx, "home"));
    ctx.cm->pausePanel = Ref<GameObject>(panel);
}

void Shop(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "shopPanel", "Shop", {560, 560}, "#9b5de5");
    Transform* card = kit::CardOf(panel);
    kit::Icon(card, "ShopIcon", "shop", {{0.5f, 0.5f}, {0, 90}, {150, 150}});
    kit::Label(card, "ShopText", "New themes, blades and juicers!", {{0.5f, 0.5f}, {0, -20}, {480, 50}},
               kit::Ink(34));
    kit::PillButton(card, "shop", "Open Shop", "green", {{0.5f, 0.5f}, {0, -150}, {340, 120}}, Send(ctx, "shop"));
    kit::RoundButton(card, "shop_off", "close", "red", {{1, 1}, {-30, -30}, {96, 96}}, Send(ctx, "shop_off"));
    ctx.cm->shopPanel = Ref<GameObject>(panel);
}

// The scene's click for buttons that are not commands of the controller.
void Click(Button* b, game::ColorManager* cm) {
    b->onClick.AddListener([cm = Ref<game::ColorManager>(cm)] {
        if (cm && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(cm->click);
    });
}

// An offer: a pill with the video mark and what it pays.
Button* Offer(Transform* card, const std::string& name, const std::string& label, const std::string& colour,
              const std::string& icon, Place place) {
    Button* b = kit::PillButton(card, name, label, colour, place);
    Transform* text = b->transform()->Find("Label");
    if (auto* r = static_cast<RectTransform*>(text)) r->anchoredPosition.x += 26;
    kit::Icon(b->transform(), "Video", "video", {{0, 0.5f}, {46, 6}, {62, 62}});
    kit::Icon(b->transform(), "Pays", icon, {{1, 0.5f}, {-30, 40}, {58, 58}});
    return b;
}

void Win(Context& ctx, game::checking* checker) {
    game::ColorManager& cm = *ctx.cm;
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "completePanel", "Level Complete!", {600, 860}, "#4cd964");
    Transform* card = kit::CardOf(panel);

    // The purse over the dimmed one of the top bar, where the player's eye already knows it: on the
    // bar's right end in the middle column (not the screen's edge, which a wide window moves away).
    const float barRight = 360 - 130;
    cm.complete_Coins = Ref<Text>(kit::Counter(panel->transform(), "complete_Coins", "coin", {{0.5f, 1}, {barRight, -37}, {220, 60}}));
    cm.complete_diamonds =
        Ref<Text>(kit::Counter(panel->transform(), "complete_diamonds", "diamond", {{0.5f, 1}, {barRight, -105}, {220, 60}}));

    Image* rays = kit::Picture(card, "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 200}, {380, 380}});
    Tween::LocalRotate(rays->transform(), 360.f, 9).SetEase(Ease::Linear).SetLoops(-1, Loop::Restart);
    Image* face = kit::Picture(card, "emoji", Sprite("colorsort/emoji_grin"), {{0.5f, 0.5f}, {0, 200}, {170, 170}});
    face->preserveAspect = true;
    Tween::Scale(face->transform(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);

    kit::Icon(card, "WinCoinIcon", "coin_pile", {{0.5f, 0.5f}, {-110, 54}, {104, 104}});
    cm.win_Coin = Ref<Text>(kit::Label(card, "win_Coin", "200", {{0.5f, 0.5f}, {40, 54}, {220, 100}},
                                       {.size = 86, .color = kit::palette::gold}));
    GameObject* total = kit::Node(card, "Total", {{0.5f, 0.5f}, {0, -36}, {300, 50}});
    kit::Label(total->transform(), "TotalCaption", "Total", {{0, 0.5f}, {60, 0}, {120, 44}},
               kit::Ink(32));
    kit::Icon(total->transform(), "TotalCoin", "coin", {{0.5f, 0.5f}, {10, 0}, {44, 44}});
    cm.win_TotalCoin = Ref<Text>(kit::Label(total->transform(), "win_TotalCoin", "0", {{1, 0.5f}, {-44, 0}, {126, 44}},
                                            kit::Ink(34)));

    cm.coin2x_btn = Ref<Button>(Offer(card, "coin2x_btn", "x2", "purple", "coin", {{0.5f, 0.5f}, {-138, -146}, {256, 110}}));
    cm.diamond2x_btn = Ref<Button>(Offer(card, "diamond2x_btn", "+20", "blue", "diamond", {{0.5f, 0.5f}, {138, -146}, {256, 110}}));
    Click(cm.coin2x_btn.get(), &cm);  // the controller adds the video requests when it starts
    Click(cm.diamond2x_btn.get(), &cm);

    auto* flow = panel->AddComponent<game::ui>();
    Button* next = kit::PillButton(card, "next", "Next", "green", {{0.5f, 0.5f}, {0, -296}, {280, 116}});
    Click(next, &cm);
    next->onClick.AddListener([flow = Ref<game::ui>(flow)] {
        if (flow) flow->nextlevel();
    });
    Button* again = kit::RoundButton(card, "restartlevel", "restart", "orange", {{0.5f, 0.5f}, {-214, -296}, {104, 104}});
    Click(again, &cm);
    again->onClick.AddListener([flow = Ref<game::ui>(flow)] {
        if (flow) flow->restartlevel();
    });
    kit::RoundButton(card, "home", "home", "blue", {{0.5f, 0.5f}, {214, -296}, {104, 104}}, Send(ctx, "home"));

    cm.completePanel = Ref<GameObject>(panel);
    checker->winpanel = Ref<GameObject>(panel);
    checker->emoji = Ref<Image>(face);
    for (const char* f : {"grin", "stars", "wink", "cool"}) checker->allEmoji.emplace_back(std::string("colorsort/emoji_") + f);
}

}  // namespace

void BuildPanels(Context& ctx) {
    // The scene's one win checker, on the object the tubes look for by name.
    auto* checker = GameObject::Create("decider")->AddComponent<game::checking>();
    Pause(ctx);
    Shop(ctx);
    Win(ctx, checker);
}

}  // namespace scenes::colorsort
