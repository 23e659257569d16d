// The blade store: every weapon at its coin price in a scrolling list of cards, the question
// before a purchase, the notice when the coins do not reach, and three video offers.
#include <string>

#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/kit/OnlyInView.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/WalletCounter.h"
#include "scenes/kit/WholeRows.h"
#include "scenes/shops/ShopParts.h"
#include "shops/ShopPanelController.h"

namespace scenes::shops {

using namespace engine;
using game::ShopPanelController;
using kit::Place;

namespace {

using StoreRef = Ref<ShopPanelController>;

constexpr int kColumns = 3;
constexpr Vector2 kCard{192, 250};
constexpr float kRowGap = 12;   // between rows of cards
constexpr int kVisibleRows = 3;  // the list window's rows on the reference screen, to the room above the videos
// On a taller screen the window takes as many more whole rows as the card gains room for, and the
// counters and the list come down by this share of what is left over.
constexpr float kShare = 0.5f;

// `page`: the panel takes the whole screen as the shop does (its card on one opaque page, so
// nothing under it is drawn); otherwise its backdrop darkens what is under the card.
GameObject* PopPanel(Transform* parent, const std::string& name, const std::string& title, Vector2 size, const std::string& header,
                     bool page = false) {
    GameObject* panel = kit::Panel(parent, name, title, size, header);
    auto* show = panel->AddComponent<kit::ShowEffect>();
    show->pop = Ref<Transform>(kit::CardOf(panel));
    if (page) {
        DressAsPage(panel);
    } else {
        show->backdrop = Ref<Image>(panel->GetComponent<Image>());
    }
    panel->SetActive(false);
    return panel;
}

void Card(Build& b, ShopPanelController* store, Transform* content, int i) {
    const ShopContent::Weapon& weapon = b.content->weapons[static_cast<size_t>(i)];
    const int col = i % kColumns, row = i / kColumns;
    // A light card: the blade in its slot, the name, the price and the button on the page itself
    // (a framed card each would draw the list twice over).
    Transform* card = kit::Node(content, "Item" + std::to_string(i),
                                {{0.5f, 1}, {(static_cast<float>(col) - 1) * (kCard.x + 12), -kCard.y / 2 - static_cast<float>(row) * (kCard.y + kRowGap)},
                                 kCard})->transform();
    Image* slot = kit::Picture(card, "Slot", Sprite("ui/slot"), {{0.5f, 1}, {0, -58}, {108, 108}});
    kit::Picture(slot->transform(), "Blade", weapon.data.weaponImg, {{0.5f, 0.5f}, {0, 0}, {76, 88}})->preserveAspect = true;
    CardText(card, "Name", weapon.data.weaponName, {{0.5f, 1}, {0, -128}, {176, 30}}, 24);
    PriceTag tag = MakePriceTag(card, "WeaponPriceText", {{0.5f, 1}, {0, -162}, {130, 34}}, 28);
    tag.diamond->SetActive(false);
    tag.label->text = std::to_string(weapon.price);
    store->WeaponPriceText.emplace_back(tag.label);
    store->WeaponPrice.push_back(weapon.price);
    Button* face = FaceButton(card, "ActionButton", {{0.5f, 0}, {0, 40}, {160, 62}}, [ref = StoreRef(store), i] {
        if (ref) ref->InPanelButtonAction(i);
    });
    store->ActionButtons.emplace_back(face);
}

}  // namespace

void BuildBladeStore(Build& b) {
    GameObject* panel = PopPanel(b.canvas, "BladeStorePanel", "Blade Store", kPageCard, "#9b5de5", true);
    Transform* card = kit::CardOf(panel);
    auto* store = panel->AddComponent<ShopPanelController>();
    store->BuySprite = Sprite(kBuyFace);
    store->UseSprite = Sprite(kUseFace);
    store->UsedSprite = Sprite(kUsedFace);
    store->BuyPlayerPref = "weapon_unlocked";
    kit::RoundButton(card, "mmBack", "close", "red", {{1, 1}, {-18, -18}, {96, 96}}, [ref = StoreRef(store)] {
        if (ref) ref->ShopPanelBtnActio("mmBack");
    });
    Text* coins = kit::Counter(card, "TotalCoins", "coin", {{0.5f, 1}, {-150, -228}, {220, 60}});
    kit::FollowPurse(coins, kit::WalletCounter::Currency::Coins);
    Text* gems = kit::Counter(card, "TotalDiamonds", "diamond", {{0.5f, 1}, {110, -228}, {200, 60}});
    kit::FollowPurse(gems, kit::WalletCounter::Currency::Diamonds);

    // The list: cards three to a row in a window that scrolls up and down. The window holds
    // whole rows and the content ends on its last card, so the list rests on whole rows at
    // either end and no Buy pill is cut by the window's edge.
    const float window = kVisibleRows * kCard.y + (kVisibleRows - 1) * kRowGap;
    GameObject* view = kit::Node(card, "List", {{0.5f, 1}, {0, -276}, {620, window}});
    static_cast<RectTransform*>(view->transform())->pivot = {0.5f, 1};  // grows downwards from under the counters
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    const int rows = (ShopContent::kWeapons + kColumns - 1) / kColumns;
    auto* fit = view->AddComponent<kit::WholeRows>();
    fit->card = Ref<RectTransform>(static_cast<RectTransform*>(card));
    for (Text* counter : {coins, gems}) fit->above.emplace_back(static_cast<RectTransform*>(counter->transform()->parent()));
    fit->referenceHeight = kPageCard.y;
    fit->rows = kVisibleRows;
    fit->maxRows = rows;
    fit->rowHeight = kCard.y;
    fit->rowGap = kRowGap;
    fit->share = kShare;
    fit->Place();
    const float height = static_cast<float>(rows) * (kCard.y + kRowGap) - kRowGap;
    GameObject* content = kit::Node(view->transform(), "Content", {{0.5f, 1}, {0, 0}, {620, height}});
    auto* rect = static_cast<RectTransform*>(content->transform());
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    scroll->content = Ref<RectTransform>(rect);
    for (int i = 0; i < ShopContent::kWeapons; ++i) Card(b, store, content->transform(), i);
    view->AddComponent<kit::OnlyInView>()->content = Ref<RectTransform>(rect);  // the rows in the window

    // Three videos: coins, more coins, diamonds.
    struct Offer {
        const char* name;
        const char* label;
        const char* colour;
        void (ShopPanelController::*request)();
    };
    const Offer offers[] = {{"WatchVideo", "+300", "green", &ShopPanelController::WatchVideo},
                            {"WatchVideo2", "+500", "orange", &ShopPanelController::WatchVideo2},
                            {"DiamondWatchVideo", "+30", "blue", &ShopPanelController::DiamondWatchVideo}};
    for (size_t k = 0; k < std::size(offers); ++k) {
        const Offer& o = offers[k];
        Button* video = kit::PillButton(card, o.name, o.label, o.colour, {{0.5f, 0}, {(static_cast<float>(k) - 1) * 204, 80}, {192, 78}},
                                        [ref = StoreRef(store), request = o.request] {
                                            if (!ref) return;
                                            ((*ref).*request)();
                                            RequestVideo();
                                        });
        kit::Icon(video->transform(), "VideoIcon", "video", {{0, 0.5f}, {36, 3}, {46, 46}});
        kit::Icon(video->transform(), "Reward", k == 2 ? "diamond" : "coin", {{1, 0.5f}, {-34, 3}, {40, 40}});
    }

    // The question before a purchase.
    GameObject* sure = PopPanel(b.canvas, "AreYouSurePanel", "Buy this blade?", {560, 420}, "#ff9f1c");
    Transform* sureCard = kit::CardOf(sure);
    CardText(sureCard, "Question", "It will be yours for good.", {{0.5f, 0.5f}, {0, 10}, {480, 50}}, 32);
    Button* yes = kit::PillButton(sureCard, "AreYouSureBuyBtn", "Buy", "green", {{0.5f, 0}, {-130, 80}, {220, 90}});
    kit::PillButton(sureCard, "No", "No", "red", {{0.5f, 0}, {130, 80}, {220, 90}}, [ref = StoreRef(store)] {
        if (ref) ref->ShopPanelBtnActio("subPanelBack");
    });
    store->AreYouSurePanel = Ref<GameObject>(sure);
    b.Popup(sure);
    store->AreYouSureBuyBtn = Ref<Button>(yes);

    // What the coins do not reach: the blade, and a way to earn coins.
    GameObject* poor = PopPanel(b.canvas, "DontHaveEnoughCashPanel", "Not Enough Coins", {560, 620}, "#ff4d5e");
    Transform* poorCard = kit::CardOf(poor);
    for (int i = 1; i < ShopContent::kWeapons; ++i) {
        Image* pic = kit::Picture(poorCard, "unlock" + std::to_string(i), b.content->weapons[static_cast<size_t>(i)].data.weaponImg,
                                  {{0.5f, 0.5f}, {0, 50}, {120, 220}});
        pic->preserveAspect = true;
        pic->gameObject()->SetActive(false);
        store->unlock.emplace_back(pic->gameObject());
    }
    CardText(poorCard, "Hint", "Watch a video for coins:", {{0.5f, 0}, {0, 190}, {480, 44}}, 30);
    Button* earn = kit::PillButton(poorCard, "WatchVideo", "+300", "green", {{0.5f, 0}, {-120, 90}, {210, 86}}, [ref = StoreRef(store)] {
        if (!ref) return;
        ref->WatchVideo();
        ref->ShopPanelBtnActio("subPanelBack");
        RequestVideo();
    });
    kit::Icon(earn->transform(), "VideoIcon", "video", {{0, 0.5f}, {38, 3}, {46, 46}});
    kit::PillButton(poorCard, "subPanelBack", "OK", "blue", {{0.5f, 0}, {120, 90}, {210, 86}}, [ref = StoreRef(store)] {
        if (ref) ref->ShopPanelBtnActio("subPanelBack");
    });
    store->DontHaveEnoughCashPanel = Ref<GameObject>(poor);
    b.Popup(poor);

    // Its page, card and rows seldom change: kept in the static background (a scroll or a price
    // shown anew is drawn again where it changes).
    kit::MarkStaticBackground(panel);
    panel->SetActive(false);
    b.bladeStore = panel;
}

}  // namespace scenes::shops
