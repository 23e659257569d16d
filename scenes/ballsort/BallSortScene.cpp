// The ball-sort front menu. The main panel: the logo, the coin and diamond totals, Play, the two
// video offers, and a tab bar (home, shop, settings); round buttons for rating, the privacy
// policy, more games and leaving. Every other panel takes the main panel's place when it opens.
#include "scenes/ballsort/BallSortScene.h"

#include <functional>
#include <string>

#include "ballsort/BallSortBackKey.h"
#include "ballsort/levelChanger.h"
#include "menu/LoadingController.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Backdrop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortArt.h"
#include "scenes/ballsort/BallSortMenuParts.h"
#include "scenes/kit/ClickAfter.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/SceneServices.h"
#include "scenes/kit/SideFill.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/WalletCounter.h"
#include "scenes/menu/LoadingControls.h"

namespace scenes {

using namespace engine;
using kit::Place;

namespace ballsort {

namespace {

using MenuRef = Ref<game::levelChanger>;

Transform* T(GameObject* go) { return go->transform(); }

std::function<void()> Command(MenuContext& ctx, std::string command) {
    return kit::Sends(ctx.menu, &game::levelChanger::btnActions, std::move(command));
}

std::function<void()> Call(MenuContext& ctx, void (game::levelChanger::*fn)()) {
    return kit::Calls(ctx.menu, fn);
}

std::function<void()> Back(MenuContext& ctx, GameObject* panel) {
    return [m = MenuRef(ctx.menu), p = Ref<GameObject>(panel)] {
        if (m) m->backToMainMenu(p);
    };
}

// The main panel's round buttons open their panel the way the menu's own commands do.
std::function<void()> Open(MenuContext& ctx, GameObject* panel) {
    return [m = MenuRef(ctx.menu), p = Ref<GameObject>(panel)] {
        if (!m) return;
        if (p) p->SetActive(true);
        if (m->MainMenuPanel) m->MainMenuPanel->SetActive(false);
        if (game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(m->click);
    };
}

Text* InkLine(Transform* parent, const std::string& name, const std::string& text, Place place, float size) {
    return kit::InkLines(parent, name, text, place, size);
}

Button* VideoOffer(Transform* parent, const std::string& name, const std::string& label, const std::string& icon,
                   const std::string& colour, Place place, std::function<void()> onClick) {
    Button* b = kit::PillButton(parent, name, label, colour, place, std::move(onClick));
    kit::Icon(T(b->gameObject()), "VideoIcon", "video", {{0, 0.5f}, {place.size.y * 0.55f, 2}, {place.size.y * 0.6f, place.size.y * 0.6f}});
    kit::Icon(T(b->gameObject()), "Icon", icon, {{1, 0.5f}, {-place.size.y * 0.5f, 2}, {place.size.y * 0.62f, place.size.y * 0.62f}});
    return b;
}

// The totals keep to the menu's column over the tab bar, at its ends: a wide window would move the
// screen's corners far from everything else.
void Totals(MenuContext& ctx, Transform* parent) {
    Text* coins = kit::Counter(parent, "totScore", "coin", {{0.5f, 1}, {-210, -60}, {240, 68}});
    Text* gems = kit::Counter(parent, "totDiamond", "diamond", {{0.5f, 1}, {210, -60}, {240, 68}});
    kit::FollowPurse(coins, kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(gems, kit::WalletCounter::Currency::Diamonds);
    ctx.menu->totScore = Ref<Text>(coins);
    ctx.menu->totDiamond = Ref<Text>(gems);
}

// A tall phone's extra height is shared out between the front menu's gaps: the logo, title and
// subtitle come down by a third of it, and Play, the two offers and the row of round buttons go up
// by a sixth, so the tab bar keeps to the bottom and no hole opens between the title and Play.
constexpr float kTitleShare = 1.f / 3, kButtonsRise = 1.f / 6;
/// A piece over the tab bar whose centre stands `fromBottom` over the reference screen's bottom.
Place Over(float x, float fromBottom, Vector2 size) {
    return kit::ComesDown(1 - kButtonsRise, {x, Canvas::kReferenceHeight - fromBottom}, size);
}

GameObject* MainPanel(MenuContext& ctx) {
    game::levelChanger& m = *ctx.menu;
    GameObject* main = kit::Fill(ctx.canvas, "MainMenuPanel");
    Totals(ctx, T(main));

    GameObject* logo = kit::Node(T(main), "Logo", kit::ComesDown(kTitleShare, {0, 285}, {520, 360}));
    BuildLogo(T(logo), *ctx.content, 0.85f);
    Text* title = kit::Label(T(main), "Title", "Ball Sort", kit::ComesDown(kTitleShare, {0, 520}, {640, 120}), {.size = 112, .color = kit::palette::gold});
    Tween::Scale(title->transform(), 1.05f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    kit::Label(T(main), "Subtitle", "Sort the balls, four to a tube", kit::ComesDown(kTitleShare, {0, 600}, {640, 50}), {.size = 34});

    Button* play = kit::PillButton(T(main), "Play", "Play", "green", Over(0, 580, {420, 140}), Command(ctx, "Play"));
    kit::Icon(T(play->gameObject()), "PlayIcon", "play", {{0, 0.5f}, {80, 4}, {76, 76}});
    Tween::Scale(play->transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);

    // Wide enough that "+300" keeps clear of the video mark and the coin.
    VideoOffer(T(main), "WatchVideoDiamond", "+10", "diamond", "purple", Over(-160, 436, {300, 104}),
               kit::ClickAfter(ctx.menu, Call(ctx, &game::levelChanger::WatchVideoDiamond)));
    VideoOffer(T(main), "WatchVideoCions", "+300", "coin", "orange", Over(160, 436, {300, 104}),
               kit::ClickAfter(ctx.menu, Call(ctx, &game::levelChanger::WatchVideoCions)));
    m.MainMenuPanel = Ref<GameObject>(main);
    return main;
}

// Rating, the privacy policy, more games and leaving: a row of round buttons over the tab bar,
// each with its word under it (a tick or a plus alone does not say what it opens).
void CornerButtons(MenuContext& ctx, GameObject* main) {
    game::levelChanger& m = *ctx.menu;
    const float y = 318;
    const Vector2 size{88, 88};
    struct Corner {
        const char* name;
        const char* icon;
        const char* colour;
        const char* caption;
        float x;
        std::function<void()> action;
    };
    const Corner corners[] = {
        {"RateUs", "star", "orange", "Rate Us", -240, Open(ctx, m.RateUsPanel.get())},
        {"Policy", "check", "blue", "Privacy", -80, Open(ctx, m.PolicyPanel.get())},
        {"MoreGame", "plus", "green", "More Games", 80, Call(ctx, &game::levelChanger::MoreGame)},
        {"Exit", "close", "red", "Exit", 240, Command(ctx, "Exit")},
    };
    for (const Corner& c : corners) {
        Button* b = kit::RoundButton(T(main), c.name, c.icon, c.colour, Over(c.x, y, size), c.action);
        kit::Label(T(b->gameObject()), "Caption", c.caption, {{0.5f, 0}, {0, -10}, {156, 30}}, {.size = 24});
    }
}

// The tab bar along the bottom: home, shop, settings; the lit tab has a glow behind its icon.
void Tabs(MenuContext& ctx, GameObject* main) {
    game::levelChanger& m = *ctx.menu;
    // It stands clear of the bottom banner.
    Image* bar = kit::Picture(T(main), "TabBar", Sprite("ui/top_bar"), {{0.5f, 0}, {0, 180}, {720, 130}});
    bar->transform()->localEulerAngles.z = 180;  // the top bar's art, turned to face up
    GameObject* row = kit::Node(T(main), "Tabs", {{0.5f, 0}, {0, 180}, {720, 130}});
    struct Tab {
        const char* name;
        const char* icon;
        std::function<void()> action;
    };
    const Tab tabs[] = {
        // Home is the game's main menu, as it is for every mode.
        {"HomeTab", "home", [mm = MenuRef(ctx.menu)] {
             if (mm && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(mm->click);
             engine::SceneManager::LoadScene(0);
         }},
        {"ShopTab", "shop", Command(ctx, "Shop")},
        {"SettingTab", "settings", [mm = MenuRef(ctx.menu)] {
             if (mm) mm->SettingFunc(true);
         }},
    };
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1) * 220;
        Image* glow = kit::Picture(T(row), std::string(tabs[i].name) + "Glow", Sprite("ui/rays"), {{0.5f, 0.5f}, {x, 0}, {150, 150}});
        Tween::LocalRotate(glow->transform(), 360.f, 10.f).SetLoops(-1, Loop::Restart).SetRelative();
        glow->gameObject()->SetActive(i == 0);
        m.highligtedBtns.emplace_back(glow->gameObject());
        Button* b = kit::RoundButton(T(row), tabs[i].name, tabs[i].icon, i == 1 ? "purple" : "blue", {{0.5f, 0.5f}, {x, 0}, {100, 100}},
                                     tabs[i].action);
        m.buttons.emplace_back(b);
    }
}

void Settings(MenuContext& ctx) {
    game::levelChanger& m = *ctx.menu;
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "SettingPanel", "Settings", {560, 600}, "#3da5ff");
    Transform* card = kit::CardOf(panel);
    auto row = [&](const std::string& name, float y, const std::string& onIcon, const std::string& offIcon,
                   std::array<Ref<GameObject>, 2>& looks, void (game::levelChanger::*toggle)()) {
        InkLine(card, name + "Label", name, {{0.5f, 0.5f}, {-110, y}, {240, 60}}, 44);
        Button* b = kit::RoundButton(card, name + "Toggle", onIcon, "green", {{0.5f, 0.5f}, {140, y}, {112, 112}}, kit::ClickAfter(ctx.menu, Call(ctx, toggle)));
        // The two looks of the switch, on the same button: its icon on green, or crossed on grey.
        GameObject* off = kit::Node(T(b->gameObject()), "Off", {{0.5f, 0.5f}, {0, 0}, {112, 112}});
        kit::Picture(T(off), "Face", Sprite("ui/button_round_grey"), {{0.5f, 0.5f}, {0, 0}, {112, 112}});
        kit::Icon(T(off), "Icon", offIcon, {{0.5f, 0.5f}, {0, 4}, {64, 64}});
        GameObject* on = kit::Node(T(b->gameObject()), "On", {{0.5f, 0.5f}, {0, 0}, {1, 1}});
        looks = {Ref<GameObject>(off), Ref<GameObject>(on)};
    };
    row("Sound", 90, "sound_on", "sound_off", m.soundToggle, &game::levelChanger::ToggleSound);
    row("Music", -50, "music_on", "music_off", m.musicToggle, &game::levelChanger::ToggleMusic);
    kit::PillButton(card, "Close", "Done", "green", {{0.5f, 0}, {0, 90}, {300, 110}}, kit::ClickAfter(ctx.menu, [mm = MenuRef(ctx.menu)] {
        if (mm) mm->SettingFunc(false);
    }));
    m.SettingPanel = Ref<GameObject>(panel);
}

void Exit(MenuContext& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "ExitPanel", "Leaving?", {560, 520}, "#ff4d5e");
    Transform* card = kit::CardOf(panel);
    // Below the medium-rectangle advert that opening this panel brings at the top.
    static_cast<RectTransform*>(card)->anchoredPosition.y = -200;
    InkLine(card, "Message", "Your tubes will wait for you.", {{0.5f, 0.5f}, {0, 60}, {460, 110}}, 40);
    kit::PillButton(card, "Quit", "Quit", "red", {{0.5f, 0}, {-125, 90}, {220, 110}}, Command(ctx, "Quit"));
    kit::PillButton(card, "Stay", "Stay", "green", {{0.5f, 0}, {125, 90}, {220, 110}}, Back(ctx, panel));
    ctx.menu->ExitPanel = Ref<GameObject>(panel);
}

void RateUs(MenuContext& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "RateUsPanel", "Enjoying it?", {560, 600}, "#ff9f1c");
    Transform* card = kit::CardOf(panel);
    for (int i = 0; i < 5; ++i)
        kit::Icon(card, "Star" + std::to_string(i), "star", {{0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 92, 120}, {84, 84}});
    InkLine(card, "Message", "Tap Rate and give us five stars!", {{0.5f, 0.5f}, {0, 10}, {460, 100}}, 38);
    kit::PillButton(card, "Rate", "Rate", "orange", {{0.5f, 0}, {-125, 90}, {220, 110}}, Command(ctx, "RateUs"));
    kit::PillButton(card, "Later", "Later", "blue", {{0.5f, 0}, {125, 90}, {220, 110}}, Back(ctx, panel));
    ctx.menu->RateUsPanel = Ref<GameObject>(panel);
}

void Policy(MenuContext& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "PolicyPanel", "Privacy", {560, 600}, "#3da5ff");
    Transform* card = kit::CardOf(panel);
    InkLine(card, "Message", "We keep your progress on this device. Read how we treat your data in our policy.",
            {{0.5f, 0.5f}, {0, 60}, {480, 220}}, 34);
    kit::PillButton(card, "Read", "Read", "blue", {{0.5f, 0}, {-125, 90}, {220, 110}}, Command(ctx, "Policy"));
    kit::PillButton(card, "Back", "Back", "green", {{0.5f, 0}, {125, 90}, {220, 110}}, Back(ctx, panel));
    ctx.menu->PolicyPanel = Ref<GameObject>(panel);
}

// The splash's picture over the whole screen: as tall as the screen in the middle column, its
// quieter side picture beside it on a wide one.
Image* SplashPicture(Transform* parent) {
    Image* art = kit::Picture(parent, "Picture", Sprite("ballsort/splash"), {{0.5f, 0.5f}, {0, 0}, {720, 0}});
    auto* rt = static_cast<RectTransform*>(art->transform());
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    art->raycastTarget = false;
    kit::AddSideFill(art, Sprite("ballsort/splash_side"));
    return art;
}

void Splash(MenuContext& ctx) {
    GameObject* splash = kit::Fill(ctx.canvas, "splash");
    splash->AddComponent<Image>()->color = Color::clear();  // takes every tap: the menu waits under it
    SplashPicture(T(splash));
    GameObject* logo = kit::Node(T(splash), "Logo", {{0.5f, 0.5f}, {0, 120}, {600, 420}});
    BuildLogo(T(logo), *ctx.content, 1.2f);
    kit::Label(T(splash), "Title", "Ball Sort", {{0.5f, 0.5f}, {0, -190}, {660, 140}}, {.size = 128, .color = kit::palette::gold});
    Text* hint = kit::Label(T(splash), "Loading", "Getting the tubes ready...", {{0.5f, 0}, {0, 200}, {600, 50}}, {.size = 34});
    Tween::Fade(hint, 0.35f, 0.8f).SetLoops(-1, Loop::Yoyo);
    splash->SetActive(false);
    ctx.menu->splash = Ref<GameObject>(splash);
}

// The loading screen into the puzzle: it starts loading "FruitSort" the first time it is shown
// (Play), counts up, and offers the continue button.
void Loading(MenuContext& ctx) {
    GameObject* panel = kit::Fill(ctx.canvas, "LoadingPanel");
    auto* loading = panel->AddComponent<game::LoadingController>();
    loading->sceneOnStart = "FruitSort";
    GameObject* image = kit::Fill(T(panel), "LoadingImage");
    image->AddComponent<Image>()->color = Color::clear();  // takes the taps while it loads
    SplashPicture(T(image));
    GameObject* logo = kit::Node(T(image), "Logo", {{0.5f, 0.5f}, {0, 170}, {600, 420}});
    BuildLogo(T(logo), *ctx.content, 1.f);
    kit::Label(T(image), "Tip", "Tip: an empty tube takes any colour. Keep one free!", {{0.5f, 0}, {0, 215}, {620, 100}}, {.size = 32})->wrap = true;
    menu::LoadingControls(T(image), loading, -120);
    panel->SetActive(false);
    ctx.menu->LoadingPanel = Ref<GameObject>(panel);
}

}  // namespace

void BuildLogo(Transform* parent, const BallSortContent& content, float scale) {
    // Three tubes, the middle one taller; each holds a stack of one colour but its top ball.
    const int stacks[3][4] = {{0, 0, 0, 3}, {1, 1, 1, 1}, {2, 2, 2, 4}};
    const float xs[3] = {-150, 0, 150}, tilt[3] = {8, 0, -8}, lift[3] = {0, 30, 0};
    TubeStyle glass = content.styles.empty() ? TubeStyle{} : content.styles[0];
    for (int t = 0; t < 3; ++t) {
        GameObject* tube = kit::Node(parent, "Tube" + std::to_string(t), {{0.5f, 0.5f}, {xs[t] * scale, lift[t] * scale}, {110 * scale, 412 * scale}});
        tube->transform()->localEulerAngles.z = tilt[t];
        kit::Picture(T(tube), "Glass", TubeSprite(glass), {{0.5f, 0.5f}, {0, 0}, {110 * scale, 412 * scale}});
        for (int k = 0; k < 4; ++k) {
            int c = stacks[t][k] % static_cast<int>(content.colours.size());
            float y = (-150 + 90 * static_cast<float>(k)) * scale;
            Image* ball = kit::Picture(T(tube), "Ball" + std::to_string(k), BallSprite(content.colours[static_cast<size_t>(c)]),
                                       {{0.5f, 0.5f}, {0, y}, {88 * scale, 88 * scale}});
            if (t == 1 && k == 3) Tween::LocalMoveY(ball->transform(), y + 40 * scale, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
        }
    }
}

}  // namespace ballsort

void BuildBallSortScene(const Content& content) {
    BuildAdvertObjects(content);

    kit::MainCamera(Color::Hex(0x5a3cc0), -20);
    auto* back = GameObject::Create("Background")->AddComponent<Backdrop>();  // to every edge of any screen
    back->sprite = Sprite("ballsort/menu_bg");
    back->sideSprite = Sprite("ballsort/menu_bg_side");  // its glow once, in the middle
    back->staticBackground = true;

    Canvas* canvas = Canvas::Create("Canvas");

    using SM = game::SoundManager;
    game::SoundManager* sound =
        kit::SoundService({{&SM::GeneralSource, "GeneralSource"}, {&SM::BGSource, "BGSource", 0.5f}},
                         {{&SM::popUp, "popup"}, {&SM::cashClip, "cash"}, {&SM::rewardConfirmed, "reward"}});
    sound->BGSource->clip = AudioClip::Load("music_menu");
    sound->BGSource->loop = true;

    GameObject* controller = GameObject::Create("levelChanger");
    auto* menu = controller->AddComponent<game::levelChanger>();
    controller->AddComponent<game::BallSortBackKey>();
    menu->click = AudioClip::Load("click");
    DataNode links = content.settings().root()["links"];
    menu->policyLink = links["privacy"].OptionalLink();
    menu->storeLink = links["store"].OptionalLink();
    menu->developerLink = links["developer"].OptionalLink();

    ballsort::MenuContext ctx;
    ctx.menu = menu;
    ctx.canvas = canvas->transform();
    ctx.content = &content.Table<ballsort::BallSortContent>();
    ctx.run = &content;

    // The side panels first, so the main panel's buttons can name them; drawn over it all the same.
    GameObject* main = ballsort::MainPanel(ctx);
    ballsort::Settings(ctx);
    ballsort::Exit(ctx);
    ballsort::RateUs(ctx);
    ballsort::Policy(ctx);
    ballsort::CornerButtons(ctx, main);
    ballsort::Tabs(ctx, main);
    ballsort::BuildShopPanel(ctx);
    ballsort::Loading(ctx);
    ballsort::Splash(ctx);
}

}  // namespace scenes
