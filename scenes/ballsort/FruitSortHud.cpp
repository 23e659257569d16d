// The heads-up display and panels of the ball-sort puzzle: the top bar (pause, level caption,
// coins), restart and shop, the balls-left counter, the add-tube button with its stock badge or
// video badge, the tutorial's words, the pause panel, and the win panel with its video offers.
#include <functional>
#include <string>

#include "ballsort/BallManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ballsort/FruitSortParts.h"
#include "scenes/kit/ClickAfter.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/PulseOnChange.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/WalletCounter.h"

namespace scenes::ballsort {

using namespace engine;
using kit::Place;

namespace {

Transform* T(GameObject* go) { return go->transform(); }

std::function<void()> Send(Context& ctx, std::string command) {
    return kit::Sends(ctx.bm, &game::BallManager::BtnAction, std::move(command));
}

// A control whose action plays nothing (add tube, the video offers) clicks like the board's
// other buttons, whether it adds a tube, asks for a video or is told no.
std::function<void()> Clicked(Context& ctx, void (game::BallManager::*fn)()) {
    return kit::ClickAfter(ctx.bm, kit::Calls(ctx.bm, fn));
}

Text* InkLine(Transform* parent, const std::string& name, const std::string& text, Place place, float size) {
    return kit::Label(parent, name, text, place, kit::Ink(size));
}

void TopBar(Context& ctx) {
    game::BallManager& bm = *ctx.bm;
    Image* bar = kit::Picture(ctx.canvas, "TopBar", Sprite("ui/top_bar"), {{0.5f, 1}, {0, -75}, {720, 150}});
    bar->raycastTarget = true;
    kit::RoundButton(T(bar->gameObject()), "pause", "pause", "blue", {{0, 0.5f}, {70, 8}, {100, 100}}, Send(ctx, "pause"));
    bm.levelTxt = Ref<Text>(kit::Label(T(bar->gameObject()), "levelTxt", "Level 01", {{0.5f, 0.5f}, {-30, 8}, {300, 80}}, {.size = 56}));
    Text* coins = kit::Counter(T(bar->gameObject()), "coinTxt", "coin", {{1, 0.5f}, {-130, 8}, {220, 64}});
    bm.coinTxt = Ref<Text>(coins);
    kit::FollowPurse(coins, kit::WalletCounter::Currency::Coins);

    // Under the bar: restart on the left, the tube shop on the right, the balls still to sort; the
    // two keep under the bar's ends, where a wide window would move the screen's corners away.
    kit::RoundButton(ctx.canvas, "restart", "restart", "orange", {{0.5f, 1}, {-290, -215}, {96, 96}}, Send(ctx, "restart"));
    kit::RoundButton(ctx.canvas, "shop_on", "shop", "purple", {{0.5f, 1}, {290, -215}, {96, 96}}, Send(ctx, "shop_on"));
    Image* left = kit::Picture(ctx.canvas, "fruitTxtBar", Sprite("ui/counter"), {{0.5f, 1}, {0, -215}, {250, 70}});
    // A pearl ball without a mark: the count is of every colour's balls, not of the red ones.
    const Sprite pearl("ballsort/ball", {{"BODY", "#dfe6f2"}, {"LIGHT", "#ffffff"}, {"DARK", "#8e9ab3"}, {"MARK", "M70,70Z"}});
    Image* ball = kit::Picture(T(left->gameObject()), "Icon", pearl, {{0, 0.5f}, {36, 0}, {76, 76}});
    ball->preserveAspect = true;
    Text* count = kit::Label(T(left->gameObject()), "fruitTxt", "0", {{0.5f, 0.5f}, {30, 0}, {150, 56}}, {.size = 40});
    bm.fruitTxt = Ref<Text>(count);
    kit::PulseWhenChanged(count);
}

// The add-tube button: a tube with a plus, the stock on a red badge, or a video badge at 0.
void AddTube(Context& ctx) {
    game::BallManager& bm = *ctx.bm;
    Button* add = kit::PillButton(ctx.canvas, "BranchVideo", "Add Tube", "green", {{0.5f, 0}, {0, 230}, {360, 120}},
                                  Clicked(ctx, &game::BallManager::BranchVideo));
    kit::Icon(T(add->gameObject()), "PlusIcon", "plus", {{0, 0.5f}, {62, 4}, {70, 70}});
    if (auto* lbl = T(add->gameObject())->Find("Label")) static_cast<RectTransform*>(lbl)->anchoredPosition.x += 30;

    Image* badge = kit::Picture(T(add->gameObject()), "extraTubeBadge", Sprite("ui/badge"), {{1, 1}, {-14, -10}, {70, 70}});
    bm.extraTube = Ref<Text>(kit::Label(T(badge->gameObject()), "extraTube", "3", {{0.5f, 0.5f}, {0, 2}, {60, 50}}, {.size = 38}));
    Image* ad = kit::Picture(T(add->gameObject()), "extraTubeAd", Sprite("ui/badge", {{"BADGE", "#3da5ff"}}), {{1, 1}, {-14, -10}, {70, 70}});
    kit::Icon(T(ad->gameObject()), "VideoIcon", "video", {{0.5f, 0.5f}, {0, 2}, {44, 44}});
    bm.extraTubeAd = Ref<GameObject>(ad->gameObject());
    ad->gameObject()->SetActive(false);
}

// The tutorial's hints, over the two tubes of the first level: a hand and a line for the ball to
// lift (tut1), then a hand over the tube to drop it on (tut2) with its own line (tut2b). The hand
// points at the tube's mouth; the line stands over the hand and under the balls-left pill.
constexpr float kHandY = (layout::kTubeY + 1.61f + 0.9f) * 100.f;  // reference pixels over the middle
constexpr float kHintLineY = kHandY + 120;

GameObject* Hint(Context& ctx, const std::string& name, int tube, const std::string& words) {
    Vector2 at = layout::TubePosition(tube, layout::TubeSpacing()) * 100.f;  // world units to reference pixels from the middle
    GameObject* hint = kit::Node(ctx.canvas, name, {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    Image* hand = kit::Picture(T(hint), "Hand", Sprite("ui/icons/hand"), {{0.5f, 0.5f}, {at.x + 10, kHandY}, {96, 120}});
    hand->transform()->localEulerAngles.z = 180;  // the art points up; the hint points down at the tube
    Tween::LocalMoveY(hand->transform(), kHandY + 30, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    if (!words.empty()) kit::Label(T(hint), "Words", words, {{0.5f, 0.5f}, {0, kHintLineY}, {680, 60}}, {.size = 40});
    hint->SetActive(false);
    return hint;
}

void Tutorial(Context& ctx) {
    game::BallManager& bm = *ctx.bm;
    bm.tut1 = Ref<GameObject>(Hint(ctx, "tut1", 1, "Tap a tube to lift its top ball"));
    bm.tut2 = Ref<GameObject>(Hint(ctx, "tut2", 0, ""));
    Text* line = kit::Label(ctx.canvas, "tut2b", "Now drop it on the same colour", {{0.5f, 0.5f}, {0, kHintLineY}, {680, 60}}, {.size = 40});
    line->gameObject()->SetActive(false);
    bm.tut2b = Ref<GameObject>(line->gameObject());
}

}  // namespace

void BuildHud(Context& ctx) {
    TopBar(ctx);
    AddTube(ctx);
    Tutorial(ctx);
}

void BuildPanels(Context& ctx) {
    game::BallManager& bm = *ctx.bm;

    GameObject* pause = kit::PopUpPanel(ctx.canvas, "pausePanel", "Paused", {560, 580}, "#3da5ff");
    Transform* pcard = kit::CardOf(pause);
    // Low on the screen: the pause brings the medium-rectangle advert, which stands under the top
    // bar; the card keeps between it and the bottom banner.
    static_cast<RectTransform*>(pcard)->anchoredPosition.y = -230;
    kit::PillButton(pcard, "resume", "Resume", "green", {{0.5f, 0.5f}, {0, 70}, {400, 116}}, Send(ctx, "resume"));
    kit::PillButton(pcard, "restart", "Restart", "orange", {{0.5f, 0.5f}, {0, -60}, {400, 116}}, Send(ctx, "restart"));
    kit::PillButton(pcard, "home", "Home", "blue", {{0.5f, 0.5f}, {0, -190}, {400, 116}}, Send(ctx, "home"));
    bm.pausePanel = Ref<GameObject>(pause);

    GameObject* win = kit::PopUpPanel(ctx.canvas, "completePanel", "Level Complete!", {620, 900}, "#4cd964");
    Transform* card = kit::CardOf(win);
    Image* rays = kit::Picture(T(win), "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 380}, {760, 760}});
    rays->transform()->SetSiblingIndex(0);
    Tween::LocalRotate(rays->transform(), 360.f, 14.f).SetLoops(-1, Loop::Restart).SetRelative();

    bm.panel_coin = Ref<Text>(kit::Counter(card, "panel_coin", "coin", {{0.5f, 1}, {-140, -175}, {230, 62}}));
    bm.panel_diamond = Ref<Text>(kit::Counter(card, "panel_diamond", "diamond", {{0.5f, 1}, {140, -175}, {230, 62}}));
    kit::PulseWhenChanged(bm.panel_coin.get());
    kit::PulseWhenChanged(bm.panel_diamond.get());

    GameObject* reward = kit::Node(card, "Reward", {{0.5f, 0.5f}, {0, 120}, {520, 170}});
    InkLine(T(reward), "Caption", "YOU EARNED", {{0.5f, 1}, {0, -18}, {400, 40}}, 32);
    kit::Icon(T(reward), "CoinIcon", "coin_pile", {{0.5f, 0.5f}, {-110, -20}, {100, 100}});
    bm.complete_levelCoin = Ref<Text>(kit::Label(T(reward), "complete_levelCoin", "200", {{0.5f, 0.5f}, {40, -20}, {200, 90}},
                                                 {.size = 84, .color = kit::palette::gold}));
    GameObject* total = kit::Node(card, "Total", {{0.5f, 0.5f}, {0, 10}, {520, 50}});
    InkLine(T(total), "Caption", "Total", {{0.5f, 0.5f}, {-70, 0}, {130, 44}}, 34);
    kit::Icon(T(total), "CoinIcon", "coin", {{0.5f, 0.5f}, {20, 0}, {44, 44}});
    bm.complete_totalCoin = Ref<Text>(InkLine(T(total), "complete_totalCoin", "0", {{0.5f, 0.5f}, {118, 0}, {140, 44}}, 36));

    bm.coin2x_btn = Ref<Button>(kit::VideoButton(card, "coin2x_btn", "+200 Coins", "orange", {{0.5f, 0.5f}, {0, -89}, {440, 110}},
                                            Clicked(ctx, &game::BallManager::Coins2x)));
    bm.diamond2x_btn = Ref<Button>(kit::VideoButton(card, "diamond2x_btn", "+20 Gems", "purple", {{0.5f, 0.5f}, {0, -212}, {440, 110}},
                                               Clicked(ctx, &game::BallManager::Diamonds2x)));
    // "restart" after a win plays the next level: the saved level has already moved on.
    kit::PillButton(card, "next", "Next", "green", {{0.5f, 0}, {70, 112}, {300, 116}}, Send(ctx, "restart"));
    kit::RoundButton(card, "home", "home", "blue", {{0.5f, 0}, {-175, 112}, {110, 110}}, Send(ctx, "home"));
    bm.completePanel = Ref<GameObject>(win);

    // The win confetti rains from above the top of the screen.
    GameObject* rain = GameObject::Create("finalConfetti", ctx.world);
    rain->transform()->localPosition = {0, 6.8f, -8};
    const char* shapes[] = {"rect", "star", "circle", "curl", "rect", "star"};
    const char* colours[] = {"#ff3b5c", "#ffd23f", "#3da5ff", "#4cd964", "#9b5de5", "#ff9f1c"};
    for (int i = 0; i < 6; ++i) {
        auto* fx = GameObject::Create(std::string("Rain") + std::to_string(i), T(rain))->AddComponent<ParticleEffect>();
        fx->sprite = Sprite(std::string("ui/confetti_") + shapes[i], {{"COLOR", colours[i]}});
        fx->particleSize = {0.28f, 0.28f};
        fx->burstCount = 6;
        fx->emissionRate = 10;
        fx->duration = 2.5f;
        fx->shapeRadius = 3.6f;
        fx->speed = {0.5f, 1.5f};
        fx->direction = -90;
        fx->spread = 60;
        fx->gravity = {0, -2.5f};
        fx->lifetime = {3.5f, 4.5f};
        fx->spin = {-360, 360};
        fx->endScale = 0.8f;
        fx->endColor = Color::white().WithAlpha(0.6f);
        fx->sortingOrder = 40;
    }
    rain->SetActive(false);
    bm.finalConfetti = Ref<GameObject>(rain);
}

}  // namespace scenes::ballsort
