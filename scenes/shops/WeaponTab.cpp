// The weapon tab: counters and the two extra offers on top, the stats view of the chosen weapon,
// the carousel of eight pages of slots with its arrows, bar, title, dots and the page's offer.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/OnlyInView.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/shops/WeaponSlot.h"
#include "scenes/shops/ShopParts.h"
#include "shops/ShopPanelController.h"
#include "shops/WeaponController.h"
#include "shops/swipeController.h"

namespace scenes::shops {

using namespace engine;
using game::WeaponController;
using kit::Place;

namespace {

using WeaponRef = Ref<WeaponController>;

constexpr int kPages = 8;
constexpr float kPageWidth = 420;
constexpr float kSlot = 84;
constexpr float kGap = 8;
// On a taller screen the tab's area grows (kTabArea); the rows come down by these shares of it,
// so the room goes between them rather than under the page's offer. The counters stay on top.
constexpr float kStatsShare = 0.3f, kCarouselShare = 0.6f, kOfferShare = 0.8f;

struct PageInfo {
    int first, count;
    const char* title;
};
constexpr PageInfo kPageInfo[kPages] = {
    {0, 12, "Steel Blades"},  {12, 12, "Gold Blades"}, {24, 12, "Neon Blades"},  {36, 12, "Fire Blades"},
    {48, 12, "Ice Blades"},   {60, 4, "Dark Pack I"}, {64, 4, "Dark Pack II"}, {68, 4, "Dark Pack III"},
};

Vector2 SlotOffset(int j, int count) {
    // Twelve slots fill a 4 × 3 grid; a pack's four sit in the middle row.
    int col = j % 4, row = count > 4 ? j / 4 : 1;
    return {(static_cast<float>(col) - 1.5f) * (kSlot + kGap), (1 - static_cast<float>(row)) * (kSlot + kGap)};
}

Image* Dim(Image* img) {
    img->color = Color(0.32f, 0.26f, 0.38f, 0.9f);  // a locked blade is a dark shape
    return img;
}

// One slot of the grid: its frame (which the controller swaps between chosen and not), the blade
// dark with a lock for a locked weapon, and over it the owned look, which chooses the weapon.
GameObject* Slot(Build& b, WeaponController* w, Transform* page, int i, Vector2 at) {
    const Sprite& blade = b.content->weapons[static_cast<size_t>(i)].data.weaponImg;
    GameObject* slot = kit::Node(page, "Slot" + std::to_string(i), {{0.5f, 0.5f}, at, {kSlot, kSlot}});
    Image* outline = kit::Picture(slot->transform(), "outerLine", Sprite("ui/slot_selected"), {{0.5f, 0.5f}, {0, 0}, {kSlot + 16, kSlot + 16}},
                                  Color::Hex(0xfff060));
    outline->gameObject()->SetActive(false);
    w->outerLine.emplace_back(outline->gameObject());

    GameObject* frameGo = kit::Node(slot->transform(), "slot", {{0.5f, 0.5f}, {0, 0}, {kSlot, kSlot}});
    Image* frame = frameGo->AddComponent<Image>();
    frame->sprite = Sprite("ui/slot");
    Button* preview = frameGo->AddComponent<Button>();
    preview->targetGraphic = Ref<Graphic>(frame);
    preview->onClick.AddListener([ref = WeaponRef(w), i] {
        if (ref) ref->ShowlockedWeaponData(i);
    });
    w->weaponsUnselect.emplace_back(frame);
    GameObject* locked = kit::Fill(frameGo->transform(), "locked");
    Dim(kit::Picture(locked->transform(), "Blade", blade, {{0.5f, 0.5f}, {0, 0}, {kSlot - 22, kSlot - 18}}))->preserveAspect = true;
    kit::Icon(locked->transform(), "Lock", "lock", {{1, 0}, {-16, 16}, {34, 34}});

    GameObject* owned = kit::Fill(frameGo->transform(), "owned");
    Image* hit = owned->AddComponent<Image>();
    hit->color = Color(1, 1, 1, 0);  // only catches the tap; the frame shows through
    Button* choose = owned->AddComponent<Button>();
    choose->targetGraphic = Ref<Graphic>(hit);
    choose->onClick.AddListener([ref = WeaponRef(w), i] {
        if (ref) ref->ButtonUpdate(i);
    });
    Image* bright = kit::Picture(owned->transform(), "Blade", blade, {{0.5f, 0.5f}, {0, 0}, {kSlot - 22, kSlot - 18}});
    bright->preserveAspect = true;
    owned->SetActive(i == 0);  // the default blade is everyone's
    w->allWeapons.emplace_back(owned);
    auto* look = slot->AddComponent<WeaponSlot>();
    look->pack = i >= 60 ? (i - 60) / 4 : -1;
    look->owned = Ref<GameObject>(owned);
    look->locked = Ref<GameObject>(locked);
    w->allWeaponSprites.push_back(blade);
    return slot;
}

Button* PriceButton(Transform* parent, const std::string& name, const std::string& colour, const std::string& icon,
                    const std::string& label, Place place, std::function<void()> onClick) {
    Button* button = kit::PillButton(parent, name, label, colour, place, std::move(onClick));
    kit::Icon(button->transform(), "Icon", icon, {{0, 0.5f}, {place.size.y * 0.55f, place.size.y * 0.04f}, {place.size.y * 0.62f, place.size.y * 0.62f}});
    if (auto* lbl = button->transform()->Find("Label")) static_cast<RectTransform*>(lbl)->anchoredPosition.x += place.size.y * 0.25f;
    return button;
}

// The offer under each page: the random unlocks of panels 1 to 5 and the three packs.
void PageOffers(Build& b, WeaponController* w, Transform* root, Place at) {
    auto unlock = [ref = WeaponRef(w)](int panel) {
        return [ref, panel] {
            if (ref) ref->UnlockRandomWeapon(panel);
        };
    };
    for (int p = 0; p < kPages; ++p) {
        GameObject* offer = kit::Node(root, "buy_btns" + std::to_string(p), at);
        Transform* t = offer->transform();
        Place pill{{0.5f, 0.5f}, {0, 0}, {284, at.size.y}};
        switch (p) {
            case 0: w->buyBtn[0] = Ref<Button>(PriceButton(t, "Unlock1", "orange", "coin", "1000", pill, unlock(1))); break;
            case 1: w->buyBtn[1] = Ref<Button>(PriceButton(t, "Unlock2", "orange", "coin", "3000", pill, unlock(2))); break;
            case 2: {
                Button* video = PriceButton(t, "watchVideoChance", "blue", "video", "0/5", pill, [ref = WeaponRef(w)] {
                    if (!ref) return;
                    ref->watchVideoChance();
                    RequestVideo();
                });
                w->weapon3Text = Ref<Text>(video->transform()->Find("Label")->gameObject()->GetComponent<Text>());
                Button* buy = kit::PillButton(t, "weapon3Buy", "Unlock!", "green", pill, unlock(3));
                buy->gameObject()->SetActive(false);
                w->weapon3Buy = Ref<GameObject>(buy->gameObject());
                w->buyBtn[2] = Ref<Button>(buy);
                break;
            }
            case 3: {
                // The fire blades are won on the lucky wheel, which the collection's panel 4 leaves
                // alone: its pill closes the shop and opens the wheel, as the dock's Wheel does.
                Button* spin = PriceButton(t, "Unlock4", "purple", "wheel", "Spin to win", pill,
                                           [menu = Ref<game::MainMenuController>(b.menu), canvas = Ref<Transform>(b.canvas)] {
                                               if (!menu || !canvas) return;
                                               menu->MainMenuBtnAction("back");
                                               if (Transform* wheel = canvas->Find("SpinWheelPanel")) wheel->gameObject()->SetActive(true);
                                           });
                w->buyBtn[3] = Ref<Button>(spin);
                break;
            }
            case 4: w->buyBtn[4] = Ref<Button>(PriceButton(t, "Unlock5", "orange", "diamond", "250", pill, unlock(5))); break;
            default: {
                CardText(t, "Owned", "Pack owned!", {{0.5f, 0.5f}, {0, 0}, {300, 50}}, 34);
                const bool free = p == 7;
                Button* buy = PriceButton(t, "pack" + std::to_string(p - 4), free ? "green" : "orange", free ? "gift" : "diamond",
                                          free ? "Free!" : "1500", pill, [ref = WeaponRef(w), p] {
                                              if (!ref) return;
                                              if (p == 5) ref->Buy1Pack();
                                              else if (p == 6) ref->Buy2Pack();
                                              else ref->Buy3Pack();
                                          });
                Ref<GameObject> go(buy->gameObject());
                (p == 5 ? w->pack1 : p == 6 ? w->pack2 : w->pack3) = go;
            }
        }
        offer->SetActive(p == 0);
        w->buy_btns.emplace_back(offer);
    }
    (void)b;
}

// The stats view: the chosen weapon large in a frame, its name and four bars.
void StatsView(WeaponController* w, Transform* root) {
    // The blade stands on the card itself: a frame behind it would cost a screen's tenth of drawing.
    Image* frame = kit::Picture(root, "WeaponFrame", Sprite(), InTabArea(kStatsShare, {{0, 1}, {130, -210}, {230, 262}}));
    frame->color = Color(1, 1, 1, 0);
    Image* img = kit::Picture(frame->transform(), "weaponImg", Sprite(), {{0.5f, 0.5f}, {0, 0}, {34, 120}});
    w->weaponImg = Ref<Image>(img);
    GameObject* lock = kit::Icon(frame->transform(), "lockImg", "lock", {{1, 1}, {-34, -34}, {64, 64}})->gameObject();
    lock->SetActive(false);
    w->lockImg = Ref<GameObject>(lock);

    Text* name = kit::Label(root, "weaponName", "", InTabArea(kStatsShare, {{0, 1}, {430, -112}, {360, 52}}), {.size = 40});
    w->weaponName = Ref<Text>(name);
    const char* captions[] = {"Sharpness", "Smoothness", "Strength", "Grip"};
    const char* colours[] = {"#ff5a5e", "#3da5ff", "#ffb020", "#4cd964"};
    Ref<Image>* bars[] = {&w->sharpnessVal, &w->smothnessVal, &w->metalicStrenghtVal, &w->weaponGripVal};
    for (int k = 0; k < 4; ++k) {
        float y = -168 - static_cast<float>(k) * 48;
        // The longest caption ("Smoothness") ends clear of its bar.
        Text* cap = CardText(root, std::string("Caption") + captions[k], captions[k], InTabArea(kStatsShare, {{0, 1}, {334, y}, {160, 34}}), 24);
        cap->alignment = TextAlign::MiddleLeft;
        Image* trough = kit::Picture(root, std::string(captions[k]) + "Bar", Sprite("ui/progress_frame"), InTabArea(kStatsShare, {{0, 1}, {522, y}, {180, 30}}));
        Image* fill = kit::Picture(trough->transform(), "Fill", Sprite("ui/progress_fill", {{"FILL", colours[k]}}), {{0.5f, 0.5f}, {0, 0}, {172, 21}});
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        *bars[k] = Ref<Image>(fill);
    }
}

// The carousel: eight pages side by side in a clipped window; the bar's value places them.
void Carousel(Build& b, WeaponController* w, Transform* root, float y) {
    GameObject* view = kit::Node(root, "Carousel", InTabArea(kCarouselShare, {{0.5f, 1}, {0, y}, {kPageWidth, 300}}));
    view->AddComponent<Mask>();
    GameObject* content = kit::Node(view->transform(), "Pages", {{0, 0.5f}, {0, 0}, {kPageWidth * kPages, 300}});
    auto* rect = static_cast<RectTransform*>(content->transform());
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    auto* shown = view->AddComponent<kit::OnlyInView>();  // the page in the window (two while they slide)
    shown->content = Ref<RectTransform>(rect);
    shown->margin = 0;

    std::vector<Ref<GameObject>>* grow[] = {&w->weaponsForAnim, &w->weaponsForAnim2, &w->weaponsForAnim3, &w->weaponsForAnim4,
                                            &w->weaponsForAnim5};
    for (int p = 0; p < kPages; ++p) {
        const PageInfo& info = kPageInfo[p];
        Transform* page = kit::Node(content->transform(), "Page" + std::to_string(p),
                                    {{0, 0.5f}, {kPageWidth * (static_cast<float>(p) + 0.5f), 0}, {kPageWidth, 300}})->transform();
        for (int j = 0; j < info.count; ++j) {
            GameObject* slot = Slot(b, w, page, info.first + j, SlotOffset(j, info.count));
            if (p < 5) grow[p]->emplace_back(slot);
        }
    }

    // The bar under the pages, which a finger can drag too.
    GameObject* barGo = kit::Node(root, "slider", InTabArea(kCarouselShare, {{0.5f, 1}, {0, y - 166}, {kPageWidth - 20, 14}}));
    Image* trough = barGo->AddComponent<Image>();
    trough->color = Color(0.18f, 0.1f, 0.24f, 0.18f);
    trough->cornerRadius = 7;
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->targetGraphic = Ref<Graphic>(trough);
    GameObject* handle = kit::Fill(kit::Fill(barGo->transform(), "Sliding Area")->transform(), "Handle");
    Image* knob = handle->AddComponent<Image>();
    knob->color = kit::palette::purple;
    knob->cornerRadius = 7;
    bar->handleRect = Ref<RectTransform>(static_cast<RectTransform*>(handle->transform()));
    bar->size = 1.f / kPages;
    bar->onValueChanged.AddListener([pages = Ref<RectTransform>(rect), ref = WeaponRef(w)](float v) {
        if (pages) pages->anchoredPosition.x = -v * kPageWidth * (kPages - 1);
        if (ref) ref->SliderUpdate();
    });
    w->slider = Ref<Scrollbar>(bar);
}

}  // namespace

void BuildWeaponTab(Build& b, GameObject* area) {
    Transform* root = area->transform();
    auto* w = area->AddComponent<WeaponController>();
    w->weaponSelect = Sprite("ui/slot_selected");
    w->weaponUnselect = Sprite("ui/slot");
    w->weaponBuyClip = AudioClip::Load("reward");
    for (const ShopContent::Weapon& weapon : b.content->weapons) {
        game::WeaponData d = weapon.data;
        // The pack pages' stats view draws at 0.6 rather than 2.175: their big picture keeps them as large.
        if (WeaponController::DisplayScale(static_cast<int>(w->weaponData.size())) < 1)
            d.weaponImg.pixelsPerUnit *= 0.6f / 2.175f;
        w->weaponData.push_back(std::move(d));
    }
    w->noWeapon = {"Locked", Sprite(), 0, 0, 0, 0};
    w->m_superweapons = b.content->superLists[0];
    w->three_sWeapons = b.content->superLists[1];
    w->gun_weapons = b.content->superLists[2];
    w->hot_sWeapons = b.content->superLists[3];
    w->cold_sWeapons = b.content->superLists[4];

    // One row across the tab: the two counters, the store and the video offer, each clear of the next.
    Counters counters = CounterRow(root, {{0, 1}, {84, -36}, {160, 56}}, {{0, 1}, {254, -36}, {160, 56}});
    w->coinText = Ref<Text>(counters.coins);
    w->diamondtext = Ref<Text>(counters.diamonds);
    Button* freeCoins = kit::PillButton(root, "VideoChanceCoins", "+300", "blue", {{1, 1}, {-64, -36}, {128, 62}}, [ref = WeaponRef(w)] {
        if (!ref) return;
        ref->VideoChanceCoins();
        RequestVideo();
    });
    kit::Icon(freeCoins->transform(), "VideoIcon", "video", {{0, 0.5f}, {30, 2}, {40, 40}});
    static_cast<RectTransform*>(freeCoins->transform()->Find("Label"))->anchoredPosition.x += 18;

    StatsView(w, root);
    w->ShowChosenPicture();
    const float carouselY = -492;
    Carousel(b, w, root, carouselY);

    // Page titles and dots, one lit with its page.
    for (int p = 0; p < kPages; ++p) {
        Text* title = kit::Label(root, "title" + std::to_string(p), kPageInfo[p].title,
                                 InTabArea(kCarouselShare, {{0.5f, 1}, {0, carouselY - 196}, {420, 36}}), {.size = 32});
        title->gameObject()->SetActive(p == 0);
        w->titles.emplace_back(title->gameObject());
    }
    GameObject* dotRow = kit::PageDots(root, "Dots", kPages, InTabArea(kCarouselShare, {{0.5f, 1}, {0, carouselY - 226}, {300, 22}}));
    for (int p = 0; p < kPages; ++p) {
        Transform* dot = dotRow->transform()->GetChild(p);
        Image* lit = kit::Picture(dot, "dots" + std::to_string(p), Sprite("ui/dot_on"), {{0.5f, 0.5f}, {0, 0}, {22, 22}});
        lit->gameObject()->SetActive(p == 0);
        w->dots.emplace_back(lit->gameObject());
    }
    PageOffers(b, w, root, InTabArea(kOfferShare, {{0.5f, 1}, {0, carouselY - 278}, {420, 68}}));

    // The arrows beside the pages.
    auto* swipe = area->AddComponent<game::swipeController>();
    swipe->scrollbar = w->slider;
    swipe->panelsDot = w->dots;
    swipe->buyButtons = w->buy_btns;
    swipe->tick = AudioClip::Load("spin_tick");
    Ref<game::swipeController> swipeRef(swipe);
    Button* left = kit::RoundButton(root, "leftBtn", "next", "orange", InTabArea(kCarouselShare, {{0, 1}, {46, carouselY}, {84, 84}}), [swipeRef] {
        if (swipeRef) swipeRef->DotsBtnAction(0);
    });
    left->transform()->Find("Icon")->localEulerAngles = {0, 0, 180};
    left->gameObject()->SetActive(false);
    Button* right = kit::RoundButton(root, "rightBtn", "next", "orange", InTabArea(kCarouselShare, {{1, 1}, {-46, carouselY}, {84, 84}}), [swipeRef] {
        if (swipeRef) swipeRef->DotsBtnAction(1);
    });
    swipe->leftBtn = Ref<GameObject>(left->gameObject());
    swipe->rightBtn = Ref<GameObject>(right->gameObject());

    // The unlock result: the won blade on rays, over the whole shop.
    GameObject* result = kit::Panel(b.canvas, "weaponBuyCompletePanel", "New Blade!", {560, 640}, "#4cd964");
    Transform* card = kit::CardOf(result);
    Image* rays = kit::Picture(card, "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, -20}, {460, 460}});
    rays->color = Color(1, 1, 1, 0.8f);
    Image* won = kit::Picture(card, "weaponWinImage", Sprite(), {{0.5f, 0.5f}, {0, -20}, {200, 320}});
    won->preserveAspect = true;
    w->weaponWinImage = Ref<Image>(won);
    CardText(card, "Caption", "It is yours, and in your hand!", {{0.5f, 0}, {0, 70}, {480, 44}}, 30);
    auto* show = result->AddComponent<kit::ShowEffect>();
    show->pop = Ref<Transform>(card);
    show->backdrop = Ref<Image>(result->GetComponent<Image>());
    result->SetActive(false);
    w->weaponBuyCompletePanel = Ref<GameObject>(result);
    b.Popup(result);

    // The store of the priced list, a panel of its own.
    kit::PillButton(root, "BladeStore", "Store", "purple", {{1, 1}, {-196, -36}, {116, 62}},
                    [menu = Ref<game::MainMenuController>(b.menu), store = Ref<GameObject>(b.bladeStore)] {
                        if (!menu) return;
                        menu->ClickPlay();
                        if (menu->ShopPanel) menu->ShopPanel->SetActive(false);
                        if (store) store->SetActive(true);
                        if (game::ShopPanelController::instance) game::ShopPanelController::instance->UpdateButtonsStatus();
                    });
}

}  // namespace scenes::shops
