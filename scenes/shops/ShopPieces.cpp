// The pieces the shop's tabs share.
#include <iterator>
#include <string>

#include "core/AdsManager.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scenes/shops/FaceCaption.h"
#include "scenes/shops/PageBody.h"
#include "scenes/shops/ShopParts.h"

namespace scenes::shops {

using namespace engine;
using kit::Place;

const char* const kBuyFace = "ui/button_pill_orange";
const char* const kUseFace = "ui/button_pill_green";
const char* const kUsedFace = "ui/button_pill_grey";

void DressAsPage(GameObject* panel) {
    Transform* root = panel->transform();
    panel->GetComponent<Image>()->color = Color(1, 1, 1, 0);  // still takes the taps under the card
    auto* card = static_cast<RectTransform*>(kit::CardOf(panel));
    card->gameObject()->GetComponent<Image>()->color = Color(1, 1, 1, 0);
    // The card keeps 50 under the top and 50 over the bottom of any screen's height.
    const float margin = (Canvas::kReferenceHeight - kPageCard.y) / 2;
    card->anchorMin = {0.5f, 0};
    card->anchorMax = {0.5f, 1};
    card->sizeDelta = {kPageCard.x, -2 * margin};
    card->anchoredPosition = {0, 0};

    // The middle column: a top and a foot as drawn, and the body between them stretched to the
    // screen's height (it is alike from top to bottom). The body is square art: one picture while
    // it is no taller than wide, two halves on a taller screen (PageBody), so up to a body twice
    // as tall as the column is wide no piece is stretched more in height than in width: each is
    // rasterised at the scale of the top and the foot, and the card's outline meets itself at the
    // joins without a step. Beside the column the sky to the screen's
    // edges, which has no width on a phone, so a phone neither draws nor rasterises it.
    constexpr float kTop = 260, kFoot = 300, kColumn = Canvas::kReferenceWidth;
    auto stretched = [](Transform* parent, const std::string& name, const char* art, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 sizeDelta, Vector2 position) {
        GameObject* piece = art ? kit::Picture(parent, name, Sprite(art), {})->gameObject() : kit::Node(parent, name, {});
        auto* rt = static_cast<RectTransform*>(piece->transform());
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = sizeDelta;
        rt->anchoredPosition = position;
        return piece;
    };
    GameObject* body = stretched(root, "PageBody", nullptr, {0.5f, 0}, {0.5f, 1}, {kColumn, -kTop - kFoot}, {0, (kFoot - kTop) / 2});
    GameObject* upper = stretched(body->transform(), "Upper", "ui/shop_page_body_upper", {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    GameObject* lower = stretched(body->transform(), "Lower", "ui/shop_page_body_lower", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    // One picture where the body is no taller than wide (a cover the renderer cuts the slots
    // and buttons out of), the halves on a taller screen.
    auto* halves = body->AddComponent<PageBody>();
    halves->upper = Ref<Image>(upper->GetComponent<Image>());
    halves->lower = Ref<Image>(lower->GetComponent<Image>());
    halves->whole = Sprite("ui/shop_page_body");
    halves->upperHalf = Sprite("ui/shop_page_body_upper");
    halves->Place();
    GameObject* pieces[] = {
        kit::Picture(root, "PageTop", Sprite("ui/shop_page_top"), {{0.5f, 1}, {0, -kTop / 2}, {kColumn, kTop}})->gameObject(),
        body,
        kit::Picture(root, "PageFoot", Sprite("ui/shop_page_foot"), {{0.5f, 0}, {0, kFoot / 2}, {kColumn, kFoot}})->gameObject(),
        stretched(root, "SkyLeft", "ui/shop_sky", {0, 0}, {0.5f, 1}, {-kColumn / 2, 0}, {-kColumn / 4, 0}),
        stretched(root, "SkyRight", "ui/shop_sky", {0.5f, 0}, {1, 1}, {-kColumn / 2, 0}, {kColumn / 4, 0}),
    };
    // Under the card and everything on it.
    for (int i = static_cast<int>(std::size(pieces)) - 1; i >= 0; --i) pieces[i]->transform()->SetAsFirstSibling();
}

Counters CounterRow(Transform* parent, Place coins, Place diamonds) {
    Counters c;
    c.coins = kit::Counter(parent, "coinText", "coin", coins);
    c.diamonds = kit::Counter(parent, "diamondtext", "diamond", diamonds);
    return c;
}

Button* FaceButton(Transform* parent, const std::string& name, Place place, std::function<void()> onClick) {
    Button* b = kit::PillButton(parent, name, "Buy", "orange", place, std::move(onClick));
    auto* caption = b->gameObject()->AddComponent<FaceCaption>();
    caption->face = Ref<Image>(b->gameObject()->GetComponent<Image>());
    if (Transform* label = b->transform()->Find("Label")) caption->caption = Ref<Text>(label->gameObject()->GetComponent<Text>());
    return b;
}

SideList MakeSideList(Transform* parent, const std::string& name, Place view, float contentWidth) {
    SideList list;
    GameObject* viewport = kit::Node(parent, name, view);
    viewport->AddComponent<Mask>();
    GameObject* content = kit::Node(viewport->transform(), "Content", {{0, 0.5f}, {0, 0}, {contentWidth, view.size.y}});
    auto* rect = static_cast<RectTransform*>(content->transform());
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    list.content = rect;

    // The bar under the list: a trough and a handle a finger can drag.
    const float travel = std::max(0.f, contentWidth - view.size.x);
    GameObject* barGo = kit::Node(parent, name + "Bar", {view.anchor, view.offset - Vector2{0, view.size.y / 2 + 26}, {view.size.x - 40, 22}});
    Image* trough = barGo->AddComponent<Image>();
    trough->color = Color(0.18f, 0.1f, 0.24f, 0.18f);
    trough->cornerRadius = 11;
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->targetGraphic = Ref<Graphic>(trough);
    GameObject* area = kit::Fill(barGo->transform(), "Sliding Area");
    GameObject* handle = kit::Fill(area->transform(), "Handle");
    Image* knob = handle->AddComponent<Image>();
    knob->color = kit::palette::purple;
    knob->cornerRadius = 11;
    bar->handleRect = Ref<RectTransform>(static_cast<RectTransform*>(handle->transform()));
    bar->size = contentWidth > 0 ? std::min(1.f, view.size.x / contentWidth) : 1.f;
    bar->onValueChanged.AddListener([c = Ref<RectTransform>(rect), travel](float v) {
        if (c) c->anchoredPosition.x = -v * travel;
    });
    list.bar = bar;
    return list;
}

PriceTag MakePriceTag(Transform* parent, const std::string& name, Place place, float textSize) {
    PriceTag tag;
    GameObject* group = kit::Node(parent, name + "Tag", place);
    const float icon = place.size.y;
    tag.coin = kit::Icon(group->transform(), "coinIcon", "coin", {{0, 0.5f}, {icon / 2, 0}, {icon, icon}})->gameObject();
    tag.diamond = kit::Icon(group->transform(), "diamondIcon", "diamond", {{0, 0.5f}, {icon / 2, 0}, {icon, icon}})->gameObject();
    tag.label = kit::Label(group->transform(), name, "0", {{0, 0.5f}, {icon + (place.size.x - icon) / 2, 0}, {place.size.x - icon - 4, place.size.y}},
                           {.size = textSize});
    tag.label->alignment = TextAlign::MiddleLeft;
    return tag;
}

Text* CardText(Transform* parent, const std::string& name, const std::string& text, Place place, float size) {
    return kit::Label(parent, name, text, place, {.size = size, .color = kit::palette::ink, .shadow = false, .outline = false});
}

void RequestVideo() {
    if (game::AdsManager::instance) game::AdsManager::instance->ShowRewardedAd();
}

}  // namespace scenes::shops
