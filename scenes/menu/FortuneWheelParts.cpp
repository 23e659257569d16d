/*
 * Builds a fortune wheel on a card and stores its pieces in a FortuneWheel component, which is
 * returned to the caller. Layout data supplies both the prizes the component holds and the marks
 * drawn for them, so the two agree. The marks are children of the wheel picture and turn with it,
 * while bulbs, hub and pin are placed on the card and stay still. Build order matters: later
 * pieces lie over earlier ones, and the won card takes its blade pictures from a list filled
 * before it. Most sizes are fractions of the wheel's size.
 */
#include "scenes/menu/FortuneWheelParts.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/FortuneWheel.h"
#include "scenes/Content.h"
#include "scenes/menu/RetentionContent.h"
#include "scenes/menu/UiBurst.h"
#include "scenes/shops/ShopContent.h"

namespace scenes::menu {

using namespace engine;
using game::FortuneWheel;
using kit::Place;

namespace {

// Keep this even: colours go by odd and even index, so an odd count would put two yellow bulbs
// side by side where the ring closes.
constexpr int kBulbs = 16;     // round the rim, yellow and pink by turns
// A radius, measured from the centre: on a wheel 512 across the bulbs stand 224 out, 32 inside its
// edge.
constexpr float kRimBulbs = 224.f / 512.f;  // the bulbs' ring, as a fraction of the wheel's size

// Fills the colour names used by the wheel drawings: four sector colours from the layout, and a
// rim that depends only on whether the layout is the mega one.
std::map<std::string, std::string> Colours(const RetentionContent::WheelLayout& l, bool mega) {
    return {{"S0", l.colors[0]}, {"S1", l.colors[1]}, {"S2", l.colors[2]}, {"S3", l.colors[3]},
            {"RIM", mega ? "#ff5fa2" : "#ffb300"}, {"RIM_DARK", mega ? "#9c0f55" : "#c46a00"}};
}

// One sector's mark: the prize's picture and its amount, reading outward from the hub.
void PrizeMark(Transform* face, int sector, const FortuneWheel::Prize& prize, float size, const Sprite& blade) {
    // A quarter of the size is half the radius, so the mark's centre lies midway between hub and
    // rim.
    const float r = size * 0.25f;
    // Sine gives x and cosine y, so the angle starts at the top: sector 0 is at (0, r), sector 1
    // at (r, 0) on the right, sector 2 at the bottom.
    const float a = static_cast<float>(sector) * 90.f * 3.14159265f / 180.f;  // clockwise from the top
    GameObject* mark = kit::Node(face, "Sector" + std::to_string(sector * 90), {{0.5f, 0.5f}, {std::sin(a) * r, std::cos(a) * r}, {size * 0.3f, size * 0.3f}});
    // Positive z turns anticlockwise, hence the minus: sector 1 is turned by -90, and its picture
    // lies outward with the amount nearer the hub.
    mark->transform()->localEulerAngles.z = -static_cast<float>(sector) * 90.f;
    const float icon = size * 0.14f;
    Image* pic = nullptr;
    std::string amount;
    if (prize.kind == FortuneWheel::Prize::Kind::Weapon) {
        // An empty sprite means no blade was picked, and the knife stands in. The mark says
        // "BLADE" because this prize shows no number.
        pic = kit::Picture(mark->transform(), "Blade", blade.asset.empty() ? Sprite("blades/knife") : blade,
                           {{0.5f, 0.5f}, {0, size * 0.02f}, {icon * 1.3f, icon * 1.3f}});
        pic->transform()->localEulerAngles.z = 35;
        amount = "BLADE";
    } else {
        const bool coins = prize.kind == FortuneWheel::Prize::Kind::Coins;
        // Large prizes get a pile: 300 coins or 10 diamonds reach it, 299 or 9 do not. A kind that
        // is neither Weapon nor Coins is drawn as diamonds.
        pic = kit::Icon(mark->transform(), "Icon", coins ? (prize.amount >= 300 ? "coin_pile" : "coin") : (prize.amount >= 10 ? "diamond_pile" : "diamond"),
                        {{0.5f, 0.5f}, {0, size * 0.03f}, {icon, icon}});
        amount = std::to_string(prize.amount);
    }
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    kit::Label(mark->transform(), "Amount", amount, {{0.5f, 0.5f}, {0, -size * 0.07f}, {size * 0.3f, size * 0.075f}},
               {.size = size * 0.065f});
}

// Puts each colour under its own parent, so a whole colour can be switched with one SetActive.
void Bulbs(FortuneWheel& w, Transform* parent, Vector2 centre, float size) {
    GameObject* all = kit::Node(parent, "allLights", {{0.5f, 0.5f}, centre, {size, size}});
    GameObject* yellow = kit::Fill(all->transform(), "yellowLight");
    GameObject* pink = kit::Fill(all->transform(), "pinkLight");
    const float r = size * kRimBulbs;
    const float bulb = size * 0.085f;
    for (int k = 0; k < kBulbs; ++k) {
        // Bulbs are 22.5 degrees apart, and the half step of 11.25 keeps the top free: the first
        // is at 11.25 and the last at 348.75, with the pin between them.
        const float a = (static_cast<float>(k) * 360.f / kBulbs + 11.25f) * 3.14159265f / 180.f;
        Transform* group = (k % 2 == 0 ? yellow : pink)->transform();
        // Halving k numbers the bulbs 0 to 7 within each colour.
        Image* b = kit::Picture(group, "Bulb" + std::to_string(k / 2), Sprite(k % 2 == 0 ? "wheel/bulb_yellow" : "wheel/bulb_pink"),
                                {{0.5f, 0.5f}, {std::sin(a) * r, std::cos(a) * r}, {bulb, bulb}});
        b->raycastTarget = false;
    }
    w.allLights = Ref<GameObject>(all);
    w.yellowLight = Ref<GameObject>(yellow);
    w.pinkLight = Ref<GameObject>(pink);
}

// The card that tells which blade the wheel gave.
void WeaponWon(FortuneWheel& w, Transform* card, Vector2 centre, float size) {
    GameObject* won = kit::Node(card, "weaponWonPanel", {{0.5f, 0.5f}, centre, {size * 0.8f, size * 0.8f}});
    Image* glow = kit::Picture(won->transform(), "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 0}, {size, size}});
    glow->raycastTarget = false;
    Tween::LocalRotate(glow->transform(), 360.f, 10.f).SetLoops(-1, Loop::Restart).SetRelative();
    // The knife is only the starting picture; weaponUnlocked gives the component access to change
    // it.
    Image* pic = kit::Picture(won->transform(), "weaponUnlocked", Sprite("blades/knife"), {{0.5f, 0.5f}, {0, size * 0.04f}, {size * 0.5f, size * 0.5f}});
    pic->preserveAspect = true;
    kit::Label(won->transform(), "Caption", "New Blade!", {{0.5f, 0.5f}, {0, -size * 0.3f}, {size * 0.8f, size * 0.14f}},
               {.size = size * 0.11f, .color = kit::palette::gold});
    won->SetActive(false);
    w.weaponWonPanel = Ref<GameObject>(won);
    w.weaponUnlocked = Ref<Image>(pic);
}

}  // namespace

// The card must have a RectTransform whose sizeDelta is its real size, since the counters are
// placed from it. Content may be null: the built-in layouts then serve, held in a static so the
// reference stays valid, and blades show as knives.
FortuneWheel* BuildFortuneWheel(GameObject* owner, Transform* card, Vector2 centre, float size, const Content* content) {
    static const RetentionContent builtin = RetentionContent::Builtin();
    const RetentionContent& data = content ? content->Table<RetentionContent>() : builtin;
    auto* w = owner->AddComponent<FortuneWheel>();

    // The counters along the card's top, where the rewards fly.
    const float cardW = static_cast<RectTransform*>(card)->sizeDelta.x;
    const float cardH = static_cast<RectTransform*>(card)->sizeDelta.y;
    // For a card 1000 high this is 500 - 155.6 - 52, about 292.4.
    const float top = cardH * 0.5f - cardH * 112.f / 720.f - 52;
    w->coinText = Ref<Text>(kit::Counter(card, "coinText", "coin", {{0.5f, 0.5f}, {-cardW * 0.22f, top}, {220, 64}}));
    w->diamondText = Ref<Text>(kit::Counter(card, "diamondText", "diamond", {{0.5f, 0.5f}, {cardW * 0.22f, top}, {220, 64}}));

    // The mega look, behind the wheel: shown when the panel turns mega.
    Image* mega = kit::Picture(card, "MegaFrame", Sprite("wheel/mega_frame"), {{0.5f, 0.5f}, centre, {size * 1.22f, size * 1.22f}});
    mega->raycastTarget = false;
    Tween::LocalRotate(mega->transform(), -360.f, 24.f).SetLoops(-1, Loop::Restart).SetRelative();
    mega->gameObject()->SetActive(false);

    // The wheel starts with no sprite and its prize faces hidden, so nothing of it shows until a
    // layout is chosen.
    Image* wheel = kit::Picture(card, "fortuneWheel", Sprite{}, {{0.5f, 0.5f}, centre, {size, size}});
    wheel->raycastTarget = false;
    const ShopContent* shop = content ? &content->Table<ShopContent>() : nullptr;
    Sprite blade;
    for (int i = FortuneWheel::kFirstWeapon; i <= FortuneWheel::kLastWeapon; ++i) {
        Sprite pic = shop && static_cast<size_t>(i) < shop->weapons.size() ? shop->weapons[static_cast<size_t>(i)].data.weaponImg : Sprite("blades/knife");
        // The sixth blade of the range is the one pictured on the wheel's weapon sectors,
        // whichever layout is shown.
        if (i == FortuneWheel::kFirstWeapon + 5) blade = pic;
        w->allWeapons.push_back(pic);
    }
    // The layout index l is shared by the sprites, prizes and faces, so the component's arrays
    // need room for each entry of data.wheel. The sharp and blurred drawings take the same
    // colours, which keeps the hues steady when one replaces another.
    for (size_t l = 0; l < data.wheel.size(); ++l) {
        auto colours = Colours(data.wheel[l], l == FortuneWheel::kMegaLayout);
        w->fortune[l] = Sprite("wheel/fortune", colours);
        w->blur2Wheel[l] = Sprite("wheel/fortune_blur_light", colours);
        w->blur3Wheel[l] = Sprite("wheel/fortune_blur_strong", colours);
        w->prizes[l] = data.wheel[l].prizes;
        GameObject* face = kit::Fill(wheel->transform(), "Prizes" + std::to_string(l));
        for (int s = 0; s < 4; ++s) PrizeMark(face->transform(), s, data.wheel[l].prizes[static_cast<size_t>(s)], size, blade);
        face->SetActive(false);
        w->prizeFaces[l] = Ref<GameObject>(face);
    }
    w->fortuneWheel = Ref<Image>(wheel);
    // Every layout's face is made with the scene: the panel opens on any of them.
    wheel->alternates.assign(w->fortune.begin(), w->fortune.end());

    Bulbs(*w, card, centre, size);
    Image* hub = kit::Picture(card, "center", Sprite("wheel/fortune_hub"), {{0.5f, 0.5f}, centre, {size * 0.24f, size * 0.24f}});
    hub->raycastTarget = false;
    w->center = Ref<GameObject>(hub->gameObject());
    // The pointer hangs over the top of the rim, swinging about its round head.
    Image* pin = kit::Picture(card, "pin", Sprite("wheel/fortune_pin"), {{0.5f, 0.5f}, {centre.x, centre.y + size * 0.47f}, {size * 0.17f, size * 0.226f}});
    pin->raycastTarget = false;
    // With the pivot at 0.7 of the height, a rotation moves the long lower part most and the head
    // little.
    static_cast<RectTransform*>(pin->transform())->pivot = {0.5f, 0.7f};
    w->pin = Ref<GameObject>(pin->gameObject());

    auto* anim = owner->AddComponent<Animator>();
    w->MegaSpinWheelAnim = Ref<Animator>(anim);
    w->megaSpinClip = AudioClip::Load("reward");

    WeaponWon(*w, card, centre, size);
    // Has to follow both the blade loop and WeaponWon: before them the list is empty or the
    // picture is not yet set.
    if (Image* won = w->weaponUnlocked.get()) won->alternates = w->allWeapons;  // whichever blade the wheel gives
    // The flights land 70 left of each counter's centre, so these follow the -0.22 and 0.22
    // offsets used for the counters above.
    const Vector2 coinAt{-cardW * 0.22f - 70, top}, gemAt{cardW * 0.22f - 70, top};
    GameObject* coins = RewardFlight(card, "coinAnim", "coin", centre, coinAt, 60);
    GameObject* gems = RewardFlight(card, "diamondAnim", "diamond", centre, gemAt, 60);
    w->coinAnim = Ref<GameObject>(coins);
    w->diamondAnim = Ref<GameObject>(gems);
    w->parent = Ref<GameObject>(card->gameObject());
    w->confetti = Ref<GameObject>(UiBurst::Make(card, "confetti", centre, 36, 34)->gameObject());
    UiBurst* f1 = UiBurst::Make(card, "fireWork1", {-cardW * 0.3f, centre.y + size * 0.3f}, 28, 30);
    UiBurst* f2 = UiBurst::Make(card, "fireWork2", {cardW * 0.3f, centre.y + size * 0.3f}, 28, 30);
    // A spread of 360 throws the fireworks' pieces in every direction, unlike the confetti, which
    // keeps the burst's own settings.
    f1->spread = f2->spread = 360;
    f1->speed = f2->speed = {200, 520};
    f1->gravity = f2->gravity = -300;
    w->fireWork1 = Ref<GameObject>(f1->gameObject());
    w->fireWork2 = Ref<GameObject>(f2->gameObject());
    return w;
}

}  // namespace scenes::menu
