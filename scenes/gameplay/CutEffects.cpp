// What a cut leaves behind: a fruit's two halves flying to the jug, the juice splash on the wheel,
// and the basket's unseen portion.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "scenes/gameplay/BasketJuice.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/ObjectTimedDestroyer.h"
#include "slicing/PEDestoryTimed.h"
#include "slicing/FruitCutEffect.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr int kSplashOrder = 6;    // on the wheel, under the fruits still there
constexpr int kDropsOrder = 7;
constexpr int kHalvesOrder = 40;   // above everything in the world, the jug included, while they fly
constexpr float kSplashLife = 0.9f;
constexpr float kSplashPeak = 1.1f;  // the splash pops out to this scale (on the wheel's)

// Where the halves spring to, in the fruit's own frame: up and out, tipping away from each other.
constexpr Vector3 kRightSpring{0.55f, 0.35f, 0};
constexpr Vector3 kLeftSpring{-0.55f, 0.35f, 0};
constexpr float kSpringTilt = 35;

GameObject* Point(const char* name, Transform* parent, Vector3 local, float tilt) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    go->transform()->localEulerAngles = {0, 0, tilt};
    return go;
}

GameObject* Half(const char* name, Transform* parent, const Sprite& art) {
    GameObject* go = GameObject::Create(name, parent);
    if (art) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = art;
        sr->sortingOrder = kHalvesOrder;
    }
    return go;
}

// The halves and their spring points; with empty art the flight runs unseen (the basket's).
void BuildFlight(GameObject& go, const Sprite& right, const Sprite& left, int colorIndex,
                 const std::vector<AudioClip>& clips) {
    Transform* t = go.transform();
    auto* fx = go.AddComponent<game::FruitCutEffect>();
    fx->RightSideFruite = Half("RightSideFruite", t, right);
    fx->LeftSideFruite = Half("LeftSideFruite", t, left);
    fx->rightPoint = Point("rightPoint", t, kRightSpring, -kSpringTilt);
    fx->leftPoint = Point("leftPoint", t, kLeftSpring, kSpringTilt);
    fx->FruiteIndex = colorIndex;
    fx->CutSplashClips = clips;
}

Sprite HalfArt(const DataNode& kind, bool right) {
    return right ? Sprite(kind["halfRight"].String("fruits/apple_half_right"))
                 : Sprite(kind["halfLeft"].String("fruits/apple_half_left"));
}

Sprite SplashArt(const DataNode& kind) { return Sprite("fruits/splash", {{"JUICE", kind["juice"].String("#ff3b30")}}); }

std::vector<AudioClip> Clips(std::initializer_list<const char*> names) {
    std::vector<AudioClip> out;
    for (const char* n : names)
        if (AudioClip c = AudioClip::Load(n)) out.push_back(c);
    return out;
}

}  // namespace

Prefab CutEffectPrefab(const DataNode& kind) {
    std::string name = kind["name"].String("fruit");
    Sprite right = HalfArt(kind, true);
    Sprite left = HalfArt(kind, false);
    int colorIndex = kind["colorIndex"].Int(0, 0, 63);
    std::vector<AudioClip> clips = Clips({"fruit_cut", "swoosh"});

    Prefab p;
    p.name = "CutEffect_" + name;
    p.build = [right, left, colorIndex, clips](GameObject& go) { BuildFlight(go, right, left, colorIndex, clips); };
    return p;
}

Prefab SplashPrefab(const DataNode& kind) {
    Sprite splash = SplashArt(kind);
    Prefab p;
    p.name = "Splash_" + kind["name"].String("fruit");
    p.scale = Vector3::one() * 0.45f;  // pops out from small
    p.build = [splash](GameObject& go) {
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->sprite = splash;
        sr->sortingOrder = kSplashOrder;
        Tween::Scale(go.transform(), kSplashPeak, 0.14f).SetEase(Ease::OutBack);
        Tween::Fade(sr, 0.f, 0.45f).SetDelay(0.4f);

        // Drops of juice fly off the cut and fall.
        GameObject* drops = GameObject::Create("Drops", go.transform());
        auto* pe = drops->AddComponent<ParticleEffect>();
        pe->sprite = splash;
        pe->particleSize = {0.2f, 0.2f};
        pe->burstCount = 12;
        pe->speed = {2.f, 4.5f};
        pe->gravity = {0, -11};
        pe->lifetime = {0.35f, 0.65f};
        pe->spin = {-360, 360};
        pe->startScale = 1;
        pe->endScale = 0.35f;
        pe->sortingOrder = kDropsOrder;

        go.AddComponent<game::PEDestoryTimed>();
        go.AddComponent<game::ObjectTimedDestroyer>()->DestroyDelay = kSplashLife;
    };
    return p;
}

void AddCutArt(Transform* holder, const DataNode& kind) {
    // The halves at the size they spring apart at, the splash at its largest on the wheel.
    auto picture = [holder](const char* name, const Sprite& art, float scale) {
        GameObject* go = GameObject::Create(name, holder);
        go->transform()->localScale = {scale, scale, 1};
        go->AddComponent<SpriteRenderer>()->sprite = art;
    };
    picture("RightSideFruite", HalfArt(kind, true), 1);
    picture("LeftSideFruite", HalfArt(kind, false), 1);
    picture("Splash", SplashArt(kind), layout::kWheelScale * kSplashPeak);
}

Prefab BasketCutEffectPrefab() {
    // The basket's effect is made far outside the view, so nothing of it is drawn: its halves carry
    // no picture. It flies all the same, and after the same 0.8 s as a fruit's halves it drops the
    // basket's one portion of mixed juice into the jug, with the jug's splash and squash, so the
    // basket counts like the fruit it stands for.
    std::vector<AudioClip> clips = Clips({"fruit_cut"});
    Prefab p;
    p.name = "BasketCutEffect";
    p.build = [clips](GameObject& go) { BuildFlight(go, Sprite(), Sprite(), basket_juice::kColorIndex, clips); };
    return p;
}

}  // namespace scenes::gameplay
