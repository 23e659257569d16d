// The settings: music, sound and vibration toggles (each with its off and on look), the game's
// social pages with their first-visit coins, the rate, privacy and more-games links, and a row of
// promoted games.
#include <string>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using kit::Place;
using MenuRef = Ref<game::MainMenuController>;

namespace {

// A round toggle: its off look (grey) and on look (green) are two children; exactly one shows.
game::MainMenuController::Toggle ToggleButton(Transform* parent, const std::string& name, const std::string& icon,
                                              const std::string& caption, Place place, std::function<void()> flip) {
    // The button takes its taps on a clear image of its own, not on either look, so the touch area
    // stays the same whichever look is showing.
    GameObject* go = kit::Node(parent, name, place);
    Image* hit = go->AddComponent<Image>();
    hit->color = Color::clear();
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(hit);
    b->onClick.AddListener(std::move(flip));
    game::MainMenuController::Toggle looks;
    const char* names[] = {"Off", "On"};
    const char* colours[] = {"grey", "green"};
    const char* suffix[] = {"_off", "_on"};
    // Index 0 is off and 1 is on, in the three name tables and in the returned Toggle alike. Both
    // looks are still active when this returns; which one to show is not decided here.
    for (int i = 0; i < 2; ++i) {
        Image* look = kit::Picture(go->transform(), names[i], Sprite(std::string("ui/button_round_") + colours[i]),
                                   {{0.5f, 0.5f}, {0, 0}, place.size});
        look->preserveAspect = true;
        kit::Icon(look->transform(), "Icon", icon + suffix[i], {{0.5f, 0.5f}, {0, place.size.y * 0.03f}, place.size * 0.56f});
        looks[static_cast<size_t>(i)] = Ref<GameObject>(look->gameObject());
    }
    kit::Label(go->transform(), "Caption", caption, {{0.5f, 0}, {0, -26}, {place.size.x + 60, 40}},
               kit::Ink(32));
    return looks;
}

// Fills the controller's three toggle fields, so ctx.menu must be set. The buttons are 136 wide
// and 180 apart, which leaves 44 between them.
void Toggles(Context& ctx, Transform* card) {
    Transform* row = kit::Node(card, "Toggles", {{0.5f, 1}, {0, -290}, {560, 180}})->transform();
    MenuRef m(ctx.menu);
    const Vector2 size{136, 136};
    ctx.menu->MusicToggle = ToggleButton(row, "MusicToggle", "music", "Music", {{0.5f, 0.5f}, {-180, 14}, size}, [m] {
        if (m) m->MusicToggleFunction();
    });
    ctx.menu->SoundToggle = ToggleButton(row, "SoundToggle", "sound", "Sound", {{0.5f, 0.5f}, {0, 14}, size}, [m] {
        if (m) m->SoundToggleFunction();
    });
    ctx.menu->VibrationToggle = ToggleButton(row, "VibrationToggle", "vibrate", "Vibration", {{0.5f, 0.5f}, {180, 14}, size}, [m] {
        if (m) m->VibrateToggleFunction();
    });
}

// The social pages: a coin badge says the first visit pays, and goes once it has.
void Social(Context& ctx, Transform* card) {
    Line(card, "FollowUs", "Follow us for 1000 coins each!", {{0.5f, 1}, {0, -438}, {540, 50}}, 34);
    Transform* row = kit::Node(card, "Social", {{0.5f, 1}, {0, -540}, {560, 130}})->transform();
    // The name is also the object's name in the scene, and the flag is the Prefs key that tells
    // whether the page's visit has been paid; 0 means not yet.
    struct Page {
        const char* name;
        const char* icon;
        const char* colour;
        const char* flag;
    };
    const Page pages[] = {{"openLink1", "social_network", "blue", game::keys::fb_visit},
                          {"openLink2", "social_photo", "purple", game::keys::insta_visit},
                          {"openLink3", "social_video", "red", game::keys::youtube_visit}};
    for (int i = 0; i < 3; ++i) {
        const Page& p = pages[i];
        // The middle page sits at 0 and its neighbours at -170 and 170.
        Button* b = kit::RoundButton(row, p.name, p.icon, p.colour, {{0.5f, 0.5f}, {(static_cast<float>(i) - 1) * 170, 0}, {118, 118}});
        Image* badge = kit::Picture(b->transform(), "Reward", Sprite("ui/badge"), {{1, 1}, {-6, -8}, {84, 46}});
        kit::Label(badge->transform(), "Amount", "+1000", {{0.5f, 0.5f}, {0, 2}, {76, 36}}, {.size = 24});
        // The flag is looked up once, as the panel is built; after that the badge changes only
        // through the listener below.
        badge->gameObject()->SetActive(Prefs::GetInt(p.flag, 0) == 0);
        // The first visit pays: the till rings for the 1000 coins; later visits only click.
        b->onClick.AddListener([m = MenuRef(ctx.menu), id = i + 1, flag = std::string(p.flag), badge = Ref<GameObject>(badge->gameObject())] {
            if (!m) return;
            // Read before openLink, so that it tells how things stood before this visit.
            const bool pays = Prefs::GetInt(flag, 0) == 0;
            m->openLink(id);
            // The badge goes after any tap, paid or not; hiding it again does no harm.
            if (badge) badge->SetActive(false);
            game::SoundManager* sound = game::SoundManager::instance.get();
            // A paying visit without a sound manager or a cash clip falls back to the ordinary
            // click, so the tap is still heard.
            if (pays && sound && sound->cashClip) sound->PlayGeneraClip(sound->cashClip);
            else m->ClickPlay();
        });
    }
}

// Each button's object name is also the command it sends, so renaming a command means changing
// both strings. At 186 wide and 194 apart, the pills have 8 between them.
void Links(Context& ctx, Transform* card) {
    Transform* row = kit::Node(card, "Links", {{0.5f, 0}, {0, 340}, {580, 100}})->transform();
    kit::PillButton(row, "rate_us", "Rate Us", "orange", {{0.5f, 0.5f}, {-194, 0}, {186, 92}}, Send(ctx, "rate_us"));
    kit::PillButton(row, "policy", "Privacy", "blue", {{0.5f, 0.5f}, {0, 0}, {186, 92}}, Send(ctx, "policy"));
    kit::PillButton(row, "more_games", "More Games", "green", {{0.5f, 0.5f}, {194, 0}, {186, 92}}, Send(ctx, "more_games"));
    // One letter size for the row, whatever each label's length.
    for (Text* label : row->gameObject()->GetComponentsInChildren<Text>(true)) label->fontSize = 30;
}

void Promotions(Context& ctx, Transform* card) {
    Line(card, "MoreFromUs", "More games from us", {{0.5f, 0}, {0, 266}, {540, 44}}, 30);
    const auto& games = ctx.links->games;
    // The row stands high enough for two lines of names under it, clear of the card's bottom groove.
    Transform* row = kit::Node(card, "PromtionGames", {{0.5f, 0}, {0, 170}, {560, 110}})->transform();
    // The row has room for four icons, and a shorter list is allowed; an empty one leaves just the
    // heading and an empty row.
    const size_t n = std::min<size_t>(games.size(), 4);
    for (size_t i = 0; i < n; ++i) {
        // Centres the row for any count: four games stand at -198, -66, 66 and 198, three at -132,
        // 0 and 132. The step of 132 also clears the titles, which GameIcon makes 1.14 times the
        // tile's width, about 109.
        float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * 132;
        GameIcon(row, "Game" + std::to_string(i + 1), games[i], {{0.5f, 0.5f}, {x, 14}, {96, 96}},
                 [m = MenuRef(ctx.menu), id = static_cast<int>(i) + 1] {
                     // The id counts from 1, as the object names do: the first icon is Game1 and
                     // calls PromtionGames(1).
                     if (!m) return;
                     m->ClickPlay();
                     m->PromtionGames(id);
                 });
    }
}

}  // namespace

void BuildSettingsPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "SettingsPanel", "Settings", {620, 1000}, "#3da5ff", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    // Sends the same "back" action as the Esc key does for this panel, so both ways out behave
    // alike.
    CloseButton(card, [m = MenuRef(ctx.menu)] {
        if (m) m->SettingPanelBtnAction("back");
    });
    Toggles(ctx, card);
    Social(ctx, card);
    Links(ctx, card);
    Promotions(ctx, card);
    // The back key finds the settings through this field; while it is empty, Esc passes over them.
    ctx.menu->SettingsPanel = Ref<GameObject>(panel);
}

}  // namespace scenes::menu
