// The level map: sixty level buttons on a winding path through three themed sections (forest,
// snow, desert), on a scroll view that opens at the next level; the header with the hearts, the
// refill countdown and the coins; and the panel that offers a video when the hearts run out.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "menu/MapLevelController.h"
#include "scenes/kit/ShowWhile.h"
#include "scenes/kit/SideFill.h"
#include "scenes/menu/Covers.h"
#include "scenes/menu/MapScroll.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using kit::Place;
using MapRef = Ref<game::MapLevelController>;

namespace {

constexpr int kLevels = 60;
constexpr int kPerSection = 20;
constexpr int kColumns = 4;
constexpr float kSectionHeight = 1280;
constexpr float kRowStep = 222;      // between two rows of a section
constexpr float kFirstRow = 206;     // the first row above a section's bottom (its banner below)
constexpr float kColumnStep = 160;
constexpr float kButton = 124;
constexpr float kHeartCardRaise = 70;  // the out-of-hearts card above the screen's middle
// Over the last section, room for the header: scrolled to the top, the last row of levels shows
// whole under it (the header is 150 tall).
constexpr float kTopRoom = 130;
constexpr float kContentHeight = kSectionHeight * 3 + kTopRoom;

struct Section {
    const char* name;
    const char* art;
    const char* button;  // the colour of its level buttons
};
constexpr Section kSections[] = {
    {"Fruit Forest", "backgrounds/map_forest", "green"},
    {"Frosty Peaks", "backgrounds/map_snow", "blue"},
    {"Sunny Dunes", "backgrounds/map_desert", "orange"},
};

// Where level i (from 0) sits in the content: rows wind left to right, then back.
Vector2 LevelPlace(int i) {
    int section = i / kPerSection, k = i % kPerSection;
    int row = k / kColumns, col = k % kColumns;
    if (row % 2 == 1) col = kColumns - 1 - col;
    float x = (static_cast<float>(col) - (kColumns - 1) / 2.f) * kColumnStep;
    // A gentle wave, so the path does not look ruled.
    float y = static_cast<float>(section) * kSectionHeight + kFirstRow + static_cast<float>(row) * kRowStep +
              (col % 2 == 0 ? 0.f : 26.f);
    return {x, y};
}

void Sections(Transform* content) {
    // Each section's scenery reaches the edges of a wide screen: its quieter side picture, mirrored
    // in turn, carries it on beside the column of levels.
    for (int s = 0; s < 3; ++s) {
        Image* section = kit::Picture(content, std::string("Section") + std::to_string(s + 1), Sprite(kSections[s].art),
                                      {{0.5f, 0}, {0, static_cast<float>(s) * kSectionHeight + kSectionHeight / 2}, {720, kSectionHeight}});
        kit::AddSideFill(section, Sprite(std::string(kSections[s].art) + "_side"));
    }
    // The room over the top goes on in the last section's sky colour, to the edges of any screen;
    // the header covers it but for the bounce of a scroll past the end.
    kit::Picture(content, "Sky", Sprite(), {{0.5f, 0}, {0, kSectionHeight * 3 + kTopRoom / 2}, {4000, kTopRoom + 4}},
                 Color::Hex(0xffb98a));
    // Stepping stones between one level and the next.
    Transform* path = kit::Node(content, "Path", {{0.5f, 0}, {0, 0}, {0, 0}})->transform();
    for (int i = 0; i + 1 < kLevels; ++i) {
        Vector2 a = LevelPlace(i), b = LevelPlace(i + 1);
        for (int d = 1; d <= 2; ++d) {
            Vector2 p = a + (b - a) * (static_cast<float>(d) / 3.f);
            kit::Picture(path, "Stone", Sprite("ui/dot_on"), {{0.5f, 0}, p, {26, 26}}, Color(1, 1, 1, 0.85f));
        }
    }
    // Each section's name on a ribbon at its foot, over the path.
    for (int s = 0; s < 3; ++s) {
        Image* ribbon = kit::Picture(content, std::string("Banner") + std::to_string(s + 1), Sprite("ui/ribbon"),
                                     {{0.5f, 0}, {0, static_cast<float>(s) * kSectionHeight + 56}, {420, 111}});
        kit::Label(ribbon->transform(), "Name", kSections[s].name, {{0.5f, 0.5f}, {0, 10}, {300, 56}}, {.size = 44});
    }
}

// One level: its button with the number, its three stars under it and its lock over it (the lock
// takes the taps while it is shown, so a locked level cannot be chosen).
void Level(game::MapLevelController* map, MapScroll* scroll, Transform* content, int i) {
    const Section& section = kSections[i / kPerSection];
    std::string n = std::to_string(i + 1);
    GameObject* slot = kit::Node(content, "Slot" + n, {{0.5f, 0}, LevelPlace(i), {kButton + 20, kButton + 60}});
    Button* button = kit::PillButton(slot->transform(), "Level" + n, "", section.button, {{0.5f, 0.5f}, {0, 12}, {kButton, kButton}},
                                     [m = MapRef(map), id = i + 1] {
                                         MenuClick();
                                         if (m) m->SelectLevel(id);
                                     });
    Image* art = button->GetComponent<Image>();
    art->sprite = Sprite(std::string("ui/button_round_") + section.button);
    art->preserveAspect = true;
    if (auto* label = button->gameObject()->GetComponentInChildren<Text>()) {
        label->text = n;
        label->fontSize = 52;
    }
    GameObject* stars = kit::Node(slot->transform(), "Stars", {{0.5f, 0}, {0, 16}, {130, 44}});
    for (int s = 0; s < 3; ++s) {
        Image* star = kit::Icon(stars->transform(), "Star" + std::to_string(s + 1), "star",
                                {{0.5f, 0.5f}, {(static_cast<float>(s) - 1) * 40, s == 1 ? 8.f : 0.f}, {42, 42}});
        star->transform()->localEulerAngles.z = (1 - s) * 12.f;
    }
    stars->SetActive(false);
    GameObject* lock = kit::Node(slot->transform(), "Lock", {{0.5f, 0.5f}, {0, 12}, {kButton, kButton}});
    Image* lockArt = lock->AddComponent<Image>();
    lockArt->sprite = Sprite("ui/button_round_grey");
    lockArt->preserveAspect = true;
    kit::Icon(lock->transform(), "Icon", "lock", {{0.5f, 0.5f}, {0, 6}, {64, 64}});
    lock->AddComponent<Covers>()->under.emplace_back(button->gameObject());  // the lock is the button's whole look

    map->levels.emplace_back(button->gameObject());
    map->stars.emplace_back(stars);
    map->locks.emplace_back(lock);
    scroll->levels.emplace_back(static_cast<RectTransform*>(slot->transform()));
}

void Header(Context& ctx, game::MapLevelController* map, Transform* root) {
    Transform* bar = kit::Picture(root, "Header", Sprite("ui/top_bar"), {{0.5f, 1}, {0, -75}, {720, 150}})->transform();
    kit::RoundButton(bar, "Map_Exit", "home", "blue", {{0, 0.5f}, {70, 8}, {100, 100}}, Send(ctx, "Map_Exit"));

    // The hearts: five slots, the full ones over the empty ones; a tap shows the countdown.
    GameObject* hearts = kit::Node(bar, "Hearts", {{0.5f, 0.5f}, {-70, 8}, {330, 90}});
    Image* hit = hearts->AddComponent<Image>();
    hit->sprite = Sprite("ui/counter");
    Button* toggle = hearts->AddComponent<Button>();
    toggle->targetGraphic = Ref<Graphic>(hit);
    toggle->onClick.AddListener([m = MapRef(map)] {
        MenuClick();
        if (m) m->HeartTime();
    });
    for (int i = 0; i < game::MapLevelController::kMaxHearts; ++i) {
        Place place{{0, 0.5f}, {40 + static_cast<float>(i) * 46, 2}, {48, 48}};
        kit::Icon(hearts->transform(), "Empty" + std::to_string(i + 1), "heart_empty", place);
        map->hearts_img.emplace_back(kit::Icon(hearts->transform(), "Heart" + std::to_string(i + 1), "heart", place)->gameObject());
    }
    map->heart_t = Ref<Text>(kit::Label(hearts->transform(), "heart_t", "5/5", {{1, 0.5f}, {-44, 2}, {80, 50}}, {.size = 34}));
    Button* plus = kit::RoundButton(bar, "MoreHearts", "plus", "green", {{0.5f, 0.5f}, {136, 8}, {66, 66}});
    plus->onClick.AddListener([menu = Ref<game::MainMenuController>(ctx.menu), m = MapRef(map)] {
        if (menu) menu->ClickPlay();
        if (m && m->heartPanel) m->heartPanel->SetActive(true);
    });
    // Only with a heart missing: the panel it opens is "Out of Hearts", and its video fills them.
    auto* missing = bar->gameObject()->AddComponent<kit::ShowWhile>();
    missing->shown = {Ref<GameObject>(plus->gameObject())};
    missing->condition = [m = MapRef(map)] { return m && m->hearts < game::MapLevelController::kMaxHearts; };

    map->coin_t = Ref<Text>(kit::Counter(bar, "coin_t", "coin", {{1, 0.5f}, {-108, 8}, {172, 64}}));

    // The countdown takes the hearts' place in their pill (a tap on it brings the hearts back), so
    // it covers none of the map's levels.
    GameObject* bubble = kit::Node(hearts->transform(), "heartTime", {{0.5f, 0.5f}, {0, 0}, {330, 90}});
    Image* bubbleArt = bubble->AddComponent<Image>();
    bubbleArt->sprite = Sprite("ui/counter");
    bubbleArt->raycastTarget = false;  // the pill under it takes the tap
    kit::Label(bubble->transform(), "Caption", "Next heart", {{0, 0.5f}, {94, 2}, {150, 40}}, {.size = 28, .color = kit::palette::gold});
    // The countdown writes over this while hearts are missing; a full row keeps it.
    map->timeLeftText = Ref<Text>(kit::Label(bubble->transform(), "timeLeftText", "All full", {{1, 0.5f}, {-80, 2}, {136, 48}},
                                             {.size = 34}));
    bubble->SetActive(false);
    map->heartTime = Ref<GameObject>(bubble);
}

void HeartPanel(Context& ctx, game::MapLevelController* map) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "heartPanel", "Out of Hearts", {580, 720}, "#ff4d5e", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    // Raised a little: the "Hearts are Empty" toast that comes with it shows at the bottom centre,
    // and stays clear of the card.
    static_cast<RectTransform*>(card)->anchoredPosition.y = kHeartCardRaise;
    CloseButton(card, [menu = Ref<game::MainMenuController>(ctx.menu), p = Ref<GameObject>(panel)] {
        if (menu) menu->ClickPlay();
        if (p) p->SetActive(false);
    });
    Image* heart = kit::Icon(card, "Heart", "heart", {{0.5f, 1}, {0, -290}, {200, 200}});
    Tween::Scale(heart->transform(), 1.12f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Line(card, "Message", "Watch a video to refill all 5 hearts, or wait: a new heart comes every 5 minutes.",
         {{0.5f, 0}, {0, 250}, {500, 130}}, 32);
    Button* refill = kit::VideoButton(card, "watchVideoChance", "Refill", "purple", {{0.5f, 0}, {0, 110}, {360, 124}});
    refill->onClick.AddListener([m = MapRef(map), p = Ref<GameObject>(panel)] {
        if (!m) return;
        MenuClick();
        m->watchVideoChance();
        ShowRewardedVideo();
        if (p) p->SetActive(false);
    });
    map->heartPanel = Ref<GameObject>(panel);
    ctx.popups.insert(ctx.popups.begin(), Ref<GameObject>(panel));
}

}  // namespace

void BuildMapPanel(Context& ctx) {
    GameObject* panel = kit::Fill(ctx.canvas, "MapPanel");
    // The map covers the menu to every edge: its backdrop is not drawn while the map is up.
    auto* covers = panel->AddComponent<Covers>();
    covers->under.emplace_back(ctx.background);
    Transform* root = panel->transform();

    GameObject* view = kit::Fill(root, "Scroll");
    view->AddComponent<Image>()->color = Color::clear();  // takes the drags anywhere on the map, draws nothing
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = kit::Node(view->transform(), "Content", {{0.5f, 0}, {0, 0}, {720, kContentHeight}});
    auto* contentRect = static_cast<RectTransform*>(content->transform());
    contentRect->pivot = {0.5f, 0};
    contentRect->anchoredPosition = {0, 0};
    scroll->content = Ref<RectTransform>(contentRect);

    // The map's controller lives on the panel: it refreshes each time the map opens.
    auto* map = panel->AddComponent<game::MapLevelController>();
    auto* jump = panel->AddComponent<MapScroll>();
    jump->scroll = Ref<ScrollRect>(scroll);
    jump->contentHeight = kContentHeight;

    Sections(content->transform());
    for (int i = 0; i < kLevels; ++i) Level(map, jump, content->transform(), i);
    Header(ctx, map, root);
    // While nobody scrolls, the map and its header come from one texture drawn once. The level
    // buttons stay out of it (the next one pulses), and so does the heart countdown.
    kit::MarkStaticBackground(panel);
    for (const auto& level : map->levels) kit::MarkStaticBackground(level.get(), false);
    kit::MarkStaticBackground(map->heartTime.get(), false);
    panel->SetActive(false);
    ctx.map = map;
    ctx.menu->MapPanel = Ref<GameObject>(panel);
    HeartPanel(ctx, map);
}

}  // namespace scenes::menu
