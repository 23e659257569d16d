// The tube style shop of the front menu: the totals, a large preview of the style tapped with its
// price, a row of style cards that scrolls sideways (each with its tube, name and price or "Own"),
// the scroll bar and the page dots that follow it, and the close button that leads back.
#include <string>

#include "ballsort/BallSortShop.h"
#include "ballsort/levelChanger.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scenes/ballsort/BallSortArt.h"
#include "scenes/ballsort/BallSortMenuParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/WalletCounter.h"

namespace scenes::ballsort {

using namespace engine;
using kit::Place;

namespace {

constexpr float kCardWidth = 180, kCardHeight = 260, kCardStep = 200;
constexpr int kDots = 5;

Transform* T(GameObject* go) { return go->transform(); }
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

Sprite Card(const char* face, const char* edge) { return Sprite("ballsort/style_slot", {{"FACE", face}, {"EDGE", edge}}); }

// One style's card: its tube, its name, and its price (or "Own") with a coin.
// A tap answers with the till when it bought the style, else with the menu's click (a style put in
// use, or one the coins do not reach, whose message says why).
void StyleCard(game::BallSortShop& shop, Transform* content, const TubeStyle& style, int i, const AudioClip& click) {
    GameObject* go = kit::Node(content, "Style" + std::to_string(i),
                               {{0, 0.5f}, {20 + kCardStep * static_cast<float>(i) + kCardWidth / 2, 0}, {kCardWidth, kCardHeight}});
    Image* face = go->AddComponent<Image>();
    face->sprite = shop.buySprite;
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(face);
    b->onClick.AddListener([s = Ref<game::BallSortShop>(&shop), i, click] {
        if (!s) return;
        const std::string owned = s->buyPref + std::to_string(i);
        const bool had = Prefs::GetInt(owned, 0) != 0;
        s->BgSelect(i);
        s->BuyBtn(i);
        game::SoundManager* sound = game::SoundManager::instance.get();
        if (!sound) return;
        if (!had && Prefs::GetInt(owned, 0) != 0 && sound->cashClip) sound->PlayGeneraClip(sound->cashClip);
        else sound->PlayGeneraClip(click);
    });
    kit::Picture(T(go), "Tube", TubeSprite(style), {{0.5f, 1}, {0, -86}, {38, 142}});
    kit::Label(T(go), "Name", style.name, {{0.5f, 0}, {0, 88}, {170, 34}}, kit::Ink(26));
    GameObject* price = kit::Node(T(go), "Price", {{0.5f, 0}, {0, 34}, {170, 46}});
    kit::Icon(T(price), "Coin", "coin", {{0.5f, 0.5f}, {-52, 0}, {38, 38}});
    Text* label = kit::Label(T(price), "allPrices" + std::to_string(i), "0", {{0.5f, 0.5f}, {18, 0}, {110, 40}}, {.size = 32});
    shop.allBtn.emplace_back(b);
    shop.allPrices.emplace_back(label);
    shop.prices.push_back(style.price);
    shop.allBgs.push_back(TubeSprite(style));
}

}  // namespace

void BuildShopPanel(MenuContext& ctx) {
    game::levelChanger& menu = *ctx.menu;
    GameObject* panel = kit::Panel(ctx.canvas, "ShopPanel", "Tube Shop", {680, 1120}, "#9b5de5");
    Transform* card = kit::CardOf(panel);
    static_cast<RectTransform*>(card)->anchoredPosition.y = 60;  // clear of the bottom banner
    auto* shop = panel->AddComponent<game::BallSortShop>();
    shop->buySprite = Card("#dfe9f7", "#c9d6ea");
    shop->UseSprite = Card("#c2f5c9", "#4cd964");
    shop->UsedSprite = Card("#fff3b0", "#ffc93c");
    shop->buyPref = "BallTubeOwned";
    shop->selectPref = "BallTubeSelect";

    shop->totalCoins_t = Ref<Text>(kit::Counter(card, "totalCoins_t", "coin", {{0.5f, 1}, {-150, -220}, {240, 64}}));
    shop->totaldiamonds_t = Ref<Text>(kit::Counter(card, "totaldiamonds_t", "diamond", {{0.5f, 1}, {150, -220}, {240, 64}}));
    // The shop fills them when it starts; after that they follow the purse, so a purchase shows.
    kit::FollowPurse(shop->totalCoins_t.get(), kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(shop->totaldiamonds_t.get(), kit::WalletCounter::Currency::Diamonds);

    // The preview: the style on a soft spotlight, with its price beneath. They keep above the
    // screen's middle (the card's -620), where the shop's messages show: a fading one must not
    // let the price row show through it.
    Image* glow = kit::Picture(card, "Spot", Sprite("ui/rays"), {{0.5f, 1}, {0, -392}, {290, 290}});
    glow->color = Color::white().WithAlpha(0.6f);
    shop->mainBg = Ref<Image>(kit::Picture(card, "mainBg", Sprite(), {{0.5f, 1}, {0, -392}, {72, 270}}));
    GameObject* price = kit::Node(card, "MainPrice", {{0.5f, 1}, {0, -550}, {300, 44}});
    // The price beside its coin, as on the shop's price tags ("--" for an owned style too).
    kit::Icon(T(price), "Coin", "coin", {{0.5f, 0.5f}, {-46, 0}, {42, 42}});
    shop->mainPrice = Ref<Text>(kit::Label(T(price), "mainPrice", "--", {{0.5f, 0.5f}, {62, 0}, {160, 44}},
                                           kit::Ink(40)));
    shop->mainPrice->alignment = TextAlign::MiddleLeft;

    // The row of cards, scrolled sideways by the finger or the bar.
    GameObject* view = kit::Node(card, "StyleList", {{0.5f, 0}, {0, 322}, {620, kCardHeight + 20}});
    view->AddComponent<Image>()->color = Color::clear();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    float width = 40 + kCardStep * static_cast<float>(ctx.content->styles.size()) - (kCardStep - kCardWidth);
    GameObject* content = GameObject::CreateUI("Content", T(view));
    Rect(content)->SetAnchor({0, 0.5f}, {width, kCardHeight + 20});
    Rect(content)->pivot = {0, 0.5f};
    scroll->content = Ref<RectTransform>(Rect(content));
    for (size_t i = 0; i < ctx.content->styles.size(); ++i) StyleCard(*shop, T(content), ctx.content->styles[i], static_cast<int>(i), menu.click);

    GameObject* track = kit::Node(card, "bar", {{0.5f, 0}, {0, 164}, {520, 22}});
    Image* trackLook = track->AddComponent<Image>();
    trackLook->color = kit::palette::ink.WithAlpha(0.25f);
    trackLook->cornerRadius = 11;
    GameObject* handle = GameObject::CreateUI("Handle", T(track));
    Image* handleLook = handle->AddComponent<Image>();
    handleLook->color = kit::palette::purple;
    handleLook->cornerRadius = 11;
    Rect(handle)->anchorMin = {0, 0};
    Rect(handle)->anchorMax = {0, 1};
    Rect(handle)->sizeDelta = {};
    auto* bar = track->AddComponent<Scrollbar>();
    bar->handleRect = Ref<RectTransform>(Rect(handle));
    bar->direction = ScrollbarDirection::LeftToRight;
    bar->onValueChanged.AddListener([s = Ref<game::BallSortShop>(shop)](float) {
        if (s) s->OnScrollValueChanged();
    });
    scroll->horizontalScrollbar = Ref<Scrollbar>(bar);
    shop->bar = Ref<Scrollbar>(bar);

    GameObject* dots = kit::PageDots(card, "Dots", kDots, {{0.5f, 0}, {0, 128}, {200, 22}});
    for (int i = 0; i < kDots; ++i) {
        Transform* dim = T(dots)->Find("Dot" + std::to_string(i));
        Image* lit = kit::Picture(dim, "On", Sprite("ui/dot_on"), {{0.5f, 0.5f}, {0, 0}, {22, 22}});
        lit->gameObject()->SetActive(i == 0);
        shop->dots.emplace_back(lit->gameObject());
    }

    // The way back is the close button on the header's corner, as on the game's other shops: the
    // card's foot has no room for a button under the dots, and the middle of the card is where
    // the shop's messages show.
    Button* back = kit::RoundButton(card, "backBTN", "close", "red", {{1, 1}, {-30, -52}, {96, 96}},
                                    [m = Ref<game::levelChanger>(&menu), p = Ref<GameObject>(panel)] {
                                        if (m) m->backToMainMenu(p);
                                    });
    menu.backBTN = Ref<Button>(back);
    menu.ShopPanel = Ref<GameObject>(panel);
    panel->SetActive(false);
}

}  // namespace scenes::ballsort
