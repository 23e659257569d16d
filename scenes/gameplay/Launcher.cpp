// The launcher part of the "Gameplay" scene: the weapon figure with its resting blade, the blade
// template, the objects that end a flight, the super-weapon looks, and the fire control.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "core/SaveKeys.h"
#include "slicing/FireControl.h"
#include "slicing/ObjectTimedDestroyer.h"
#include "slicing/PEDestoryTimed.h"
#include "scenes/Content.h"
#include "scenes/gameplay/GameplayParts.h"
#include "scenes/kit/Kit.h"
#include "slicing/BulletEffect.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr int kWeaponCount = 72;            // every weapon index the collection can choose
constexpr const char* kDestroyerTag = "WeaponDestroyer";
constexpr float kSideOffset = 0.85f;        // the side blades of a three-blade shot
constexpr float kBladeDrop = 0.5f;          // the blade's picture hangs below its point, so a blade's position is its tip
constexpr float kHighStop = 8.5f;           // world y of the stopper above the screen (the top edge is 6.4)
constexpr int kBladeOrder = 20;
constexpr float kFlightScale = 1.25f;      // a blade in flight is drawn this much bigger than the one resting             // world sorting: over the wheel and fruits
constexpr int kSlashOrder = 26;
constexpr int kWeaponOrder = 18;

struct WeaponTable {
    float reloadTime = 0.4f;
    float speed1 = 50;
    float speed2 = 50;
    std::vector<Sprite> blades;

    /// Read once a run and kept by the content.
    static WeaponTable Read(const Content& content);
};

Sprite DefaultBlade() {
    return Sprite("blades/knife", {{"BLADE", "#c9d3de"}, {"EDGE", "#f7fbff"}, {"HANDLE", "#8a5430"}, {"ACCENT", "#f0b73a"}});
}

WeaponTable ReadWeapons(const DataFile* file) {
    WeaponTable t;
    if (!file) {
        LogWarning("Launcher: no weapons data; every weapon shows the plain knife");
        t.blades.push_back(DefaultBlade());
        return t;
    }
    DataNode root = file->root();
    // A body may travel at most 2 units in one 0.02 s step, so pushes above 95 would be clipped.
    t.reloadTime = root["WeaponReloadTime"].Float(0.4f, 0.02f, 10.f);
    t.speed1 = root["Speed1"].Float(50.f, 1.f, 95.f);
    t.speed2 = root["Speed2"].Float(50.f, 1.f, 95.f);
    DataNode list = root["weapons"];
    for (size_t i = 0; i < list.size(); ++i) {
        DataNode w = list[i];
        Sprite s(w["sprite"].String("blades/knife"));
        DataNode params = w["params"];
        for (const std::string& key : params.keys()) s.params[key] = params[key].String("#ffffff");
        t.blades.push_back(std::move(s));
    }
    if (static_cast<int>(t.blades.size()) < kWeaponCount)
        list.Report("expected " + std::to_string(kWeaponCount) + " weapons, found " + std::to_string(t.blades.size()) +
                    "; the missing ones show blade 0");
    if (t.blades.empty()) t.blades.push_back(DefaultBlade());
    return t;
}

WeaponTable WeaponTable::Read(const Content& content) { return ReadWeapons(&content.File("weapons.json")); }

GameObject* Child(const std::string& name, Transform* parent, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    return go;
}

SpriteRenderer* BladePicture(GameObject* go, const Sprite& sprite, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return sr;
}

/// The spark made where a blade meets something: a short bright burst that clears itself away.
Prefab SlashPrefab() {
    Prefab p;
    p.name = "WeaponCutSlash";
    p.build = [](GameObject& go) {
        auto* fx = go.AddComponent<ParticleEffect>();
        fx->sprite = Sprite("ui/confetti_star", {{"COLOR", "#fff6c4"}});
        fx->particleSize = {0.26f, 0.26f};
        fx->burstCount = 14;
        fx->duration = 0.05f;
        fx->speed = {3, 6.5f};
        fx->drag = 4;
        fx->lifetime = {0.14f, 0.3f};
        fx->spin = {-720, 720};
        fx->startScale = 1.2f;
        fx->endScale = 0.1f;
        fx->startColor = Color::white();
        fx->endColor = Color::Hex(0xffc93c, 0);
        fx->sortingOrder = kSlashOrder;
        fx->destroyWhenDone = true;
        // A bright streak across the cut, gone in a blink.
        GameObject* streak = GameObject::Create("Streak", go.transform());
        streak->transform()->localEulerAngles = {0, 0, 35};
        streak->transform()->localScale = {0.4f, 0.4f, 1};
        auto* sr = streak->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite("blades/knife", {{"BLADE", "#ffffff"}, {"EDGE", "#ffffff"}, {"HANDLE", "#ffffff"}, {"ACCENT", "#fff6c4"}});
        sr->size = {0.14f, 1.7f};
        sr->color = Color::white().WithAlpha(0.85f);
        sr->sortingOrder = kSlashOrder;
        Tween::Scale(streak->transform(), Vector3{1.1f, 1.1f, 1}, 0.12f).SetEase(Ease::OutQuad);
        Tween::Fade(sr, 0.f, 0.16f);
        // In case the burst never ends; a paused game keeps it until it goes on.
        go.AddComponent<game::PEDestoryTimed>();
        go.AddComponent<game::ObjectTimedDestroyer>()->DestroyDelay = 0.6f;
    };
    return p;
}

/// A missed blade glancing off the log: it kicks back a little, spins and drops out of the
/// picture, then goes. BulletEffect gives it the blade's own picture.
Prefab BouncePrefab() {
    Prefab p;
    p.name = "WeaponBounce";
    p.build = [](GameObject& go) {
        GameObject* picture = Child("Sprite", go.transform(), {0, -kBladeDrop, 0});
        auto* sr = picture->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kBladeOrder;
        float side = Random::Range(0, 2) == 0 ? -1.f : 1.f;
        Tween::LocalRotate(go.transform(), 160.f * side, 0.25f).SetEase(Ease::OutQuad).SetRelative();
        Tween::LocalRotate(go.transform(), 540.f * side, 0.7f).SetDelay(0.25f).SetRelative();
        Tween::LocalMove(go.transform(), go.transform()->localPosition + Vector3{0.7f * side, -0.35f, 0}, 0.22f).SetEase(Ease::OutQuad);
        Tween::LocalMoveY(go.transform(), go.transform()->localPosition.y - 6.f, 0.75f).SetEase(Ease::InQuad).SetDelay(0.22f);
        Tween::Fade(sr, 0.f, 0.3f).SetDelay(0.6f);
        go.AddComponent<game::ObjectTimedDestroyer>()->DestroyDelay = 1.f;
    };
    return p;
}

/// The blade in flight: its picture, a body that flies straight without gravity and is swept every
/// step, a trigger over the blade's edge, and the BulletEffect that decides what a contact means.
Prefab BladePrefab(std::shared_ptr<const std::vector<Sprite>> blades) {
    Prefab p;
    p.name = "Bullet";
    Prefab slash = SlashPrefab();
    Prefab bounce = BouncePrefab();
    AudioClip thud = AudioClip::Load("blade_wood");
    p.build = [blades, slash, bounce, thud](GameObject& go) {
        auto* body = go.AddComponent<Rigidbody>();
        body->useGravity = false;
        body->continuous = true;
        body->mass = 1;
        body->constraints = RigidbodyConstraints::FreezeRotation;
        auto* edge = go.AddComponent<BoxCollider>();
        edge->isTrigger = true;
        edge->size = {0.32f, 0.8f, 1};
        edge->center = {0, -0.3f, 0};

        GameObject* picture = Child("Sprite", go.transform(), {0, -kBladeDrop, 0});
        auto* sr = BladePicture(picture, (*blades)[0], kBladeOrder);
        picture->transform()->localScale = {kFlightScale, kFlightScale, 1};  // a little bigger in flight, easy to follow
        int index = Prefs::GetInt(game::keys::SelectedWeapon, 0);
        if (index >= 0 && index < static_cast<int>(blades->size()) &&
            (*blades)[static_cast<size_t>(index)].asset == "blades/shuriken") {
            // A throwing star spins in flight.
            picture->transform()->localPosition = {0, -0.4f, 0};
            Tween::LocalRotate(picture->transform(), -360.f, 0.35f).SetLoops(-1, LoopType::Restart).SetRelative();
        }

        // A glow streak behind it and a trail of sparks, so a fast blade reads as a streak rather
        // than a flicker, even on a small screen.
        GameObject* streak = Child("Streak", go.transform(), {0, -1.3f, 0});
        auto* glow = streak->AddComponent<SpriteRenderer>();
        glow->sprite = Sprite("blades/streak");
        glow->size = {0.3f, 1.9f};
        glow->color = Color::white().WithAlpha(0.8f);
        glow->sortingOrder = kBladeOrder - 2;
        GameObject* trailObj = Child("Trail", go.transform(), {0, -0.9f, 0});
        auto* trail = trailObj->AddComponent<ParticleEffect>();
        trail->burstCount = 0;
        trail->emissionRate = 90;
        trail->loop = true;
        trail->speed = {0.1f, 0.4f};
        trail->spread = 40;
        trail->direction = -90;
        trail->particleSize = {0.15f, 0.15f};
        trail->lifetime = {0.12f, 0.2f};
        trail->startColor = Color::white().WithAlpha(0.7f);
        trail->endColor = Color::Hex(0xbfe6ff, 0);
        trail->sortingOrder = kBladeOrder - 1;
        trail->maxParticles = 40;

        auto* effect = go.AddComponent<game::BulletEffect>();
        effect->WeaponRenderer = Ref<SpriteRenderer>(sr);
        effect->WeaponBlades = *blades;
        effect->WeaponCutSlashObj = slash;
        effect->WeaponBounceObj = bounce;
        effect->MissClip = thud;
    };
    return p;
}

/// A flight-ending object: a still trigger with a kinematic body, so its contacts are tracked.
GameObject* Destroyer(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = kDestroyerTag;
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
}

/// A looping glow of sparks around the weapon, hidden until the charge is full.
GameObject* Glow(const std::string& name, Transform* parent, Color from, Color to) {
    GameObject* go = Child(name, parent, {0, -0.4f, 0});
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->sprite = Sprite("ui/confetti_star", {{"COLOR", "#ffffff"}});
    fx->particleSize = {0.16f, 0.16f};
    fx->burstCount = 6;
    fx->emissionRate = 22;
    fx->loop = true;
    fx->shapeRadius = 0.45f;
    fx->speed = {0.3f, 0.9f};
    fx->direction = 90;
    fx->spread = 120;
    fx->lifetime = {0.5f, 0.9f};
    fx->spin = {-180, 180};
    fx->startScale = 1;
    fx->endScale = 0;
    fx->startColor = from;
    fx->endColor = to;
    fx->worldSpace = false;  // stays with the weapon
    fx->sortingOrder = kWeaponOrder + 1;
    go->SetActive(false);
    return go;
}

/// A full-screen tint of the hot or cold weapon with a slow glow of rays rising from the launcher,
/// breathing gently; it never takes the pointer.
GameObject* Tint(const std::string& name, Transform* parent, Color colour, const std::string& glow) {
    Image* img = kit::Picture(parent, name, Sprite(), {}, colour);
    static_cast<RectTransform*>(img->transform())->Stretch();  // the whole screen, whatever its shape
    Tween::Fade(img, colour.a * 0.6f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // The launcher stands 210 above the bottom, in the middle, on every screen.
    Image* rays = kit::Picture(img->transform(), "Rays", Sprite("ui/rays", {{"GLOW", glow}}),
                               {{0.5f, 0}, {0, 210}, {980, 980}}, Color::white().WithAlpha(0.55f));
    Tween::LocalRotate(rays->transform(), 360.f, 14.f).SetLoops(-1, LoopType::Restart).SetRelative();
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

/// The mark of a weapon with a super power: a gold starburst on the corner of the charge tray of
/// the heads-up display (or, without one, beside the launcher), turning slowly.
GameObject* SuperBadge(Transform* canvas) {
    Transform* tray = canvas->Find("SuperCharge");
    kit::Place place = tray ? kit::Place{{1, 1}, {-6, -2}, {72, 72}} : kit::Place{{0.5f, 0}, {150, 150}, {72, 72}};
    Image* badge = kit::Picture(tray ? tray : canvas, "superAbilityPanel", Sprite("ui/badge", {{"BADGE", "#ffc93c"}}), place);
    kit::Icon(badge->transform(), "Star", "star", {{0.5f, 0.5f}, {0, 0}, {40, 40}});
    Tween::LocalRotate(badge->transform(), 360.f, 9.f).SetLoops(-1, LoopType::Restart).SetRelative();
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

}  // namespace

void CheckLauncher(const Context& ctx) {
    if (ctx.content) ctx.content->Table<WeaponTable>();
    else ReadWeapons(ctx.weapons);
}

void BuildLauncher(Context& ctx) {
    WeaponTable table = ctx.content ? ctx.content->Table<WeaponTable>() : ReadWeapons(ctx.weapons);
    auto blades = std::make_shared<const std::vector<Sprite>>(table.blades);
    const Sprite& shown = table.blades[0];  // the launcher picks the selected one when it starts
    Transform* world = ctx.world;

    // ---- the launcher and its weapon figure
    GameObject* launcherObj = GameObject::Create("Launcher", world);
    launcherObj->transform()->SetPosition(layout::kLauncher);

    GameObject* weapon = Child("Weapon", launcherObj->transform(), {0, 0, 0});
    auto* animator = weapon->AddComponent<Animator>();
    animator->PlayOnTrigger("Shoot", "recoil", 0.6f);
    animator->PlayWhileBool("super", "pulse", 0.5f);
    animator->PlayWhileBool("gun", "bob", 0.6f);
    GameObject* resting = Child("WeaponRenderer", weapon->transform(), {0, -kBladeDrop, 0});
    SpriteRenderer* restingSr = BladePicture(resting, shown, kWeaponOrder);

    GameObject* superGlow = Glow("superAbilityParticle", weapon->transform(), Color::Hex(0xffe066), Color::Hex(0xff6a00, 0));
    GameObject* tripleGlow = Glow("superParticle2", launcherObj->transform(), Color::Hex(0x8fe3ff), Color::Hex(0x3da5ff, 0));
    tripleGlow->GetComponent<ParticleEffect>()->shapeRadius = 1.1f;

    GameObject* weapon2 = Child("weapon2", launcherObj->transform(), {kSideOffset, -kBladeDrop, 0});
    SpriteRenderer* w2 = BladePicture(weapon2, shown, kWeaponOrder);
    weapon2->SetActive(false);
    GameObject* weapon3 = Child("weapon3", launcherObj->transform(), {-kSideOffset, -kBladeDrop, 0});
    SpriteRenderer* w3 = BladePicture(weapon3, shown, kWeaponOrder);
    weapon3->SetActive(false);

    // ---- what ends a flight: the wheel's log, and a stopper above the screen for any blade that
    // gets past the wheel (none should, but nothing else would ever remove it)
    GameObject* log = Destroyer("WheelLog", world, layout::kWheelCenter);
    auto* logCircle = log->AddComponent<SphereCollider>();
    logCircle->isTrigger = true;
    logCircle->radius = layout::kWheelRadius * layout::kWheelScale;
    GameObject* high = Destroyer("HighStopper", world, {0, kHighStop, 0});
    auto* highBox = high->AddComponent<BoxCollider>();
    highBox->isTrigger = true;
    highBox->size = {40, 2, 1};

    // ---- the hot and cold weapons' screen tints, on a layer of their own under the heads-up
    // display, and the super-weapon mark
    GameObject* hot = nullptr;
    GameObject* cold = nullptr;
    GameObject* panel = nullptr;
    if (ctx.canvas) {
        Canvas* tints = Canvas::Create("SuperTint", -1);
        hot = Tint("hot_bg", tints->transform(), Color::Hex(0xff5a1f, 0.26f), "#ffb347");
        cold = Tint("cold_bg", tints->transform(), Color::Hex(0x5ac8ff, 0.26f), "#d8f4ff");
        panel = SuperBadge(ctx.canvas);
    }

    // ---- the controller
    auto* ctl = launcherObj->AddComponent<game::WeaponsShootingController>();
    ctl->WeaponRenderer = Ref<SpriteRenderer>(restingSr);
    ctl->Weapon2Rend = Ref<SpriteRenderer>(w2);
    ctl->Weapon3Rend = Ref<SpriteRenderer>(w3);
    ctl->WeaponBlades = table.blades;
    ctl->WeaponReloadTime = table.reloadTime;
    ctl->Speed1 = table.speed1;
    ctl->Speed2 = table.speed2;
    ctl->Bullet = BladePrefab(blades);
    ctl->InitializePoint = layout::kLauncher;
    ctl->ShootClip = AudioClip::Load("swoosh");
    ctl->superAbilityPanel = Ref<GameObject>(panel);
    ctl->weapon2 = Ref<GameObject>(weapon2);
    ctl->weapon3 = Ref<GameObject>(weapon3);

    auto* fire = launcherObj->AddComponent<game::FireControl>();
    fire->launcher = Ref<game::WeaponsShootingController>(ctl);
    fire->displayHeight = layout::kHudHeight;

    if (game::GameManager* gm = ctx.gm) {
        gm->Weapon = Ref<GameObject>(weapon);
        gm->weaponAnimator = Ref<Animator>(animator);
        gm->superAbilityParticle = Ref<GameObject>(superGlow);
        gm->superParticle2 = Ref<GameObject>(tripleGlow);
        gm->hot_bg = Ref<GameObject>(hot);
        gm->cold_bg = Ref<GameObject>(cold);
    }
}

}  // namespace scenes::gameplay
