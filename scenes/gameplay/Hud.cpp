// The heads-up display of the fruit-slicing scene: the level background and music, the top bar
// (pause, level number, coins, diamonds), the fruits left and the block-of-five progress, the
// map-mode header with its hearts, the super-charge dots, the praise words and the first-level hint.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Backdrop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/gameplay/BackgroundSprite.h"
#include "scenes/gameplay/GameplayParts.h"
#include "scenes/gameplay/LevelFruitIcon.h"
#include "scenes/kit/PulseOnChange.h"
#include "scenes/kit/WalletCounter.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/Kit.h"
#include "slicing/GameManager.h"
#include "slicing/HeliFanRotation.h"

namespace scenes::gameplay {

using namespace engine;
using kit::Place;

namespace {

constexpr std::array<const char*, 12> kDefaultThemes = {
    "backgrounds/forest", "backgrounds/snow",  "backgrounds/desert", "backgrounds/beach",
    "backgrounds/night_city", "backgrounds/candy", "backgrounds/ocean", "backgrounds/autumn",
    "backgrounds/space", "backgrounds/meadow", "backgrounds/lava", "backgrounds/sakura"};

game::GameManager& Gm(Context& ctx) { return *ctx.gm; }

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The themes the shop sells (by "SelectedBg") and the three map pictures, from themes.json; a
// broken or missing file falls back to the built-in list so a level always has a background.
struct Themes {
    std::vector<Sprite> bgs;
    Sprite forest, snow, desert;
};

Themes ReadThemes(const Context& ctx) {
    Themes out;
    const DataFile none = DataFile::FromText("{}", "scenes/data/themes.json");
    DataNode root = (ctx.themes ? *ctx.themes : none).root();
    DataNode themes = root["themes"];
    if (themes.isArray() && themes.size() > 0) {
        for (size_t i = 0; i < themes.size(); ++i) {
            std::string art = themes[i]["background"].String("");
            out.bgs.emplace_back(art.empty() ? std::string(kDefaultThemes[i % kDefaultThemes.size()]) : art);
        }
    } else {
        if (ctx.themes && ctx.themes->ok()) root["themes"].Report("expected a list of themes; using the built-in twelve");
        for (const char* art : kDefaultThemes) out.bgs.emplace_back(art);
    }
    DataNode map = root["map"];
    out.forest = Sprite(map["forest"].String("backgrounds/map_forest"));
    out.snow = Sprite(map["snow"].String("backgrounds/map_snow"));
    out.desert = Sprite(map["desert"].String("backgrounds/map_desert"));
    return out;
}

void Backgrounds(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    Themes themes = ReadThemes(ctx);
    gm.bgs = themes.bgs;
    gm.forest_bg = themes.forest;
    gm.snow_bg = themes.snow;
    gm.desert_bg = themes.desert;

    // The controller's BGimage is a canvas picture; the world sprite shows it behind the wheel.
    Image* bg = kit::Picture(ctx.canvas, "BGimage", gm.bgs.front(), {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    bg->SetEnabled(false);
    // It fills the whole view on every screen shape, and a shake never shows past its edges.
    GameObject* back = GameObject::Create("Background", ctx.world);
    back->transform()->localPosition = {0, 0, 50};
    auto* backdrop = back->AddComponent<Backdrop>();
    backdrop->sortingOrder = -100;
    backdrop->staticBackground = true;  // drawn once and blitted while the level shows it
    auto* mirror = back->AddComponent<BackgroundSprite>();
    mirror->source = Ref<Image>(bg);
    mirror->target = Ref<Backdrop>(backdrop);
    gm.BGimage = Ref<Image>(bg);
}

// A dark pill with a picture at its left end and a number: the kit's counter, but the picture may
// be any art (a fruit for the fruits left).
Text* PictureCounter(Transform* parent, const std::string& name, const Sprite& art, Place place, Image** icon = nullptr) {
    Image* pill = kit::Picture(parent, name + "Bar", Sprite("ui/counter"), place);
    Image* pic = kit::Picture(pill->transform(), "Icon", art,
                              {{0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y * 1.1f, place.size.y * 1.1f}});
    pic->preserveAspect = true;
    if (icon) *icon = pic;
    return kit::Label(pill->transform(), name, "0",
                      {{0.5f, 0.5f}, {place.size.y * 0.35f, 0}, {place.size.x - place.size.y * 1.4f, place.size.y * 0.8f}},
                      {.size = place.size.y * 0.55f});
}

// The bar across the top: pause, the level number, coins and diamonds. In map mode the level
// header swaps its look and the coin count moves into the hearts header.
void TopBar(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    Image* bar = kit::Picture(ctx.canvas, "TopScoreBar", Sprite("ui/top_bar"), {{0.5f, 1}, {0, -75}, {720, 150}});
    bar->raycastTarget = true;  // a tap on the bar is not a throw
    gm.TopScoreBar = Ref<Image>(bar);
    gm.mapTop = Sprite("ui/top_bar");

    Button* pause = kit::RoundButton(bar->transform(), "pause", "pause", "blue", {{0, 0.5f}, {70, 8}, {100, 100}});
    pause->onClick.AddListener([gm = Ref<game::GameManager>(&gm)] {
        if (gm) gm->BtnAction("pause");
    });

    GameObject* badge = kit::Node(bar->transform(), "LevelBadge", {{0.5f, 0.5f}, {-40, 8}, {220, 120}});
    kit::Label(badge->transform(), "LevelCaption", "LEVEL", {{0.5f, 1}, {0, -22}, {200, 36}},
               {.size = 30, .color = kit::palette::gold});
    gm.LevelNoText = Ref<Text>(kit::Label(badge->transform(), "LevelNoText", "1", {{0.5f, 0}, {0, 42}, {200, 72}}, {.size = 68}));

    GameObject* score = kit::Node(bar->transform(), "score_top", {{1, 0.5f}, {-130, 38}, {220, 64}});
    gm.score_top = Ref<GameObject>(score);
    gm.TotalCoinsText = Ref<Text>(kit::Counter(score->transform(), "TotalCoinsText", "coin", {{0.5f, 0.5f}, {0, 0}, {220, 60}}));
    gm.diamondText = Ref<Text>(kit::Counter(bar->transform(), "diamondText", "diamond", {{1, 0.5f}, {-130, -30}, {220, 60}}));
    // The bar holds still while the level is played: it is drawn into the background once, and
    // only a counter that changes is drawn again.
    kit::MarkStaticBackground(bar->gameObject());
}

// Under the bar: fruits left on the left, and the block-of-five progress towards the lucky spin.
void ProgressRow(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    GameObject* fruits = kit::Node(ctx.canvas, "fruits_top", {{0.5f, 1}, {-248, -196}, {190, 64}});
    gm.fruits_top = Ref<GameObject>(fruits);
    Image* icon = nullptr;
    gm.FruitsText = Ref<Text>(PictureCounter(fruits->transform(), "FruitsText", Sprite("fruits/apple"), {{0.5f, 0.5f}, {0, 0}, {190, 62}}, &icon));
    fruits->AddComponent<LevelFruitIcon>()->icon = Ref<Image>(icon);  // the level's own fruit

    Image* track = kit::Picture(ctx.canvas, "levelSlider", Sprite("ui/progress_frame"), {{0.5f, 1}, {40, -196}, {300, 40}});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    slider->interactable = false;       // it shows progress; it is not a control
    slider->dimWhenDisabled = false;
    slider->disabledColor = Color::white();
    GameObject* area = kit::Fill(track->transform(), "FillArea");
    Rect(area)->Stretch(6);
    GameObject* fill = kit::Fill(area->transform(), "Fill");
    Image* fillImg = fill->AddComponent<Image>();
    fillImg->color = kit::palette::green;
    fillImg->cornerRadius = 12;
    fillImg->raycastTarget = false;
    slider->fillRect = Ref<RectTransform>(Rect(fill));
    // Five notches, one a level of the block; the lucky wheel waits at the end.
    for (int i = 1; i < 5; ++i)
        kit::Picture(track->transform(), "Notch" + std::to_string(i), Sprite(),
                     {{i / 5.f, 0.5f}, {0, 0}, {4, 22}}, kit::palette::ink.WithAlpha(0.45f));
    // The lucky wheel at the end of the block turns slowly, like a fan in a breeze.
    Image* spin = kit::Icon(track->transform(), "SpinIcon", "wheel", {{1, 0.5f}, {14, 0}, {64, 64}});
    auto* fan = spin->gameObject()->AddComponent<game::HeliFanRotation>();
    fan->HeliAxisToRotate = game::Axis::Z;
    fan->Speed = -40;
    gm.levelSlider = Ref<Slider>(slider);
    // Both hold still but for the turning wheel and a count that changes (see TopBar).
    kit::MarkStaticBackground(fruits);
    kit::MarkStaticBackground(track->gameObject());
    spin->staticBackground = false;
}

// The map-mode header: five hearts under the bar (an empty one for each heart lost), and the coin
// count in the bar where the numbered levels keep theirs.
void MapHeader(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    GameObject* header = kit::Fill(ctx.canvas, "heart_top");
    gm.heart_top = Ref<GameObject>(header);
    Image* pill = kit::Picture(header->transform(), "heartTouch", Sprite("ui/counter"), {{0.5f, 1}, {0, -196}, {340, 70}});
    gm.heartTouch = Ref<GameObject>(pill->gameObject());
    for (int i = 0; i < 5; ++i) {
        Place p{{0.5f, 1}, {-128.f + 64.f * static_cast<float>(i), -194}, {58, 58}};
        kit::Icon(header->transform(), "HeartSlot" + std::to_string(i), "heart_empty", p);
        Image* heart = kit::Icon(header->transform(), "Heart" + std::to_string(i), "heart", p);
        gm.hearts_top.emplace_back(heart->gameObject());
    }
    gm.TotalCoins2Text = Ref<Text>(kit::Counter(header->transform(), "TotalCoins2Text", "coin", {{0.5f, 1}, {230, -37}, {220, 60}}));
    kit::MarkStaticBackground(header);  // as the top bar (see TopBar)
    header->SetActive(false);
    pill->gameObject()->SetActive(false);
}

// The super charge: five dots beside the launcher, lit one a good throw.
void SuperDots(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    Image* tray = kit::Picture(ctx.canvas, "SuperCharge", Sprite("ui/counter"), {{0.5f, 0}, {210, 132}, {240, 64}});
    kit::Label(tray->transform(), "Caption", "SUPER", {{0.5f, 1}, {0, 14}, {160, 34}}, {.size = 26, .color = kit::palette::gold});
    for (int i = 0; i < 5; ++i) {
        Place p{{0, 0.5f}, {32.f + 44.f * i, 0}, {36, 36}};
        kit::Picture(tray->transform(), "Slot" + std::to_string(i), Sprite("ui/dot_off"), p);
        Image* dot = kit::Picture(tray->transform(), "superDot" + std::to_string(i), Sprite("ui/dot_on"), p);
        dot->gameObject()->AddComponent<kit::ShowEffect>()->sound = false;
        dot->gameObject()->SetActive(false);
        gm.superDots.emplace_back(dot->gameObject());
    }
    // Still between good throws (see TopBar); the weapon's turning badge, added later, is not.
    kit::MarkStaticBackground(tray->gameObject());
}

// Short words of praise for a blade that cut three or more fruits, each with its own sound.
void Praise(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    struct Word {
        const char* text;
        Color color;
        const char* clip;
    };
    const Word words[] = {{"Good!", kit::palette::green, "star"},
                          {"Great!", kit::palette::blue, "coin"},
                          {"Awesome!", kit::palette::orange, "popup"},
                          {"Excellent!", kit::palette::gold, "reward"}};
    GameObject* group = kit::Node(ctx.canvas, "Messages", {{0.5f, 0}, {0, 560}, {640, 160}});
    for (const Word& w : words) {
        Text* t = kit::Label(group->transform(), w.text, w.text, {{0.5f, 0.5f}, {0, 0}, {640, 150}},
                             {.size = 110, .color = w.color});
        t->outlineWidth = 10;
        auto* pop = t->gameObject()->AddComponent<kit::ShowEffect>();
        pop->seconds = 0.3f;
        pop->sound = false;  // each word has its own clip
        t->gameObject()->SetActive(false);
        gm.Messages.emplace_back(t->gameObject());
        gm.msgSfx.push_back(AudioClip::Load(w.clip));
    }
}

// The hint of the very first level: a hand that bobs over the launcher and a line of text.
void Tutorial(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    GameObject* hint = kit::Node(ctx.canvas, "toturial", {{0.5f, 0}, {0, 430}, {600, 220}});
    kit::Label(hint->transform(), "HintText", "Hold anywhere to throw!", {{0.5f, 1}, {0, -30}, {600, 60}},
               {.size = 48, .color = kit::palette::white});
    Image* hand = kit::Icon(hint->transform(), "Hand", "hand", {{0.5f, 0}, {40, 70}, {110, 138}});
    Tween::LocalMoveY(hand->transform(), 40, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    hint->SetActive(false);
    gm.toturial = Ref<GameObject>(hint);
}

// The fruit counter pulses when a cut changes it; the purse's counters follow the purse.
void Pulse(const Ref<Text>& label) {
    kit::PulseWhenChanged(label.get());
}

}  // namespace

void CheckHud(const Context& ctx) { ReadThemes(ctx); }

void BuildHud(Context& ctx) {
    game::GameManager& gm = Gm(ctx);
    Backgrounds(ctx);
    gm.gpMusic = {AudioClip::Load("music_gameplay"), AudioClip::Load("music_bonus")};
    TopBar(ctx);
    ProgressRow(ctx);
    MapHeader(ctx);
    SuperDots(ctx);
    Praise(ctx);
    Tutorial(ctx);
    Pulse(gm.FruitsText);
    for (auto* label : {&gm.TotalCoinsText, &gm.TotalCoins2Text}) kit::FollowPurse(label->get(), kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(gm.diamondText.get(), kit::WalletCounter::Currency::Diamonds);
}

}  // namespace scenes::gameplay
