// The daily reward panel: the free gift, the four video slots on calendar pages (coins, diamonds,
// more diamonds, a treasure; each page shows whether it is locked, open, next or claimed), the
// time until the offer renews, the treasure's reveal, and the marker on the dock's daily button.
#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/Daily_Reward.h"
#include "menu/MainMenuController.h"
#include "scenes/Content.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/DailyPageLook.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/UiBurst.h"
#include "scenes/shops/ShopContent.h"

namespace scenes::menu {

using namespace engine;
using game::Daily_Reward;
using kit::Place;

namespace {

using DailyRef = Ref<Daily_Reward>;

// One page's printed text and art. The amount is only a caption: a press passes on the page's
// index, so changing "300" here alters what the player reads and not what is paid. The pointers
// refer to string literals, which live as long as the program.
struct Slot {
    const char* day;
    const char* icon;    // what it pays
    const char* amount;
    const char* top;     // the page's colour
    const char* topDark;
};
// Entry i belongs to page i, the same index used for claim, locks, allReward and reward_btn. If
// kSlots grows without a new row here, the missing row holds null pointers that VideoSlots would
// pass on as text.
constexpr Slot kSlots[Daily_Reward::kSlots] = {
    {"Day 1", "ui/icons/coin_pile", "300", "#ffb300", "#c46a00"},
    {"Day 2", "ui/icons/diamond", "50", "#3da5ff", "#1a5fc9"},
    {"Day 3", "ui/icons/diamond_pile", "100", "#9b5de5", "#5b2aa5"},
    {"Day 4", "menu/treasure", "?", "#ff4d5e", "#a81a2a"},
};

// A dim cover with a big check: what was taken.
GameObject* Taken(Transform* parent, const char* name, Vector2 size) {
    // The cover is a child of what it covers, so callers make it after the contents that it has to
    // hide.
    GameObject* cover = kit::Node(parent, name, {{0.5f, 0.5f}, {0, 0}, size});
    Image* dim = cover->AddComponent<Image>();
    dim->sprite = Sprite("ui/slot");
    dim->color = Color(0.18f, 0.1f, 0.25f, 0.55f);
    // Half the shorter side keeps the check inside either shape: a 140 by 196 page gets a check of
    // 70, the 560 by 230 gift one of 115.
    const float check = std::min(size.x, size.y) * 0.5f;
    kit::Icon(cover->transform(), "Check", "check", {{0.5f, 0.5f}, {0, 0}, {check, check}});
    // For a calendar page this active flag is the record of the claim itself:
    // DailyPageLook::StateOf reads locks[i]->activeSelf() as claimed. A cover left shown here
    // would make the page count as taken.
    cover->SetActive(false);
    return cover;
}

// The free gift's title, amount and Claim pill stand in one column right of the gift, kept left
// and low enough that the title clears the star on the frame's top right corner.
constexpr float kGiftColumn = 76;

// Builds the gift on the left and its text column on the right, then leaves only the claimed cover
// in d. The Claim pill reaches FreeReward through a Ref that is tested at each press.
void FreeGift(Daily_Reward& d, Transform* card) {
    GameObject* gift = kit::Node(card, "FreeReward", {{0.5f, 0.5f}, {0, 140}, {560, 230}});
    kit::Picture(gift->transform(), "Frame", Sprite("ui/slot_selected"), {{0.5f, 0.5f}, {0, 0}, {560, 230}});
    Image* rays = kit::Picture(gift->transform(), "Rays", Sprite("ui/rays"), {{0, 0.5f}, {130, 0}, {300, 300}});
    rays->raycastTarget = false;
    // A relative turn of 360 ends at the angle it began from, so restarting every 12 seconds shows
    // no jump.
    Tween::LocalRotate(rays->transform(), 360.f, 12.f).SetLoops(-1, Loop::Restart).SetRelative();
    Image* icon = kit::Icon(gift->transform(), "Gift", "gift", {{0, 0.5f}, {130, 4}, {170, 170}});
    // Starting at -5 and tweening to 5 gives a swing of ten degrees; Yoyo runs it back, 0.6
    // seconds each way.
    icon->transform()->localEulerAngles.z = -5;
    Tween::LocalRotate(icon->transform(), 5.f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    kit::Label(gift->transform(), "Title", "Free Gift", {{0.5f, 0.5f}, {kGiftColumn, 56}, {300, 56}}, {.size = 44, .color = kit::palette::orange});
    GameObject* amount = kit::Node(gift->transform(), "Amount", {{0.5f, 0.5f}, {kGiftColumn, 4}, {240, 56}});
    kit::Icon(amount->transform(), "Coin", "coin", {{0.5f, 0.5f}, {-60, 0}, {52, 52}});
    kit::Label(amount->transform(), "Value", std::to_string(Daily_Reward::kFreeCoins), {{0.5f, 0.5f}, {30, 0}, {120, 56}},
               {.size = 46, .color = kit::palette::gold});
    kit::PillButton(gift->transform(), "FreeRewardBtn", "Claim", "green", {{0.5f, 0.5f}, {kGiftColumn, -64}, {240, 92}},
                    [r = DailyRef(&d)] {
                        if (r) r->FreeReward();
                    });
    // Once taken, the check goes on the gift and the caption on a plate that hides the Claim pill,
    // so neither is read through the other.
    GameObject* claimed = Taken(gift->transform(), "freeClaimed", {560, 230});
    // The lookup depends on the child name "Check" given in Taken; rename both together, since the
    // result is used straight away.
    auto* check = static_cast<RectTransform*>(claimed->transform()->Find("Check"));
    // The check moves from the cover's centre to the gift icon's own anchor and offset, left
    // middle and {130, 4}. Moving the icon means moving this too.
    check->anchorMin = check->anchorMax = {0, 0.5f};
    check->anchoredPosition = {130, 4};
    // The plate shares the pill's centre and height and is 330 wide against 240, so it overlaps
    // the pill by 45 on each side.
    Image* plate = kit::Picture(claimed->transform(), "Plate", Sprite("ui/counter"), {{0.5f, 0.5f}, {kGiftColumn, -64}, {330, 92}});
    kit::Label(plate->transform(), "Caption", "Claimed! More soon.", {{0.5f, 0.5f}, {0, 2}, {300, 56}}, {.size = 32});
    d.freeClaimed = Ref<GameObject>(claimed);
}

// Makes each page with its glow, buttons and covers, stores the parts in d under the page's index,
// and adds a DailyPageLook that works out the page's look from those same parts. No separate state
// is kept for the look.
void VideoSlots(Daily_Reward& d, Transform* card) {
    const Vector2 page{140, 196};
    for (int i = 0; i < Daily_Reward::kSlots; ++i) {
        const size_t k = static_cast<size_t>(i);
        const Slot& s = kSlots[k];
        // Centres the four pages on the card: x is -222, -74, 74 and 222. A step of 148 leaves
        // gaps of 8 between pages 140 wide, and the row spans -292 to 292 on a card 640 wide.
        const float x = (static_cast<float>(i) - 1.5f) * 148.f;
        // Behind the page, the frame that marks the day to open next.
        Image* glow = kit::Picture(card, "Glow" + std::to_string(i), Sprite("ui/slot_selected"), {{0.5f, 0.5f}, {x, -150}, page + Vector2{22, 22}});
        // The glow is a child of the card, not of the page, so it has to be handed to the page's
        // look separately below.
        glow->raycastTarget = false;
        Tween::Scale(glow->transform(), 1.05f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
        glow->gameObject()->SetActive(false);
        GameObject* slot = kit::Node(card, "Slot" + std::to_string(i), {{0.5f, 0.5f}, {x, -150}, page});
        Image* bg = slot->AddComponent<Image>();
        // One card drawing serves the four pages; the TOP and TOP_DARK values recolour it from the
        // page's row in kSlots.
        bg->sprite = Sprite("menu/daily_card", {{"TOP", s.top}, {"TOP_DARK", s.topDark}});
        Button* b = slot->AddComponent<Button>();
        b->targetGraphic = Ref<Graphic>(bg);
        // This flag is state as well as an input switch: StateOf treats an unclaimed page as
        // locked when its button is not interactable and its Claim is hidden.
        b->interactable = i == 0;  // the days open one after another
        // WatchVideo comes first because it carries the page's index; ShowRewardedVideo takes no
        // argument and cannot tell which page asked.
        b->onClick.AddListener([r = DailyRef(&d), i] {
            if (!r) return;
            MenuClick();
            r->WatchVideo(i);
            ShowRewardedVideo();
        });
        kit::Label(slot->transform(), "Day", s.day, {{0.5f, 1}, {0, -38}, {130, 40}}, {.size = 28});
        // The prize's picture and amount share one parent, so a single SetActive on allReward[k]
        // hides or shows both.
        GameObject* face = kit::Fill(slot->transform(), "allReward");
        Image* pic = kit::Picture(face->transform(), "Icon", Sprite(s.icon), {{0.5f, 0.5f}, {0, -12}, {78, 78}});
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        kit::Label(face->transform(), "Amount", s.amount, {{0.5f, 0}, {0, 28}, {120, 40}}, {.size = 34, .color = kit::palette::ink, .shadow = false, .outline = false});
        Image* video = kit::Icon(slot->transform(), "VideoIcon", "video", {{1, 0}, {-20, 20}, {42, 42}});
        // The padlock has the prize picture's centre, {0, -12}, and at 64 against 78 leaves the
        // picture's edge visible round it.
        Image* padlock = kit::Icon(slot->transform(), "Padlock", "lock", {{0.5f, 0.5f}, {0, -12}, {64, 64}});
        padlock->gameObject()->SetActive(false);
        // While this pill is active StateOf counts the page as waiting: an unclaimed one takes the
        // glow ahead of pages that are merely open, and its video badge goes. The press completes
        // the page with CompleteVideo(i).
        Button* claim = kit::PillButton(slot->transform(), "claim", "Claim", "green", {{0.5f, 0.5f}, {0, -20}, {124, 70}},
                                        [r = DailyRef(&d), i] {
                                            if (r) r->CompleteVideo(i);
                                        });
        claim->gameObject()->SetActive(false);
        // DailyPageLook indexes claim, locks and reward_btn for the whole calendar, not just its
        // own page, so these must be filled for each i. The claimed cover is made here, after the
        // pill and the prize, to lie over them.
        d.allReward[k] = Ref<GameObject>(face);
        d.claim[k] = Ref<GameObject>(claim->gameObject());
        d.locks[k] = Ref<GameObject>(Taken(slot->transform(), "locks", page));
        d.reward_btn[k] = Ref<Button>(b);
        // With the flags as built, page 0 is usable and becomes Next, with glow and badge, while
        // pages 1 to 3 come out Locked, with padlocks. Claiming page 0 and enabling page 1 moves
        // the glow to page 1.
        auto* look = slot->AddComponent<DailyPageLook>();
        look->daily = DailyRef(&d);
        look->slot = i;
        look->glow = Ref<GameObject>(glow->gameObject());
        look->padlock = Ref<GameObject>(padlock->gameObject());
        look->video = Ref<GameObject>(video->gameObject());
    }
}

// Builds the hidden reveal and gives d the picture and text to fill, together with the coin,
// diamond and blade sprites that can go into the picture.
void TreasureReveal(Daily_Reward& d, Transform* card, const Content* content) {
    // The size equals the card's, 640 by 1000, so the dim image covers the whole card; a change of
    // card size has to be repeated here.
    GameObject* t = kit::Node(card, "treasure", {{0.5f, 0.5f}, {0, 0}, {640, 1000}});
    Image* dim = t->AddComponent<Image>();
    dim->color = Color(0.06f, 0.03f, 0.10f, 0.75f);
    Image* rays = kit::Picture(t->transform(), "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 60}, {560, 560}});
    Tween::LocalRotate(rays->transform(), 360.f, 10.f).SetLoops(-1, Loop::Restart).SetRelative();
    Image* chest = kit::Picture(t->transform(), "Chest", Sprite("menu/treasure"), {{0.5f, 0.5f}, {0, -110}, {260, 236}});
    chest->preserveAspect = true;
    Image* item = kit::Picture(t->transform(), "treasure_Item", Sprite("ui/icons/coin_pile"), {{0.5f, 0.5f}, {0, 120}, {200, 200}});
    item->preserveAspect = true;
    Tween::Scale(item->transform(), 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Text* what = kit::Label(t->transform(), "treasureText", "", {{0.5f, 0.5f}, {0, 0}, {500, 70}}, {.size = 56, .color = kit::palette::gold});
    t->SetActive(false);
    d.treasure = Ref<GameObject>(t);
    d.treasure_Item = Ref<Image>(item);
    d.treasureText = Ref<Text>(what);
    d.treasure_coin = Sprite("ui/icons/coin_pile");
    d.treasure_diamond = Sprite("ui/icons/diamond_pile");
    // Weapons 12 to 23, the priced blades from the second unlock panel upward.
    const ShopContent* shop = content ? &content->Table<ShopContent>() : nullptr;
    // The upper bound is included and one sprite is pushed per weapon in order, so weapon w
    // follows the first by w - kFirstTreasureWeapon places. Without content, or with a short
    // weapon table, the cleaver fills the place and the later indices do not shift.
    for (int w = Daily_Reward::kFirstTreasureWeapon; w <= 23; ++w)
        d.treasure_wpn.push_back(shop && static_cast<size_t>(w) < shop->weapons.size() ? shop->weapons[static_cast<size_t>(w)].data.weaponImg
                                                                                       : Sprite("blades/cleaver"));
}

}  // namespace

// The component is added before the parts, which store themselves in it and bind their buttons to
// it. The context needs its canvas and menu set, and the dock should already exist if it is to get
// a marker.
void BuildDailyPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "dailyReward", "Daily Reward", {640, 1000}, "#ff9f1c", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    // Closing goes through the controller's DailyReward(false) rather than hiding the panel
    // directly, so the controller takes part in it.
    CloseButton(card, [m = Ref<game::MainMenuController>(ctx.menu)] {
        if (m) m->DailyReward(false);
    });
    auto* d = panel->AddComponent<Daily_Reward>();
    // Half the card's height less two offsets: 500 - 155.6 - 52 is about 292.4. The counters, 64
    // high, then end near 260, just above the gift's upper edge at 255.
    const float top = 500 - 1000.f * 112 / 720 - 52;
    d->cointxt = Ref<Text>(kit::Counter(card, "cointxt", "coin", {{0.5f, 0.5f}, {-140, top}, {220, 64}}));
    d->diamondTxt = Ref<Text>(kit::Counter(card, "diamondTxt", "diamond", {{0.5f, 0.5f}, {140, top}, {220, 64}}));
    FreeGift(*d, card);
    Line(card, "VideoCaption", "Watch a video to open each gift in turn", {{0.5f, 0.5f}, {0, -10}, {560, 44}}, 30);
    Line(card, "TreasureCaption", "The chest holds coins, gems or a new blade!", {{0.5f, 0.5f}, {0, -290}, {560, 44}}, 28);
    VideoSlots(*d, card);
    // Halfway between the chest's caption and the card's foot.
    GameObject* renew = kit::Node(card, "Renew", {{0.5f, 0}, {0, 106}, {560, 70}});
    Line(renew->transform(), "Caption", "New gifts in", {{0.5f, 0.5f}, {-80, 0}, {260, 50}}, 34);
    d->dailyText = Ref<Text>(kit::Label(renew->transform(), "dailyText", "", {{0.5f, 0.5f}, {120, 0}, {200, 60}},
                                        {.size = 42, .color = kit::palette::orange, .shadow = false}));
    // Each flight starts at the card's centre and lands 70 left of its counter's centre, inside
    // the counter: -140 - 70 = -210 for coins, 140 - 70 = 70 for diamonds.
    d->coin_anim = Ref<GameObject>(RewardFlight(card, "coin_anim", "coin", {0, 0}, {-210, top}));
    d->gem_anim = Ref<GameObject>(RewardFlight(card, "gem_anim", "diamond", {0, 0}, {70, top}));
    TreasureReveal(*d, card, ctx.content);
    d->clap = AudioClip::Load("reward");
    d->weaponBuyClip = AudioClip::Load("cash");
    ctx.menu->dailyReward = Ref<GameObject>(panel);
    ctx.popups.emplace_back(panel);

    // The marker on the dock's daily button; the button hides it as it opens the panel.
    Transform* dockButton = ctx.canvas->Find("MainMenuPanel/Dock/DailyRewardButton");
    // Without the dock button only the marker is skipped; the panel is already complete and
    // registered by now.
    if (!dockButton) return;
    GameObject* dockDaily = dockButton->gameObject();
    Image* marker = kit::Picture(dockDaily->transform(), "rewardsNotification", Sprite("ui/badge"), {{1, 1}, {-14, -14}, {44, 44}});
    kit::Label(marker->transform(), "Mark", "!", {{0.5f, 0.5f}, {0, 2}, {40, 40}}, {.size = 30});
    marker->gameObject()->SetActive(false);
    // DailyReward, without the underscore, is a different class from the panel's Daily_Reward: it
    // sits on the dock button and holds the marker.
    auto* notice = dockDaily->AddComponent<game::DailyReward>();
    notice->rewardsNotification = Ref<GameObject>(marker->gameObject());
    // This listener is added to the button already on the dock, beside whatever that button does
    // itself.
    if (auto* b = dockDaily->GetComponent<Button>())
        b->onClick.AddListener([n = Ref<game::DailyReward>(notice)] {
            if (n) n->OnClaimButtonClick();
        });
}

}  // namespace scenes::menu
