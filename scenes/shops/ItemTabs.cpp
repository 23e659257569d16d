// The theme tab and the juicer tab. Both show a large preview with its price, a sideways list of
// items (a picture to preview, the price, the buy/use/used button), a bar and five page dots; the
// juicers add the video counter, the unlock button and the new badge.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "core/SaveKeys.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/ShowWhile.h"
#include "scenes/shops/PreviewName.h"
#include "scenes/shops/ShopParts.h"
#include "shops/BgShopController.h"
#include "shops/JuicerShop.h"
#include "shops/ShopActions.h"

namespace scenes::shops {

using namespace engine;
using kit::Place;

namespace {

constexpr float kItemWidth = 136;
constexpr float kListY = -596;
// On a taller screen the tab's area grows (kTabArea): the preview with what stands beside it and
// the list come down by these shares of it, so the room goes between them and under the dots.
constexpr float kPreviewShare = 0.3f, kListShare = 0.7f;

// What a tab's builder needs to know about its kind of item.
struct ItemLook {
    Vector2 preview;    // the large preview's size
    Vector2 thumb;      // the list's picture
    const char* frame;  // the art behind pictures
};

// The shared part of both tabs; `select` previews item i, `current` is the shop's previewed item.
template <class Shop>
Text* ItemTab(Build& b, Shop* shop, Transform* root, const std::vector<ShopContent::Item>& items, const ItemLook& look,
              std::vector<int>& prices, std::vector<Ref<Text>>& priceTexts, void (Shop::*select)(int), int Shop::*current) {
    Counters counters = CounterRow(root, {{0, 1}, {90, -36}, {176, 56}}, {{0, 1}, {276, -36}, {176, 56}});
    shop->TotalCoins = Ref<Text>(counters.coins);
    shop->totaldiamonds_t = Ref<Text>(counters.diamonds);
    shop->BuySprite = Sprite(kBuyFace);
    shop->UseSprite = Sprite(kUseFace);
    shop->UsedSprite = Sprite(kUsedFace);

    // The preview, with the item's name and price beside it.
    Image* frame = kit::Picture(root, "PreviewFrame", Sprite(look.frame),
                                InTabArea(kPreviewShare, {{0, 1}, {24 + look.preview.x / 2 + 20, -80 - look.preview.y / 2 - 20},
                                                          look.preview + Vector2{40, 40}}));
    Image* preview = kit::Picture(frame->transform(), "mainBg", items[0].picture, {{0.5f, 0.5f}, {0, 0}, look.preview});
    preview->preserveAspect = true;
    shop->mainBg = Ref<Image>(preview);
    const float side = 24 + look.preview.x + 24 + (620 - 48 - look.preview.x - 24) / 2;
    Text* name = kit::Label(root, "PreviewName", items[0].name, InTabArea(kPreviewShare, {{0, 1}, {side, -112}, {300, 48}}), {.size = 38});
    PriceTag tag = MakePriceTag(root, "bgPrice", InTabArea(kPreviewShare, {{0, 1}, {side, -172}, {170, 48}}), 40);
    shop->bgPrice = Ref<Text>(tag.label);
    shop->currency = {Ref<GameObject>(tag.coin), Ref<GameObject>(tag.diamond)};
    Text* coins2 = CardText(root, "totalCoins_t", "0", InTabArea(kPreviewShare, {{0, 1}, {side, -216}, {200, 30}}), 24);
    coins2->gameObject()->SetActive(false);  // the second coin label; the counter above says it
    shop->totalCoins_t = Ref<Text>(coins2);

    // The list, with a bar and page dots under it.
    const float width = kItemWidth * static_cast<float>(items.size()) + 8;
    SideList list = MakeSideList(root, "List", InTabArea(kListShare, {{0.5f, 1}, {0, kListY}, {600, 250}}), width);
    Ref<Shop> ref(shop);
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        Transform* item = kit::Node(list.content, "Item" + std::to_string(i),
                                    {{0, 0.5f}, {8 + kItemWidth * (static_cast<float>(i) + 0.5f), 0}, {kItemWidth - 8, 250}})->transform();
        GameObject* thumbGo = kit::Node(item, "Preview", {{0.5f, 1}, {0, -look.thumb.y / 2 - 6}, look.thumb + Vector2{12, 12}});
        Image* thumbFrame = thumbGo->AddComponent<Image>();
        thumbFrame->sprite = Sprite(look.frame);
        Button* pick = thumbGo->AddComponent<Button>();
        pick->targetGraphic = Ref<Graphic>(thumbFrame);
        pick->onClick.AddListener([ref, select, index] {
            if (ref) ((*ref).*select)(index);
        });
        kit::Picture(thumbGo->transform(), "Picture", items[i].picture, {{0.5f, 0.5f}, {0, 0}, look.thumb})->preserveAspect = true;
        Text* price = CardText(item, "Price", std::to_string(items[i].price), {{0.5f, 0}, {0, 70}, {kItemWidth - 10, 28}}, 24);
        priceTexts.emplace_back(price);
        prices.push_back(items[i].price);
        Button* face = FaceButton(item, "ActionButton", {{0.5f, 0}, {0, 30}, {kItemWidth - 14, 52}}, [ref, index] {
            if (ref) ref->InPanelButtonAction(index);
        });
        shop->ActionButtons.emplace_back(face);
        shop->allBgs.push_back(items[i].picture);
    }
    shop->bar = Ref<Scrollbar>(list.bar);
    list.bar->onValueChanged.AddListener([ref](float) {
        if (ref) ref->OnScrollValueChanged();
    });
    GameObject* dots = kit::PageDots(root, "Dots", 5, InTabArea(kListShare, {{0.5f, 1}, {0, kListY - 166}, {200, 22}}));
    for (int d = 0; d < 5; ++d) {
        Image* lit = kit::Picture(dots->transform()->GetChild(d), "dots" + std::to_string(d), Sprite("ui/dot_on"), {{0.5f, 0.5f}, {0, 0}, {22, 22}});
        lit->gameObject()->SetActive(d == 0);
        shop->dots.emplace_back(lit->gameObject());
    }
    auto* follow = root->gameObject()->AddComponent<PreviewName>();
    follow->label = Ref<Text>(name);
    for (const ShopContent::Item& item : items) follow->names.push_back(item.name);
    follow->previewed = [ref, current] { return ref ? (*ref).*current : 0; };
    (void)b;
    return name;
}

Button* VideoPill(Transform* parent, const std::string& name, const std::string& label, Place place, std::function<void()> onClick) {
    Button* b = kit::PillButton(parent, name, label, "blue", place, std::move(onClick));
    kit::Icon(b->transform(), "VideoIcon", "video", {{0, 0.5f}, {place.size.y * 0.5f, 3}, {place.size.y * 0.6f, place.size.y * 0.6f}});
    static_cast<RectTransform*>(b->transform()->Find("Label"))->anchoredPosition.x += place.size.y * 0.22f;
    return b;
}

}  // namespace

void BuildThemeTab(Build& b, GameObject* area) {
    auto* shop = area->AddComponent<game::BgShopController>();
    const ItemLook look{{190, 338}, {84, 150}, "ui/slot"};
    Transform* root = area->transform();
    ItemTab(b, shop, root, b.content->themes, look, shop->BgPrice, shop->BgPriceText, &game::BgShopController::BgSelect,
            &game::BgShopController::currentBg);
    shop->buyClip = AudioClip::Load("cash");
    // A video unlocks the theme on show (the reward's completion does it). The offer is there
    // only while that theme is not yet owned: a video watched for an owned one would pay nothing.
    Ref<game::BgShopController> ref(shop);
    Text* hint = CardText(root, "VideoHint", "or watch a video:", InTabArea(kPreviewShare, {{0, 1}, {418, -262}, {300, 34}}), 26);
    Button* video = VideoPill(root, "watchVideoChance", "Free", InTabArea(kPreviewShare, {{0, 1}, {418, -318}, {220, 78}}), [ref] {
        if (!ref) return;
        ref->watchVideoChance();
        RequestVideo();
    });
    auto* offer = root->gameObject()->AddComponent<kit::ShowWhile>();
    offer->shown = {Ref<GameObject>(hint->gameObject()), Ref<GameObject>(video->gameObject())};
    offer->condition = [ref] { return ref && !game::shop::Owned(game::keys::Bg_unlocked, ref->currentBg); };
}

void BuildJuicerTab(Build& b, GameObject* area) {
    auto* shop = area->AddComponent<game::JuicerShop>();
    const ItemLook look{{230, 292}, {96, 122}, "ui/slot"};
    Transform* root = area->transform();
    ItemTab(b, shop, root, b.content->juicers, look, shop->juicerPrice, shop->juicerPriceText, &game::JuicerShop::JuicerSelect,
            &game::JuicerShop::currentJuicer);
    Ref<game::JuicerShop> ref(shop);

    // The new badge on the preview's corner.
    GameObject* badge = kit::Picture(root, "new_icon", Sprite("ui/badge"), InTabArea(kPreviewShare, {{0, 1}, {234, -104}, {96, 96}}))->gameObject();
    kit::Label(badge->transform(), "Word", "NEW", {{0.5f, 0.5f}, {0, 0}, {70, 34}}, {.size = 28});
    badge->SetActive(false);
    shop->new_icon = Ref<GameObject>(badge);

    // Three videos unlock a cheap juicer: the counter, the watch button, then the unlock button.
    const float x = 438;
    Text* counter = kit::Label(root, "videoText", "0/3", InTabArea(kPreviewShare, {{0, 1}, {x, -262}, {200, 40}}), {.size = 34});
    shop->videoText = Ref<Text>(counter);
    Button* watch = VideoPill(root, "getBgVideo", "Watch", InTabArea(kPreviewShare, {{0, 1}, {x, -320}, {220, 78}}), [ref] {
        if (!ref) return;
        ref->watchVideoChance();
        RequestVideo();
    });
    watch->gameObject()->SetActive(false);
    shop->getBgVideo = Ref<GameObject>(watch->gameObject());
    Button* unlock = kit::PillButton(root, "videoToBuy", "Unlock!", "green", InTabArea(kPreviewShare, {{0, 1}, {x, -320}, {220, 78}}), [ref] {
        if (ref) ref->UnlockRandomItem();
    });
    unlock->gameObject()->SetActive(false);
    shop->videoToBuy = Ref<GameObject>(unlock->gameObject());
    // The counter goes with the button it counts for: an owned juicer has neither.
    auto* counted = root->gameObject()->AddComponent<kit::ShowWhile>();
    counted->shown = {Ref<GameObject>(counter->gameObject())};
    counted->condition = [watching = Ref<GameObject>(watch->gameObject()), unlocking = Ref<GameObject>(unlock->gameObject())] {
        return (watching && watching->activeSelf()) || (unlocking && unlocking->activeSelf());
    };
    shop->buyClip = AudioClip::Load("cash");

    // What the coins or diamonds do not reach.
    GameObject* poor = kit::Panel(b.canvas, "JuicerCashPanel", "Not Enough", {520, 420}, "#ff4d5e");
    Transform* card = kit::CardOf(poor);
    CardText(card, "Hint", "Earn more in the levels, or trade coins for gems.", {{0.5f, 0.5f}, {0, 10}, {440, 90}}, 30)->wrap = true;
    kit::PillButton(card, "Close", "OK", "blue", {{0.5f, 0}, {0, 78}, {220, 86}}, [p = Ref<GameObject>(poor), menu = Ref<game::MainMenuController>(b.menu)] {
        if (menu) menu->ClickPlay();
        if (p) p->SetActive(false);
    });
    poor->SetActive(false);
    shop->DontHaveEnoughCashPanel = Ref<GameObject>(poor);
    b.Popup(poor);
}

}  // namespace scenes::shops
