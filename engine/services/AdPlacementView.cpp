/*
 * Draws the adverts that the simulated network reports as up and sends taps back to it. Sync reads
 * the network's state, builds the whole object tree on first need, then only switches parts on or
 * off and refreshes their texts, colours and positions. Taps go the other way: each button calls
 * the network through the shared handle, and the picture changes at the next Sync. The view keeps
 * no advert state of its own, just references to the objects it made.
 */
#include "engine/services/AdPlacementView.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/object/RectTransform.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// 720 / 320 is 2.25 units a point, and 50 points give 112.5, kept as 112.
constexpr Vector2 kBannerSize{720, 112};   // a phone banner (320 × 50) at the reference width
// The 300 × 250 box at 1.6 units a point (the reference width over a phone 450 points wide):
// narrow enough to stand between the round buttons under a top bar.
constexpr Vector2 kMRecSize{480, 400};
constexpr Vector2 kCardSize{620, 860};
constexpr Vector2 kCloseSize{150, 72};

// The cast is unchecked, so the object must have a RectTransform, as those made by CreateUI here
// do.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* Panel(const std::string& name, Transform* parent, Color color, float radius = 0) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return go;
}

// The label stretches over its parent, so the parent's size alone decides the room that the
// best-fit text has.
Text* Label(const std::string& name, Transform* parent, float size, const char* font = "bold") {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectOf(go)->Stretch();
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->font = font;
    t->raycastTarget = false;  // the panel under it takes the tap
    t->bestFit = true;
    return t;
}

// Where a banner or MREC sits for the position the game asked for.
void Place(RectTransform* rt, AdPosition position, Vector2 size, float margin) {
    // Pivot and anchor share the same edge, so the margin is the gap between the screen's edge and
    // the box's own edge. Y grows upwards, which makes the top margin negative: 165 puts the top
    // of an MREC 165 units below the screen's top. Centered ignores the margin.
    switch (position) {
    case AdPosition::TopCenter:
        rt->pivot = {0.5f, 1};
        rt->SetAnchor({0.5f, 1}, size, {0, -margin});
        break;
    case AdPosition::BottomCenter:
        rt->pivot = {0.5f, 0};
        rt->SetAnchor({0.5f, 0}, size, {0, margin});
        break;
    case AdPosition::Centered:
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchor({0.5f, 0.5f}, size);
        break;
    }
}

// Each advertiser gets its own colour, so a run of different fills is visible at a glance.
Color Tint(const std::string& advertiser) {
    // The same name gets the same colour throughout a run, but two advertisers can share one, as
    // there are only five. std::hash promises no equal values between runs, so nothing should
    // store or expect a particular colour.
    static const Color palette[] = {Color::Hex(0x2f6fde), Color::Hex(0xd9573b), Color::Hex(0x2e9e6b),
                                    Color::Hex(0x8a4fd1), Color::Hex(0xd69a1e)};
    size_t h = std::hash<std::string>{}(advertiser);
    return palette[h % (sizeof palette / sizeof palette[0])];
}

// Skips objects that are gone and those already in the wanted state, so repeated Syncs cause no
// needless activation changes.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Assigns only when the words differ, so a Sync with nothing new leaves the label alone.
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get(); label && label->text != s) label->text = s;
}

}  // namespace

// No object is made here; the canvas waits for the first Sync that has something to draw.
AdPlacementView::AdPlacementView(std::shared_ptr<SimulatedAdNetwork*> network) : network_(std::move(network)) {}

AdPlacementView::~AdPlacementView() {
    // The view may outlive the engine at shutdown, and then there is no scene left to destroy the
    // canvas in.
    if (Engine::exists())
        if (GameObject* c = canvas_.get()) Destroy(c);
}

GameObject* AdPlacementView::canvas() const { return canvas_.get(); }

// Makes every part once, hidden, and leaves the advertiser's details to Sync. Creation order
// matters: later siblings are drawn over earlier ones and get the tap first, so the full-screen
// part comes after the banner and the MREC.
void AdPlacementView::Build() {
    Canvas* canvas = Canvas::Create("AdCanvas", kSortingOrder);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    canvas_ = root;
    auto net = network_;  // the buttons reach the network through its handle, never a bare pointer

    GameObject* banner = Panel("AdBanner", root->transform(), Tint(""));
    // The lambda holds its own copy of the shared pointer, so the slot stays readable for as long
    // as the button lives; the inner pointer is tested at each tap because the network may have
    // gone since.
    banner->AddComponent<Button>()->onClick.AddListener([net] {
        if (*net) (*net)->ClickView(AdFormat::Banner);
    });
    bannerLabel_ = Label("Label", banner->transform(), 34);
    banner->SetActive(false);
    banner_ = banner;

    GameObject* mrec = Panel("AdMRec", root->transform(), Tint(""), 18);
    mrec->AddComponent<Button>()->onClick.AddListener([net] {
        if (*net) (*net)->ClickView(AdFormat::MRec);
    });
    mrecLabel_ = Label("Label", mrec->transform(), 40);
    mrecLabel_->wrap = true;
    mrec->SetActive(false);
    mrec_ = mrec;

    // The backdrop covers the screen and takes every tap, as a real full-screen advert does.
    GameObject* full = Panel("AdFullScreen", root->transform(), Color(0.04f, 0.04f, 0.07f, 0.94f));
    // Stretched over the whole canvas, it keeps taps beside the card from reaching the banner, the
    // MREC or the game's screens below.
    RectOf(full)->Stretch();
    GameObject* card = Panel("Card", full->transform(), Tint(""), 36);
    RectOf(card)->SetAnchor({0.5f, 0.5f}, kCardSize, {0, -20});
    card->AddComponent<Button>()->onClick.AddListener([net] {
        if (*net) (*net)->ClickShowing();
    });
    // Sync needs the image for its colour and also reaches the card's object through it.
    card_ = card->GetComponent<Image>();

    GameObject* tag = Panel("AdTag", card->transform(), Color(0, 0, 0, 0.35f), 14);
    RectOf(tag)->pivot = {0, 1};
    RectOf(tag)->SetAnchor({0, 1}, {96, 52}, {28, -28});
    // The tag and the texts on the card let taps through, so a tap anywhere on the card counts as
    // a click on the advert.
    tag->GetComponent<Image>()->raycastTarget = false;
    Label("Text", tag->transform(), 30)->text = "Ad";

    GameObject* names = GameObject::CreateUI("Advertiser", card->transform());
    RectOf(names)->SetAnchor({0.5f, 0.62f}, {540, 120});
    advertiser_ = names->AddComponent<Text>();
    advertiser_->fontSize = 58;
    advertiser_->bestFit = true;
    advertiser_->raycastTarget = false;

    GameObject* kind = GameObject::CreateUI("Kind", card->transform());
    RectOf(kind)->SetAnchor({0.5f, 0.45f}, {540, 70});
    kind_ = kind->AddComponent<Text>();
    kind_->fontSize = 38;
    kind_->font = "medium";
    kind_->raycastTarget = false;

    GameObject* count = GameObject::CreateUI("Countdown", card->transform());
    RectOf(count)->SetAnchor({0.5f, 0.25f}, {540, 80});
    countdown_ = count->AddComponent<Text>();
    countdown_->fontSize = 44;
    countdown_->raycastTarget = false;

    GameObject* bar = Panel("Progress", card->transform(), Color(0, 0, 0, 0.3f), 10);
    RectOf(bar)->SetAnchor({0.5f, 0.12f}, {520, 20});
    bar->GetComponent<Image>()->raycastTarget = false;
    // The fill grows from the left by its right anchor, so its rounded ends stay round.
    GameObject* fill = Panel("Fill", bar->transform(), Color::white(), 10);
    RectOf(fill)->Stretch();
    // Both horizontal anchors start at 0, so the bar is empty until Sync moves the right one.
    RectOf(fill)->anchorMax = {0, 1};
    fill->GetComponent<Image>()->raycastTarget = false;
    progress_ = bar;
    progressFill_ = fill;

    // Drawn last, so it sits on top of the card and gets the tap first.
    GameObject* close = Panel("Close", full->transform(), Color(1, 1, 1, 0.92f), 36);
    // With the pivot in the top right corner, the offset of -24 on both axes is the gap to the
    // screen's edges.
    RectOf(close)->pivot = {1, 1};
    RectOf(close)->SetAnchor({1, 1}, kCloseSize, {-24, -24});
    close->AddComponent<Button>()->onClick.AddListener([net] {
        if (*net) (*net)->CloseShowing();
    });
    Text* closeLabel = Label("Text", close->transform(), 32);
    closeLabel->text = "Close";
    closeLabel->color = Color::Hex(0x1b1b24);

    // The app-open advert has a card of its own: a welcome sheet from the bottom with the
    // advertiser's tile and a way on into the game, so it never reads as an interstitial.
    GameObject* sheet = Panel("AppOpenCard", full->transform(), Color::Hex(0xfff4df), 48);
    RectOf(sheet)->SetAnchor({0.5f, 0}, {680, 760}, {0, 400});
    GameObject* hello = GameObject::CreateUI("Welcome", sheet->transform());
    RectOf(hello)->SetAnchor({0.5f, 1}, {600, 90}, {0, -80});
    Text* helloText = hello->AddComponent<Text>();
    helloText->text = "Welcome back!";
    helloText->fontSize = 60;
    helloText->color = Color::Hex(0x2d1b3d);
    helloText->raycastTarget = false;
    GameObject* tile = Panel("Tile", sheet->transform(), Tint(""), 56);
    RectOf(tile)->SetAnchor({0.5f, 0.5f}, {240, 240}, {0, 40});
    tile->GetComponent<Image>()->raycastTarget = false;
    Text* adTag = Label("Text", tile->transform(), 36);
    adTag->text = "Ad";
    appOpenTile_ = tile->GetComponent<Image>();
    GameObject* who = GameObject::CreateUI("Advertiser", sheet->transform());
    RectOf(who)->SetAnchor({0.5f, 0.5f}, {600, 70}, {0, -140});
    appOpenName_ = who->AddComponent<Text>();
    appOpenName_->fontSize = 44;
    appOpenName_->color = Color::Hex(0x2d1b3d);
    appOpenName_->raycastTarget = false;
    GameObject* on = Panel("Continue", sheet->transform(), Color::Hex(0x4cd964), 44);
    RectOf(on)->SetAnchor({0.5f, 0}, {420, 110}, {0, 110});
    // Continue ends the advert by the same call as the close button, so the network sees no
    // difference between the two ways out.
    on->AddComponent<Button>()->onClick.AddListener([net] {
        if (*net) (*net)->CloseShowing();
    });
    Label("Text", on->transform(), 44)->text = "Continue to game";
    sheet->SetActive(false);
    appOpen_ = sheet;
    // The close button stays the top-most, for every advert.
    close->transform()->SetAsLastSibling();

    // Hiding the parent hides card, sheet and close button together; Sync needs only this one
    // switch to take an advert down.
    full->SetActive(false);
    fullScreen_ = full;
}

// Works from the network's present state rather than from changes, so it can be called at any time
// and as often as wanted, and missed steps do not matter.
void AdPlacementView::Sync(const SimulatedAdNetwork& network) {
    if (!Engine::exists()) return;
    const SimulatedAdNetwork::View* banner = network.view(AdFormat::Banner);
    const SimulatedAdNetwork::View* mrec = network.view(AdFormat::MRec);
    const auto& showing = network.showing();
    // A view that was asked for but has no fill yet draws nothing.
    bool bannerUp = banner && banner->shown && banner->filled;
    bool mrecUp = mrec && mrec->shown && mrec->filled;
    // An object waiting for destruction can still be reached through its reference, so it is
    // treated as gone here; parts updated on it would vanish with it.
    if (!canvas_ || canvas_->destroyPending()) {
        if (!bannerUp && !mrecUp && !showing) return;  // nothing to draw: no canvas until there is
        Build();
    }

    SetActive(banner_, bannerUp);
    if (bannerUp) {
        // Placed again on each Sync, so a changed position or a rebuilt canvas needs no special
        // case.
        Place(RectOf(banner_.get()), banner->position, kBannerSize, 0);
        banner_->GetComponent<Image>()->color = Tint(banner->networkName);
        // The two escaped bytes are the middle dot in UTF-8.
        SetText(bannerLabel_, "Ad \xC2\xB7 " + banner->networkName);
    }
    SetActive(mrec_, mrecUp);
    if (mrecUp) {
        Place(RectOf(mrec_.get()), mrec->position, kMRecSize, mrec->position == AdPosition::TopCenter ? kMRecTop : 40.f);
        mrec_->GetComponent<Image>()->color = Tint(mrec->networkName);
        SetText(mrecLabel_, "Ad \xC2\xB7 " + mrec->networkName);
    }

    SetActive(fullScreen_, showing.has_value());
    // The texts below keep their old values while hidden; they are rewritten when the next advert
    // shows.
    if (!showing) return;
    const bool appOpen = showing->format == AdFormat::AppOpen;
    // Exactly one of sheet and card is on, whichever format came before.
    SetActive(appOpen_, appOpen);
    if (GameObject* card = card_ ? card_->gameObject() : nullptr) card->SetActive(!appOpen);
    if (appOpen) {
        if (Image* tile = appOpenTile_.get()) tile->color = Tint(showing->networkName);
        SetText(appOpenName_, showing->networkName);
    }
    if (Image* card = card_.get()) card->color = Tint(showing->networkName);
    SetText(advertiser_, showing->networkName);
    bool rewarded = showing->format == AdFormat::Rewarded;
    SetText(kind_, rewarded ? "Rewarded video" : showing->format == AdFormat::AppOpen ? "Welcome back" : "Advertisement");
    SetActive(progress_, rewarded);
    if (rewarded) {
        float length = network.config().videoSeconds;
        float left = network.videoSecondsLeft();
        // The share watched: with 15 seconds in all and 12 left, 1 - 12 / 15 puts the right anchor
        // at 0.2. Once the video has ended the bar is full whatever time is reported.
        if (GameObject* fill = progressFill_.get()) RectOf(fill)->anchorMax.x = showing->videoEnded ? 1.f : 1.f - left / length;
        // Rounded up, so 11.2 seconds left reads "Reward in 12" and the last part of a second
        // reads 1, not 0.
        SetText(countdown_, showing->videoEnded ? "Reward earned"
                                                : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))));
    } else {
        // Clears what an earlier rewarded advert left in the same label.
        SetText(countdown_, "");
    }
}

}  // namespace engine
