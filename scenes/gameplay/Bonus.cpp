// The bonus level: two cannons at the sides of the play field fire fruits across the launcher's
// line, a bar at the top fills with every hit, and a panel with ten diamonds closes it. The level
// object (cannons, fruits) is one of the level set's children; the bar, the panel and the diamond
// burst live on the canvas and are handed to every bonus level object once the panels exist.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/gameplay/BonusHits.h"
#include "scenes/gameplay/GameplayParts.h"
#include "scenes/kit/CoinBurst.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/ShowEffect.h"
#include "slicing/BonusLevelController.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"
#include "slicing/LevelGenerator.h"
#include "slicing/ObjectTimedDestroyer.h"
#include "slicing/PEDestoryTimed.h"
#include "slicing/raysRotation.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr float kCannonX = 2.55f;    // the cannons stand this far either side of the launcher's line
constexpr float kCannonY = -3.3f;
constexpr int kCannonOrder = 12;
constexpr int kFruitOrder = 14;
constexpr int kHalvesOrder = 16;

// The two halves of a hit fruit fly apart, spin and drop, then go.
Prefab HalvesApart(const Sprite& left, const Sprite& right) {
    Prefab p;
    p.name = "BonusHalves";
    p.build = [left, right](GameObject& go) {
        for (int side : {-1, 1}) {
            GameObject* half = GameObject::Create(side < 0 ? "Left" : "Right", go.transform());
            auto* sr = half->AddComponent<SpriteRenderer>();
            sr->sprite = side < 0 ? left : right;
            sr->sortingOrder = kHalvesOrder;
            float dx = 0.9f * static_cast<float>(side);
            Tween::LocalMove(half->transform(), Vector3{dx, 0.5f, 0}, 0.25f).SetEase(Ease::OutQuad);
            Tween::LocalMoveY(half->transform(), -2.5f, 0.5f).SetEase(Ease::InQuad).SetDelay(0.25f);
            Tween::LocalRotate(half->transform(), 200.f * static_cast<float>(side), 0.75f).SetRelative();
            Tween::Fade(sr, 0.f, 0.25f).SetDelay(0.5f);
        }
        go.AddComponent<game::ObjectTimedDestroyer>()->DestroyDelay = 0.8f;
    };
    return p;
}

// A cannon's fruit: its picture, a kinematic body the flight moves, a trigger a blade meets, and
// the splash and halves of a hit (no portion for the jug: the bonus has none).
Prefab CannonFruit(const DataNode& kind) {
    std::string name = kind["name"].String("apple");
    Sprite whole(kind["whole"].String("fruits/" + name));
    Prefab halves = HalvesApart(Sprite(kind["halfLeft"].String("fruits/" + name + "_half_left")),
                                Sprite(kind["halfRight"].String("fruits/" + name + "_half_right")));
    Prefab splash = SplashPrefab(kind);
    float radius = kind["radius"].Float(0.4f, 0.1f, 1.0f);
    Prefab p;
    p.name = "BonusFruit_" + name;
    p.build = [whole, halves, splash, radius](GameObject& go) {
        go.tag = "Fruit";
        // The picture spins as a thrown fruit does; the fruit itself keeps its heading.
        GameObject* look = GameObject::Create("Look", go.transform());
        auto* sr = look->AddComponent<SpriteRenderer>();
        sr->sprite = whole;
        sr->sortingOrder = kFruitOrder;
        Tween::LocalRotate(look->transform(), 360.f, 1.2f).SetLoops(-1, Loop::Restart).SetRelative();
        auto* body = go.AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* ring = go.AddComponent<SphereCollider>();
        ring->isTrigger = true;
        ring->radius = radius;
        auto* cut = go.AddComponent<game::FruitCutHandler>();
        cut->CutEffect = halves;
        cut->SpecialCutEffect = splash;
    };
    return p;
}

GameObject* Cannon(Transform* parent, const std::string& name, float x, float tilt, Ref<Animator>& anim,
                   Ref<ParticleEffect>& smoke) {
    GameObject* cannon = GameObject::Create(name, parent);
    cannon->transform()->localPosition = {x, kCannonY, 0};
    // Drawn leaning the way it fires; the flights set their own tilt.
    GameObject* look = GameObject::Create("Barrel", cannon->transform());
    look->transform()->localEulerAngles.z = tilt;
    look->transform()->localPosition = {0, -0.2f, 0};
    look->transform()->localScale = {0.85f, 0.85f, 1};
    auto* sr = look->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite("bonus/cannon");
    sr->sortingOrder = kCannonOrder;
    auto* a = look->AddComponent<Animator>();
    a->PlayOnTrigger("Shoot", "recoil", 0.8f);
    anim = Ref<Animator>(a);

    GameObject* puff = GameObject::Create("Smoke", cannon->transform());
    puff->transform()->localPosition = {0, 0.6f, 0};
    auto* pe = puff->AddComponent<ParticleEffect>();
    pe->sprite = Sprite("ui/confetti_circle", {{"COLOR", "#f4f0ff"}});
    pe->playOnAwake = false;
    pe->burstCount = 7;
    pe->particleSize = {0.32f, 0.32f};
    pe->speed = {0.6f, 1.6f};
    pe->gravity = {0, 1.2f};
    pe->drag = 1.5f;
    pe->lifetime = {0.35f, 0.6f};
    pe->startScale = 0.8f;
    pe->endScale = 1.8f;
    pe->sortingOrder = kCannonOrder + 1;
    puff->AddComponent<game::PEDestoryTimed>();
    smoke = Ref<ParticleEffect>(pe);
    return cannon;
}

}  // namespace

GameObject* MakeBonusLevel(Transform* set, const std::string& name, const std::vector<DataNode>& kinds,
                           const std::vector<Ref<GameObject>>& hideDuringBonus) {
    GameObject* level = GameObject::Create(name, set);
    level->SetActive(false);  // the controller shows the one being played
    // No places: the bonus has no fruit count for the jug, so only its own completion ends it.
    level->AddComponent<game::LevelGenerator>();
    auto* bonus = level->AddComponent<game::BonusLevelController>();
    for (const DataNode& k : kinds) bonus->Fruits.push_back(CannonFruit(k));
    // Cannon 1 stands on the right and fires up-left across the launcher's line; cannon 2 mirrors it.
    bonus->cannon1 = Ref<GameObject>(Cannon(level->transform(), "cannon1", kCannonX, 25, bonus->cannon1Anim, bonus->smoke1));
    bonus->cannon2 = Ref<GameObject>(Cannon(level->transform(), "cannon2", -kCannonX, -25, bonus->cannon2Anim, bonus->smoke2));
    level->AddComponent<BonusHits>()->hideDuringBonus = hideDuringBonus;
    return level;
}

void BuildBonus(Context& ctx) {
    game::GameManager& gm = *ctx.gm;
    std::vector<game::BonusLevelController*> bonuses;
    if (gm.Levels)
        for (Transform* level : gm.Levels->transform()->children())
            if (auto* b = level->gameObject()->GetComponent<game::BonusLevelController>()) bonuses.push_back(b);
    if (bonuses.empty()) return;

    // The bar where the fruit counter and the block slider stand on other levels.
    GameObject* bar = kit::Node(ctx.canvas, "fillBar", {{0.5f, 1}, {0, -196}, {560, 70}});
    kit::Label(bar->transform(), "Title", "BONUS!", {{0, 0.5f}, {70, 0}, {150, 60}}, {.size = 40, .color = kit::palette::gold});
    Image* frame = kit::Picture(bar->transform(), "Frame", Sprite("ui/progress_frame"), {{0, 0.5f}, {360, 0}, {400, 46}});
    Image* fill = kit::Picture(frame->transform(), "fillingBar", Sprite("ui/progress_fill", {{"FILL", "#ffc93c"}}),
                               {{0.5f, 0.5f}, {0, 0}, {388, 34}});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    kit::Icon(frame->transform(), "Diamond", "diamond", {{1, 0.5f}, {10, 0}, {66, 66}});
    bar->SetActive(false);

    // The diamonds fly from the middle of the screen to the diamond counter.
    GameObject* gems = kit::Fill(ctx.canvas, "diamonds");
    auto* burst = gems->AddComponent<kit::CoinBurst>();
    burst->from = {0, 100};
    burst->to = {230, 535};
    if (gm.diamondText) burst->toObjects.emplace_back(gm.diamondText->transform()->parent());
    burst->hideAfter = 0.5f + 0.06f * 10 + 0.3f;  // gone once the last one has landed
    for (int i = 0; i < 10; ++i) {
        Image* d = kit::Icon(gems->transform(), "Diamond" + std::to_string(i), "diamond", {{0.5f, 0.5f}, {0, 0}, {64, 64}});
        burst->coinsFlying.emplace_back(static_cast<RectTransform*>(d->transform()));
    }
    gems->SetActive(false);

    // The panel: rays turning behind a pile of diamonds and the count won.
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "bonusCompletePanel", "Bonus Complete!", {600, 620}, "#9b5de5", {.modal = true});
    Transform* card = kit::CardOf(panel);
    Image* rays = kit::Picture(panel->transform(), "Rays", Sprite("ui/rays"), {{0.5f, 0.5f}, {0, 120}, {700, 700}});
    rays->transform()->SetSiblingIndex(0);
    rays->raycastTarget = false;
    rays->gameObject()->AddComponent<game::raysRotation>();
    kit::Icon(card, "Pile", "diamond_pile", {{0.5f, 0.5f}, {0, 90}, {220, 220}});
    kit::Label(card, "Amount", "+10", {{0.5f, 0.5f}, {0, -70}, {300, 100}}, {.size = 84, .color = kit::palette::purple});
    kit::Label(card, "Next", "Next level coming up...", {{0.5f, 0}, {0, 80}, {520, 60}},
               kit::Ink(34));
    panel->SetActive(false);

    GameObject* jug = nullptr;
    GameObject* log = nullptr;
    for (Transform* c : ctx.world->children()) {
        if (c->gameObject()->name == "Jug") jug = c->gameObject();
        if (c->gameObject()->name == "WheelLog") log = c->gameObject();
    }
    for (game::BonusLevelController* b : bonuses) {
        b->fillBar = Ref<GameObject>(bar);
        b->fillingBar = Ref<Image>(fill);
        b->diamonds = Ref<GameObject>(gems);
        b->bonusCompletePanel = Ref<GameObject>(panel);
        b->jug = Ref<GameObject>(jug);
        // No wheel, no log: a blade flies on to the stopper above the screen, through the volleys.
        if (auto* hits = b->GetComponent<BonusHits>(); hits && log) hits->hideDuringBonus.emplace_back(log);
    }
}

}  // namespace scenes::gameplay
