#include "scenes/shops/ShopPanels.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/Kit.h"
#include "scenes/Content.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/shops/ShopParts.h"

namespace scenes {

using namespace engine;
using kit::Place;

namespace {

using MenuRef = Ref<game::MainMenuController>;

struct Tab {
    const char* name;     // the tab button's object
    const char* label;
    const char* icon;
    const char* command;  // sent to the menu controller
    size_t marker;        // its element of shop_select
};

// Element 2 of shop_select is not a tab of this shop; it stays hidden.
constexpr Tab kTabs[] = {
    {"WeaponTab", "Blades", "shop", "shop_weapon", 0},
    {"BgTab", "Themes", "star", "shop_bg", 1},
    {"JuicerTab", "Juicers", "gift", "shop_juicer", 3},
    {"DiamondTab", "Gems", "diamond", "diamond_market", 4},
};
constexpr size_t kMarkers = 5;

GameObject* Area(Transform* parent, const std::string& name, bool active) {
    GameObject* area = kit::Fill(parent, name);
    area->SetActive(active);
    return area;
}

// Without a content (a test that builds the frame alone) the shops show the built-in defaults.
const ShopContent& FallbackContent() {
    static const ShopContent fallback = [] {
        auto empty = std::make_shared<Content>();
        return ShopContent::Read(*empty);
    }();
    return fallback;
}

}  // namespace

void BuildShopPanels(const ShopContext& ctx) {
    game::MainMenuController* menu = ctx.menu;
    GameObject* panel = kit::Panel(ctx.canvas, "ShopPanel", "Shop", shops::kPageCard, "#9b5de5");
    auto* show = panel->AddComponent<kit::ShowEffect>();
    show->pop = Ref<Transform>(kit::CardOf(panel));
    // The shop takes the whole screen: its page (the card on the menu's purple) is opaque, so
    // nothing under it is drawn.
    shops::DressAsPage(panel);
    show->sound = false;  // "shop" plays the pop-up sound itself
    Transform* card = kit::CardOf(panel);
    kit::RoundButton(card, "back", "close", "red", {{1, 1}, {-18, -18}, {96, 96}}, [m = MenuRef(menu)] {
        if (m) m->MainMenuBtnAction("back");
    });

    // The tab strip under the header: a button per tab, and its marker (a highlight behind it).
    // On a taller screen the height the card gains is shared in thirds: above the tabs, between
    // them and their content, and under the content.
    Transform* strip = kit::Node(card, "Tabs", shops::OnPage(1.f / 3, {0, 252}, {620, 120}))->transform();
    menu->shop_select.assign(kMarkers, {});
    for (size_t i = 0; i < kMarkers; ++i) {
        GameObject* marker = kit::Node(strip, "Marker" + std::to_string(i), {{0.5f, 0.5f}, {0, 0}, {0, 0}});
        marker->SetActive(false);
        menu->shop_select[i] = Ref<GameObject>(marker);
    }
    const float step = 152;
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        const Tab& tab = kTabs[i];
        Place place{{0.5f, 0.5f}, {(static_cast<float>(i) - 1.5f) * step, 0}, {144, 112}};
        // The marker sits behind its tab: a lit slot.
        Transform* marker = menu->shop_select[tab.marker]->transform();
        static_cast<RectTransform*>(marker)->SetAnchor(place.anchor, place.size + Vector2{10, 10}, place.offset);
        kit::Picture(marker, "Glow", Sprite("ui/slot_selected"), {{0.5f, 0.5f}, {0, 0}, place.size + Vector2{10, 10}});
        GameObject* button = kit::Node(strip, tab.name, place);
        Image* slot = button->AddComponent<Image>();
        slot->sprite = Sprite("ui/slot");
        slot->color = Color(1, 1, 1, 0);  // only the chosen tab is lit (its marker); the rest are icon and word
        Button* b = button->AddComponent<Button>();
        b->targetGraphic = Ref<Graphic>(slot);
        kit::Icon(button->transform(), "Icon", tab.icon, {{0.5f, 0.5f}, {0, 14}, {60, 60}});
        kit::Label(button->transform(), "Label", tab.label, {{0.5f, 0}, {0, 22}, {130, 34}}, {.size = 26});
        b->onClick.AddListener([m = MenuRef(menu), command = std::string(tab.command)] {
            if (m) m->MainMenuBtnAction(command);
        });
    }
    menu->shop_select[0]->SetActive(true);

    // The tab areas, filled by the shops: the weapon frame holds the weapon tab's content. The
    // area's top comes down by two thirds of what a taller card gains, its foot keeps 22 over the
    // card's foot: the third under the tabs' content is the area's (shops::kTabArea).
    Transform* content = kit::Node(card, "Content", {{0.5f, 0}, {0, 0}, shops::kTabArea})->transform();
    {
        constexpr float share = 2.f / 3, top = 338, foot = 22;
        auto* r = static_cast<RectTransform*>(content);
        r->anchorMax = {0.5f, 1 - share};
        r->pivot = {0.5f, 0};
        r->anchoredPosition = {0, foot};
        r->sizeDelta = {shops::kTabArea.x, shops::kPageCard.y * share - top - foot};
    }
    GameObject* weaponFrame = Area(content, "shopWeaponPanel", true);
    menu->shopWeaponPanel = Ref<GameObject>(weaponFrame);
    menu->WeaponPanel = Ref<GameObject>(Area(weaponFrame->transform(), "WeaponPanel", true));
    menu->shopBgPanel = Ref<GameObject>(Area(content, "shopBgPanel", false));
    menu->juicerPanel = Ref<GameObject>(Area(content, "juicerPanel", false));
    menu->diamondPanel = Ref<GameObject>(Area(content, "diamondPanel", false));

    menu->ShopPanel = Ref<GameObject>(panel);

    // The shops themselves: the blade store first, since the weapon tab opens it.
    shops::Build build{menu, ctx.canvas, ctx.content ? &ctx.content->Table<ShopContent>() : &FallbackContent()};
    build.popups = ctx.popups;
    shops::BuildBladeStore(build);
    shops::BuildWeaponTab(build, menu->WeaponPanel.get());
    shops::BuildThemeTab(build, menu->shopBgPanel.get());
    shops::BuildJuicerTab(build, menu->juicerPanel.get());
    shops::BuildGemTab(build, menu->diamondPanel.get());
    // The weapon tab's notice that gems are short must show over the shop, not under it.
    if (menu->notEnoughDiamond) menu->notEnoughDiamond->transform()->SetAsLastSibling();
    // The page, its card and the tabs' content seldom change: kept in the static background (a
    // counter or a carousel page shown anew is drawn again where it changes).
    kit::MarkStaticBackground(panel);
    panel->SetActive(false);
}

}  // namespace scenes
