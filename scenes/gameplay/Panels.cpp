// The panels of the fruit-slicing scene: pause, fail, complete, rate, skip and hearts, the lucky
// spin, the balloon bonus and the second chance, and the coin burst after a good blade. Buttons
// are named after the command they send, so a path such as Canvas/GameCompletePanel/Card/next
// reads like what it does.
#include <functional>
#include <string>

#include "core/AdsManager.h"
#include "core/CoinSound.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/kit/CentredRow.h"
#include "scenes/kit/CoinBurst.h"
#include "scenes/gameplay/GameplayParts.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/Kit.h"
#include "menu/FortuneWheel.h"
#include "scenes/menu/FortuneWheelParts.h"
#include "scenes/menu/MegaLook.h"
#include "slicing/AnimatorSpeedController.h"
#include "slicing/GameManager.h"
#include "slicing/raysRotation.h"

namespace scenes::gameplay {

using namespace engine;
using kit::Place;

namespace {

using GmRef = Ref<game::GameManager>;

// The gift balloon of the complete panel (a 600 x 860 card), from the card's middle: right of the
// stars, above the card's top edge (430) by more than half its pulsing size.
constexpr Vector2 kBalloon{265, 500};

Transform* T(GameObject* go) { return go->transform(); }

// A modal panel that pops in over a fading backdrop each time it is shown; hidden at start.
GameObject* MakePanel(Context& ctx, const std::string& name, const std::string& title, Vector2 card,
                      const std::string& header) {
    return kit::PopUpPanel(ctx.canvas, name, title, card, header, {.modal = true});
}

// A decoration that never stands still: `motion` loops at a speed that wanders (a pattern drawn
// when it starts, livelier on later levels).
void Lively(GameObject* go, const std::string& motion, float amount) {
    auto* anim = go->AddComponent<Animator>();
    AnimatorState state;
    state.name = motion;
    state.motion = motion;
    state.loop = true;
    state.amount = amount;
    state.speedParameter = "Speed";
    anim->AddState(state);
    anim->defaultState = motion;
    auto* speed = go->AddComponent<game::AnimatorSpeedController>();
    speed->speedRange = 1;
    speed->thisAnimator = Ref<Animator>(anim);
}

// The listener of a video offer: the request writes the offer's reward code, then the gateway is
// asked for a video; the payout comes through the reward routes when the video pays.
std::function<void()> Video(Context& ctx, void (game::GameManager::*request)()) {
    return [gm = GmRef(ctx.gm), request] {
        if (!gm) return;
        if (gm->ClickClip && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(gm->ClickClip);
        ((*gm).*request)();
        if (game::AdsManager::instance) game::AdsManager::instance->ShowRewardedAd();
    };
}

// The listener of a button that sends `command` to the level controller.
std::function<void()> Send(Context& ctx, std::string command) {
    return kit::Sends(ctx.gm, &game::GameManager::BtnAction, std::move(command));
}

Text* Line(Transform* parent, const std::string& name, const std::string& text, Place place, float size = 38) {
    return kit::InkLines(parent, name, text, place, size);
}

// A pill with a video mark on its left: the look of every rewarded-video offer. An `endIcon` (the
// prize, e.g. "diamond") sits at the right end; the label keeps to the room between the two, where
// best fit shrinks it rather than letting it run under either icon.
Button* VideoButton(Transform* parent, const std::string& name, const std::string& label, const std::string& colour, Place place,
                    std::function<void()> onClick = {}, const std::string& endIcon = {}) {
    Button* b = kit::VideoButton(parent, name, label, colour, place, std::move(onClick));
    const float h = place.size.y, w = place.size.x, icon = h * 0.62f;  // the kit's video mark
    float left = h * 0.5f + icon * 0.5f + h * 0.04f, right = w - h * 0.2f;
    if (!endIcon.empty()) {
        const float prize = h * 0.58f;
        kit::Icon(T(b->gameObject()), "EndIcon", endIcon, {{1, 0.5f}, {-h * 0.48f, h * 0.04f}, {prize, prize}});
        right = w - h * 0.48f - prize * 0.5f - h * 0.04f;
    }
    if (auto* lbl = static_cast<RectTransform*>(T(b->gameObject())->Find("Label"))) {
        lbl->anchoredPosition.x = (left + right - w) * 0.5f;
        lbl->sizeDelta.x = right - left;
    }
    return b;
}

void PausePanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "GamePausePanel", "Paused", {560, 620}, "#3da5ff");
    Transform* card = kit::CardOf(panel);
    kit::PillButton(card, "resume", "Resume", "green", {{0.5f, 0.5f}, {0, 90}, {400, 124}}, Send(ctx, "resume"));
    kit::PillButton(card, "restart", "Restart", "orange", {{0.5f, 0.5f}, {0, -50}, {400, 124}}, Send(ctx, "restart"));
    kit::PillButton(card, "home", "Home", "blue", {{0.5f, 0.5f}, {0, -190}, {400, 124}}, Send(ctx, "home"));
    ctx.gm->GamePausePanel = Ref<GameObject>(panel);
}

void FailPanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "GameFailPanel", "Level Failed", {600, 750}, "#ff4d5e");
    panel->GetComponent<kit::ShowEffect>()->sound = false;  // the loss has its own clips
    Transform* card = kit::CardOf(panel);
    // A fruit that got away: the two halves of a watermelon, a little apart and tilted.
    GameObject* pic = kit::Node(card, "Picture", {{0.5f, 0.5f}, {0, 120}, {300, 200}});
    Image* left = kit::Picture(T(pic), "Left", Sprite("fruits/watermelon_half_left"), {{0.5f, 0.5f}, {-50, 0}, {200, 200}});
    Image* right = kit::Picture(T(pic), "Right", Sprite("fruits/watermelon_half_right"), {{0.5f, 0.5f}, {50, 0}, {200, 200}});
    left->transform()->localEulerAngles.z = 12;
    right->transform()->localEulerAngles.z = -12;
    Tween::LocalRotate(left->transform(), 18.f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Tween::LocalRotate(right->transform(), -18.f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Line(card, "Message", "So close! Try again?", {{0.5f, 0.5f}, {0, -20}, {520, 60}}, 42);
    kit::PillButton(card, "restart", "Try Again", "green", {{0.5f, 0.5f}, {0, -130}, {420, 130}}, Send(ctx, "restart"));
    kit::RoundButton(card, "home", "home", "blue", {{0.5f, 0.5f}, {-90, -270}, {110, 110}}, Send(ctx, "home"));
    kit::RoundButton(card, "shop", "shop", "purple", {{0.5f, 0.5f}, {90, -270}, {110, 110}}, Send(ctx, "shop"));
    ctx.gm->GameFailPanel = Ref<GameObject>(panel);
}

// The win: spinning rays behind the card, three stars, the 200 coins earned and the totals, the
// next level, and the video offers (shown by a later part of the results).
void CompletePanel(Context& ctx) {
    game::GameManager& gm = *ctx.gm;
    GameObject* panel = MakePanel(ctx, "GameCompletePanel", "Level Complete!", {600, 860}, "#4cd964");
    panel->GetComponent<kit::ShowEffect>()->sound = false;  // the win has its own clips
    Transform* card = kit::CardOf(panel);
    Image* rays = kit::Picture(T(panel), "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 400}, {760, 760}});
    rays->transform()->SetSiblingIndex(0);
    rays->raycastTarget = false;
    rays->gameObject()->AddComponent<game::raysRotation>();
    // The rays burst out with the card rather than standing at full size around a card still small.
    auto* burst = rays->gameObject()->AddComponent<kit::ShowEffect>();
    burst->sound = false;

    GameObject* stars = kit::Node(card, "starsOnComplete", {{0.5f, 1}, {0, 40}, {420, 150}});
    const float xs[] = {-130, 0, 130}, ys[] = {-20, 10, -20}, sizes[] = {120, 150, 120};
    for (int i = 0; i < 3; ++i) {
        Image* star = kit::Icon(T(stars), "Star" + std::to_string(i), "star", {{0.5f, 0.5f}, {xs[i], ys[i]}, {sizes[i], sizes[i]}});
        Lively(star->gameObject(), "pulse", 0.35f);
        auto* pop = star->gameObject()->AddComponent<kit::ShowEffect>();
        pop->seconds = 0.45f + 0.15f * static_cast<float>(i);
        pop->sound = false;
    }
    gm.starsOnComplete = Ref<GameObject>(stars);

    gm.coins = Ref<Text>(kit::Counter(card, "coins", "coin", {{0.5f, 1}, {-140, -180}, {230, 62}}));
    gm.diamond = Ref<Text>(kit::Counter(card, "diamond", "diamond", {{0.5f, 1}, {140, -180}, {230, 62}}));

    GameObject* reward = kit::Node(card, "Reward", {{0.5f, 0.5f}, {0, 130}, {520, 150}});
    Line(T(reward), "Caption", "YOU EARNED", {{0.5f, 1}, {0, -18}, {400, 40}}, 32);
    kit::Icon(T(reward), "CoinIcon", "coin_pile", {{0.5f, 0.5f}, {-110, -20}, {100, 100}});
    gm.RewardEarnedCoins = Ref<Text>(kit::Label(T(reward), "RewardEarnedCoins", "200", {{0.5f, 0.5f}, {40, -20}, {200, 90}},
                                                {.size = 84, .color = kit::palette::gold}));
    GameObject* total = kit::Node(card, "Total", {{0.5f, 0.5f}, {0, 30}, {520, 50}});
    Line(T(total), "Caption", "Total", {{0.5f, 0.5f}, {-80, 0}, {140, 46}}, 34);
    kit::Icon(T(total), "CoinIcon", "coin", {{0.5f, 0.5f}, {20, 0}, {44, 44}});
    // The number keeps clear of its coin however long the purse grows (it shrinks to fit).
    gm.RewardTotalCoins = Ref<Text>(kit::Label(T(total), "RewardTotalCoins", "0", {{0.5f, 0.5f}, {122, 0}, {144, 50}},
                                               kit::Ink(40)));

    // The video offers, shown with the panel; each goes once its video has paid, and the one left
    // moves to the middle.
    GameObject* offers = kit::Node(card, "Offers", {{0.5f, 0.5f}, {0, -65}, {520, 96}});
    offers->AddComponent<kit::CentredRow>()->spacing = 20;
    Button* x2 = VideoButton(T(offers), "Reward2XBtn", "x2 Coins", "orange", {{0.5f, 0.5f}, {-135, 0}, {250, 96}},
                             Video(ctx, &game::GameManager::watchVideo2x));
    Button* gems = VideoButton(T(offers), "Reward2XDiamond", "+20", "purple", {{0.5f, 0.5f}, {135, 0}, {250, 96}},
                               Video(ctx, &game::GameManager::WatchDiamond), "diamond");
    gm.Reward2XBtn = Ref<GameObject>(x2->gameObject());
    gm.Reward2XDiamond = Ref<GameObject>(gems->gameObject());

    kit::PillButton(card, "next", "Next", "green", {{0.5f, 0.5f}, {0, -185}, {420, 130}}, Send(ctx, "next"));
    kit::RoundButton(card, "home", "home", "blue", {{0.5f, 0}, {-150, 104}, {104, 104}}, Send(ctx, "home"));
    kit::RoundButton(card, "restart", "restart", "orange", {{0.5f, 0}, {0, 104}, {104, 104}}, Send(ctx, "restart"));
    kit::RoundButton(card, "shop1", "shop", "purple", {{0.5f, 0}, {150, 104}, {104, 104}}, Send(ctx, "shop1"));

    // The balloon that opens the balloon bonus floats over the card's top right corner, beside the
    // stars: placed from the card's middle, so every screen shape keeps it there, and at the low
    // end of its bob (and the top of its pulse) it still clears the card's edge.
    Button* balloon = kit::RoundButton(T(panel), "balloonbtn", "gift", "red", {{0.5f, 0.5f}, {kBalloon.x, kBalloon.y}, {120, 120}},
                                       [gm = GmRef(ctx.gm)] {
                                           if (gm) gm->RewardPannel();
                                       });
    Tween::LocalMoveY(balloon->transform(), kBalloon.y + 25, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Lively(balloon->gameObject(), "pulse", 0.6f);
    gm.balloonbtn = Ref<GameObject>(balloon->gameObject());

    gm.GameCompletePanel = Ref<GameObject>(panel);
}

// The balloon bonus: three picks of a few coins each, and three more for a video.
void BalloonPanel(Context& ctx) {
    game::GameManager& gm = *ctx.gm;
    GameObject* panel = MakePanel(ctx, "rewardPannel", "Pop a Balloon!", {600, 620}, "#ff4d5e");
    Transform* card = kit::CardOf(panel);
    Line(card, "Message", "Pick a balloon for bonus coins", {{0.5f, 1}, {0, -160}, {520, 60}}, 36);
    const char* colours[] = {"red", "blue", "green"};
    for (int i = 0; i < 3; ++i) {
        float x = -170.f + 170.f * static_cast<float>(i);
        Button* pick = kit::RoundButton(card, "rwdbtn" + std::to_string(i), "gift", colours[i], {{0.5f, 0.5f}, {x, 10}, {140, 140}},
                                        [gm = GmRef(ctx.gm), i] {
                                            if (gm) gm->Rewardclick(i);
                                        });
        Tween::LocalMoveY(pick->transform(), 24.f, 0.9f + 0.15f * static_cast<float>(i)).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
        Image* coin = kit::Icon(card, "coinImg" + std::to_string(i), "coin", {{0.5f, 0.5f}, {x, 10}, {110, 110}});
        Text* amount = kit::Label(T(coin->gameObject()), "rewardtxt", "", {{0.5f, 0}, {0, -30}, {140, 50}}, {.size = 40});
        coin->gameObject()->SetActive(false);
        gm.rwdbtn.emplace_back(pick->gameObject());
        gm.coinImg.emplace_back(coin->gameObject());
        gm.rewardtxt.emplace_back(amount);
    }
    Image* flying = kit::Icon(T(panel), "coinimg", "coin", {{0.5f, 0.5f}, {0, 0}, {80, 80}});
    flying->gameObject()->SetActive(false);
    gm.coinimg = Ref<GameObject>(flying->gameObject());
    gm.moveToword = Ref<GameObject>(kit::Node(T(panel), "moveToword", {{1, 1}, {-200, -40}, {40, 40}}));
    // After the third pick: "No Thanks" closes the panel, and beside it a video opens three more.
    Button* done = kit::PillButton(card, "Nothanks", "No Thanks", "grey", {{0.5f, 0}, {-130, 90}, {240, 100}},
                                   [gm = GmRef(ctx.gm)] {
                                       if (gm) gm->NoThanks();
                                   });
    VideoButton(T(done->gameObject()), "watchVideoBallon", "3 More", "green", {{0.5f, 0.5f}, {270, 0}, {260, 100}},
                Video(ctx, &game::GameManager::watchVideoBallon));
    done->gameObject()->SetActive(false);
    gm.balloonclip = AudioClip::Load("balloon_blast");
    gm.Nothanks = Ref<GameObject>(done->gameObject());
    gm.rewardPannel = Ref<GameObject>(panel);
}

void RatePanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "RateUsPanel", "Rate Us", {600, 650}, "#ffc93c");
    Transform* card = kit::CardOf(panel);
    for (int i = 0; i < 5; ++i)
        kit::Icon(card, "Star" + std::to_string(i), "star", {{0.5f, 0.5f}, {-200.f + 100.f * static_cast<float>(i), 150}, {92, 92}});
    Line(card, "Message", "Enjoying the juice? Give us five stars!", {{0.5f, 0.5f}, {0, 30}, {520, 110}}, 38);
    kit::PillButton(card, "rateNow", "Rate Now", "green", {{0.5f, 0.5f}, {0, -100}, {400, 124}}, Send(ctx, "rateNow"));
    kit::PillButton(card, "later", "Later", "grey", {{0.5f, 0.5f}, {0, -230}, {300, 100}}, Send(ctx, "later"));
    ctx.gm->RateUsPanel = Ref<GameObject>(panel);
    // Asked after the third level, and every ten levels after that until the player rates.
    ctx.gm->rateUsFirst = 3;
    ctx.gm->rateUsEvery = 10;
}

void SkipPanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "skipLvlPanel", "Skip Level?", {600, 650}, "#9b5de5");
    Transform* card = kit::CardOf(panel);
    kit::Icon(card, "Icon", "next", {{0.5f, 0.5f}, {0, 150}, {130, 130}})->color = kit::palette::purple;
    Line(card, "Message", "This one is tricky! Skip it with a short video.", {{0.5f, 0.5f}, {0, 30}, {520, 110}}, 38);
    VideoButton(card, "WatchVideoToSkip", "Skip", "purple", {{0.5f, 0.5f}, {0, -100}, {400, 124}},
                Video(ctx, &game::GameManager::WatchVideoToSkip));
    kit::PillButton(card, "skip_back", "No Thanks", "grey", {{0.5f, 0.5f}, {0, -230}, {300, 100}}, Send(ctx, "skip_back"));
    ctx.gm->skipLvlPanel = Ref<GameObject>(panel);
}

void HeartPanel(Context& ctx) {
    // The heart pulses to 1.12 of its size: even then it stays under the header strip.
    GameObject* panel = MakePanel(ctx, "heart_panel", "Out of Hearts", {600, 730}, "#ff4d5e");
    Transform* card = kit::CardOf(panel);
    Image* heart = kit::Icon(card, "Icon", "heart_empty", {{0.5f, 0.5f}, {0, 120}, {140, 140}});
    Tween::Scale(heart->transform(), 1.12f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Line(card, "Message", "Refill your hearts to keep playing the map.", {{0.5f, 0.5f}, {0, -10}, {520, 100}}, 38);
    VideoButton(card, "WatchVideoHearts", "Refill", "red", {{0.5f, 0.5f}, {0, -135}, {400, 124}},
                Video(ctx, &game::GameManager::WatchVideoHearts));
    kit::PillButton(card, "home", "Later", "grey", {{0.5f, 0.5f}, {0, -265}, {300, 100}}, Send(ctx, "home"));
    ctx.gm->heart_panel = Ref<GameObject>(panel);
}

// The lucky spin after every fifth level: the fortune wheel, which turns mega after its first
// spin; the mega wheel spins once more for a video, or "No Thanks" gives the stars back.
void SpinPanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "spiningWheelPanel", "Lucky Spin!", {620, 1000}, "#9b5de5");
    Transform* card = kit::CardOf(panel);
    game::FortuneWheel* wheel = menu::BuildFortuneWheel(panel, card, {0, 50}, 440, ctx.content);
    Ref<game::FortuneWheel> w(wheel);
    wheel->title = Ref<GameObject>(card->Find("Title")->gameObject());
    auto click = [gm = GmRef(ctx.gm)] {
        if (gm && gm->ClickClip && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(gm->ClickClip);
    };
    // The buttons keep above the card's bottom groove and below the mega frame (the wheel's widest
    // look); the spin and the mega spin share one place.
    Button* spin = kit::PillButton(card, "spinBtn", "Spin", "green", {{0.5f, 0}, {0, 220}, {380, 116}}, [w, click] {
        click();
        if (w) w->StartSpin();
    });
    Button* again = VideoButton(card, "spinAgainBtn", "Mega Spin", "orange", {{0.5f, 0}, {0, 220}, {380, 116}}, [w, click] {
        click();
        if (!w) return;
        w->watchVideoChance();
        if (game::AdsManager::instance) game::AdsManager::instance->ShowRewardedAd();
    });
    again->gameObject()->SetActive(false);
    Button* no = kit::PillButton(card, "noThanks", "No Thanks", "grey", {{0.5f, 0}, {0, 112}, {300, 84}}, [w, click] {
        click();
        if (w) w->NoThanks();
    });
    wheel->spinBtn = Ref<GameObject>(spin->gameObject());
    wheel->spinAgainBtn = Ref<GameObject>(again->gameObject());
    wheel->noThanksBtn = Ref<GameObject>(no->gameObject());
    wheel->megaSpinClip = AudioClip::Load("cheer_good");

    // The mega look: the golden frame behind the wheel and a ribbon where the title was.
    Image* ribbon = kit::Picture(card, "MegaRibbon", Sprite("ui/ribbon"), {{0.5f, 1}, {0, -62}, {520, 138}});
    kit::Label(ribbon->transform(), "Caption", "MEGA WHEEL", {{0.5f, 0.5f}, {0, 12}, {400, 70}}, {.size = 58, .color = kit::palette::gold});
    ribbon->gameObject()->SetActive(false);
    // The mega frame reaches over the counters' row: it turns behind them, so the totals stay read.
    Transform* frame = card->Find("MegaFrame");
    frame->SetSiblingIndex(card->Find("coinTextBar")->GetSiblingIndex());
    auto* look = panel->AddComponent<menu::MegaLook>();
    look->animator = wheel->MegaSpinWheelAnim;
    look->shown = {Ref<GameObject>(card->Find("MegaFrame")->gameObject()), Ref<GameObject>(ribbon->gameObject())};
    ctx.gm->spiningWheelPanel = Ref<GameObject>(panel);
}

// The second chance at the first losing miss of a level, with the level held still.
void SecondChancePanel(Context& ctx) {
    GameObject* panel = MakePanel(ctx, "WatchVideoPanel", "Continue?", {600, 650}, "#3da5ff");
    Transform* card = kit::CardOf(panel);
    kit::Icon(card, "Icon", "video", {{0.5f, 0.5f}, {0, 150}, {140, 140}});
    Line(card, "Message", "Watch a short video for a second chance.", {{0.5f, 0.5f}, {0, 30}, {520, 110}}, 38);
    VideoButton(card, "watched", "Continue", "green", {{0.5f, 0.5f}, {0, -100}, {400, 124}},
                Video(ctx, &game::GameManager::watchVideoChance));
    kit::PillButton(card, "no", "No Thanks", "grey", {{0.5f, 0.5f}, {0, -230}, {300, 100}},
                    [gm = GmRef(ctx.gm)] {
                        if (gm) gm->WatchVideoPanelBtnAction("no");
                    });
    ctx.gm->WatchVideoPanel = Ref<GameObject>(panel);
}

// Coins bursting from the wheel and flying up to the coin counter after a good blade.
void CoinBurstObject(Context& ctx) {
    GameObject* go = kit::Fill(ctx.canvas, "CoinsAnimObject");
    auto* burst = go->AddComponent<kit::CoinBurst>();
    burst->from = {0, 135};      // the wheel, from the screen's centre
    burst->to = {230, 603};      // the coin counter in the top bar, on the reference screen
    // Wherever the screen's shape put it: the top bar's counter, or the map header's.
    for (const Ref<Text>& counter : {ctx.gm->TotalCoinsText, ctx.gm->TotalCoins2Text})
        if (counter) burst->toObjects.emplace_back(counter->transform()->parent());
    for (int i = 0; i < 6; ++i) {
        Image* coin = kit::Icon(T(go), "Coin" + std::to_string(i), "coin", {{0.5f, 0.5f}, {0, 0}, {64, 64}});
        burst->coinsFlying.emplace_back(static_cast<RectTransform*>(coin->transform()));
    }
    go->AddComponent<game::CoinSound>();
    go->SetActive(false);
    ctx.gm->CoinsAnimObject = Ref<GameObject>(go);
}

}  // namespace

void BuildPanels(Context& ctx) {
    CoinBurstObject(ctx);
    PausePanel(ctx);
    FailPanel(ctx);
    CompletePanel(ctx);
    BalloonPanel(ctx);
    SecondChancePanel(ctx);
    SkipPanel(ctx);
    HeartPanel(ctx);
    SpinPanel(ctx);
    RatePanel(ctx);
}

}  // namespace scenes::gameplay
