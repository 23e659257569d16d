// The main menu: the background, the top bar with the coin and diamond counters and the settings
// button, the title art, the three mode buttons with the map beside "Play", the gem bottle and the
// gem bank on the sides, and the dock of features along the bottom.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/WalletCounter.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using kit::Place;
using MenuRef = Ref<game::MainMenuController>;

namespace {

Transform* T(GameObject* go) { return go->transform(); }

// A tall phone's extra height is shared out between the menu's gaps, so no hole opens above the
// dock: the title band (the title, the gem bottle, the gem bank) comes down by a third of it and
// the mode buttons by two thirds. Each is placed by where it stands on the reference screen.
constexpr float kTitleBand = 2.f / 3, kModesBand = 1.f / 3;
/// `fromTop`: the centre on the reference screen, y counted down from its top; held at `band` of
/// the column's height, so it comes down by (1 - band) of any height added to the reference's.
Place Band(float anchorX, float band, Vector2 fromTop, Vector2 size) {
    return {{anchorX, band}, {fromTop.x, Canvas::kReferenceHeight * (1 - band) - fromTop.y}, size};
}

// A gentle endless sway or breath, so nothing on the menu is ever quite still.
void Breathe(Transform* t, float scale, float seconds) {
    Tween::Scale(t, scale, seconds).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
}
void Sway(Transform* t, float degrees, float seconds) {
    t->localEulerAngles.z = -degrees;
    Tween::LocalRotate(t, degrees, seconds).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
}

void TopBar(Context& ctx, Transform* root) {
    Transform* bar = kit::Picture(root, "TopBar", Sprite("ui/top_bar"), {{0.5f, 1}, {0, -75}, {720, 150}})->transform();
    Text* coins = kit::Counter(bar, "TotalCoins", "coin", {{0, 0.5f}, {150, 8}, {236, 72}});
    Text* diamonds = kit::Counter(bar, "TotalDiamonds", "diamond", {{0, 0.5f}, {412, 8}, {236, 72}});
    kit::FollowPurse(coins, kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(diamonds, kit::WalletCounter::Currency::Diamonds);
    ctx.menu->TotalCoins = Ref<Text>(coins);
    ctx.menu->TotalDiamonds = Ref<Text>(diamonds);
    kit::RoundButton(bar, "settings", "settings", "blue", {{1, 0.5f}, {-70, 8}, {100, 100}}, Send(ctx, "settings"));
}

void Title(Transform* root) {
    GameObject* title = kit::Node(root, "Title", Band(0.5f, kTitleBand, {0, 340}, {620, 420}));
    Image* emblem = kit::Picture(T(title), "Emblem", Sprite("menu/emblem"), {{0.5f, 1}, {0, -140}, {300, 272}});
    emblem->preserveAspect = true;
    Sway(emblem->transform(), 4, 2.2f);
    Image* ribbon = kit::Picture(T(title), "Ribbon", Sprite("ui/ribbon"), {{0.5f, 0}, {0, 100}, {600, 159}});
    kit::Label(ribbon->transform(), "Wordmark", "Pulpwheel", {{0.5f, 0.5f}, {0, 14}, {440, 92}},
               {.size = 84, .color = kit::palette::white});
    kit::Label(T(title), "Tagline", "Slice  ·  Sort  ·  Pour", {{0.5f, 0}, {0, 25}, {520, 48}},
               {.size = 36, .color = kit::palette::gold});
}

// A pill with a picture on its left (the mode's own mark).
Button* ModeButton(Context& ctx, Transform* parent, const std::string& name, const std::string& label,
                   const std::string& colour, const std::string& art, Place place, const std::string& command) {
    Button* b = kit::PillButton(parent, name, label, colour, place, Send(ctx, command));
    float h = place.size.y;
    Image* mark = kit::Picture(b->transform(), "Mark", Sprite(art), {{0, 0.5f}, {h * 0.58f, h * 0.06f}, {h * 0.8f, h * 0.8f}});
    mark->preserveAspect = true;
    if (auto* lbl = b->transform()->Find("Label")) {
        auto* rt = static_cast<RectTransform*>(lbl);
        rt->anchoredPosition.x += h * 0.36f;
        rt->sizeDelta.x -= h * 0.6f;
    }
    return b;
}

void ModeButtons(Context& ctx, Transform* root) {
    Transform* modes = kit::Node(root, "Modes", Band(0.5f, kModesBand, {0, 760}, {680, 300}))->transform();
    Button* play = ModeButton(ctx, modes, "play", "Play", "green", "fruits/watermelon", {{0.5f, 1}, {-78, -86}, {470, 164}}, "play");
    Breathe(play->transform(), 1.04f, 0.9f);
    Button* map = kit::RoundButton(modes, "Map_play", "map_pin", "orange", {{0.5f, 1}, {232, -80}, {150, 150}}, Send(ctx, "Map_play"));
    kit::Label(map->transform(), "Caption", "Map", {{0.5f, 0}, {0, -8}, {150, 44}}, {.size = 36});
    ModeButton(ctx, modes, "FruitSort_Play", "Ball Sort", "blue", "menu/mode_balls", {{0.5f, 1}, {-166, -290}, {320, 124}},
               "FruitSort_Play");
    ModeButton(ctx, modes, "ColorSort_Play", "Color Sort", "purple", "menu/mode_tubes", {{0.5f, 1}, {166, -290}, {320, 124}},
               "ColorSort_Play");
}

// A round feature button with its caption under it.
Button* Feature(Transform* parent, const std::string& name, const std::string& icon, const std::string& colour,
                const std::string& caption, Place place, std::function<void()> onClick) {
    Button* b = kit::RoundButton(parent, name, icon, colour, place, std::move(onClick));
    kit::Label(b->transform(), "Caption", caption, {{0.5f, 0}, {0, -14}, {place.size.x + 40, 38}}, {.size = 30});
    return b;
}

void Dock(Context& ctx, Transform* root) {
    Transform* dock = kit::Node(root, "Dock", {{0.5f, 0}, {0, 120}, {700, 170}})->transform();
    const Vector2 size{118, 118};
    auto at = [&](int i) { return Place{{0.5f, 0.5f}, {(static_cast<float>(i) - 1.5f) * 168, 14}, size}; };
    Feature(dock, "shop", "shop", "purple", "Shop", at(0), Send(ctx, "shop"));
    Feature(dock, "DailyRewardButton", "calendar", "orange", "Daily", at(1), [m = MenuRef(ctx.menu)] {
        if (m) m->DailyReward(true);
    });
    ctx.wheelButton = Feature(dock, "SpinWheelButton", "wheel", "blue", "Wheel", at(2), {});
    Feature(dock, "achievment_open", "trophy", "green", "Trophies", at(3), Send(ctx, "achievment_open"));
}

// The gem bottle: a video fills the claim panel (code 21); the gem bank beside the title.
void Sides(Context& ctx, Transform* root) {
    // High enough that its caption keeps clear of the title ribbon's tail below it.
    GameObject* bottle = kit::Node(root, "gemBottle", Band(0, kTitleBand, {92, 254}, {150, 190}));
    Image* art = bottle->AddComponent<Image>();
    art->sprite = Sprite("menu/gem_bottle");
    art->preserveAspect = true;
    Button* b = bottle->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(art);
    b->onClick.AddListener([m = MenuRef(ctx.menu)] {
        if (!m) return;
        m->BottleGem_Reward();
        ShowRewardedVideo();
    });
    kit::Icon(T(bottle), "VideoBadge", "video", {{1, 1}, {-18, -22}, {58, 58}});
    kit::Label(T(bottle), "Caption", "Free Gems", {{0.5f, 0}, {0, -6}, {170, 38}}, {.size = 30});
    Sway(T(bottle), 5, 1.4f);
    ctx.menu->gemBottle = Ref<GameObject>(bottle);

    ctx.bankButton = Feature(root, "GemBankButton", "diamond_pile", "blue", "Gem Bank", Band(1, kTitleBand, {-92, 290}, {118, 118}), {});
}

}  // namespace

void BuildMainPanel(Context& ctx) {
    Image* background = kit::Picture(ctx.canvas, "Background", Sprite("backgrounds/menu"), {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    static_cast<RectTransform*>(background->transform())->Stretch();
    ctx.background = background->gameObject();
    // A column of the reference width down the middle, full height: on a wide window the menu
    // stays together in the centre over a backdrop that reaches the edges.
    GameObject* panel = kit::Fill(ctx.canvas, "MainMenuPanel");
    auto* column = static_cast<RectTransform*>(panel->transform());
    column->anchorMin = {0.5f, 0};
    column->anchorMax = {0.5f, 1};
    column->sizeDelta = {720, 0};
    Transform* root = T(panel);
    TopBar(ctx, root);
    Title(root);
    Sides(ctx, root);
    ModeButtons(ctx, root);
    Dock(ctx, root);
    ctx.menu->MainMenuPanel = Ref<GameObject>(panel);
}

}  // namespace scenes::menu
