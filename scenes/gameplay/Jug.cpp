// The juice jug beside the launcher: the chosen juicer's picture over its stack of juice bands, the
// landing point the halves fly to, a splash per juice colour, and the finished-juice moment.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/tween/Tween.h"
#include "scenes/gameplay/BasketJuice.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/GameManager.h"
#include "slicing/JuicerCompleteSpriteChanger.h"
#include "slicing/JuicerController.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

// The jug's own frame: its origin is the bottom of the picture, so the "JuiceIn" squash keeps the
// jug standing on the table. Pictures are 220 × 280 units at 100 units a world unit.
constexpr float kJugScale = 0.7f;
constexpr Vector2 kPicture{2.2f, 2.8f};
constexpr float kJugPointHeight = 2.0f;   // the landing point, just inside the mouth of every shape
constexpr int kMinLayers = 16;            // no level has more fruit places than this
constexpr int kMaxLayers = 64;

constexpr int kFluidOrder = 30;    // the juice, under the glass (the glass is drawn over it)
constexpr int kSurfaceOrder = 31;
constexpr int kGlassOrder = 32;
constexpr int kSplashOrder = 33;
constexpr int kCompleteOrder = 46;

// "#rrggbb" to a colour; anything else is reported and gives `fallback`.
Color JuiceColor(const DataNode& node, Color fallback) {
    std::string text = node.String("#ffffff");
    unsigned rgb = 0;
    int used = 0;
    if (text.size() == 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%6x%n", &rgb, &used) == 1 && used == 6)
        return Color::Hex(rgb);
    node.Report("expected a colour written #rrggbb, got \"" + text + "\"");
    return fallback;
}

std::string HexOf(Color c) {
    char buf[8];
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// One juicer as juicers.json describes it, checked.
struct Juicer {
    Sprite picture, complete;
    Rect fill;         // juice area in picture units, y from the top
    int layers = kMinLayers;
};

Juicer ReadJuicer(const DataNode& node) {
    Juicer j;
    std::string glass = node["GLASS"].String("#7fd8ff"), trim = node["TRIM"].String("#ff8a1f");
    j.picture = Sprite(node["picture"].String("jug/pitcher"), {{"GLASS", glass}, {"TRIM", trim}});
    j.complete = Sprite(node["complete"].String("jug/pitcher_complete"), {{"GLASS", glass}, {"TRIM", trim}});
    DataNode f = node["fill"];
    if (f.isArray() && f.size() == 4) {
        j.fill = {f[0].Float(48, 0, 220), f[1].Float(96, 0, 280), f[2].Float(124, 1, 220), f[3].Float(158, 1, 280)};
    } else {
        f.Report("expected [x, y, width, height] of the juice area; using the pitcher's");
        j.fill = {48, 96, 124, 158};
    }
    j.layers = node["layers"].Int(kMinLayers, 1, kMaxLayers);
    return j;
}

// The most fruit places any level of levels.json has ("places" of each normal and map level).
// Read quietly: the levels' own part reports whatever is wrong with that file.
int MostFruitPlaces(const DataFile* levels) {
    if (!levels) return 0;
    int most = 0;
    for (const char* set : {"levels", "mapLevels"}) {
        auto it = levels->json().find(set);
        if (it == levels->json().end() || !it->is_array()) continue;
        for (const auto& level : *it) {
            if (!level.is_object()) continue;
            auto places = level.find("places");
            if (places == level.end() || !places->is_number_integer()) continue;
            long long fruits = places->get<long long>();
            // Stacked fruits count too (a stack of three at a place is three portions).
            auto stacks = level.find("stacks");
            if (stacks != level.end() && stacks->is_array() && static_cast<long long>(stacks->size()) == fruits) {
                long long sum = 0;
                for (const auto& n : *stacks) sum += n.is_number_integer() ? std::max<long long>(1, n.get<long long>()) : 1;
                fruits = sum;
            }
            most = std::max(most, static_cast<int>(std::clamp<long long>(fruits, 0, kMaxLayers)));
        }
    }
    return most;
}

// Lays the bands of the stack in use so that the level's fruits fill the glass exactly, and puts
// the juice surface on the highest band shown. It only arranges the scene; what is shown and in
// which colour is the jug's own business.
class JugLayerFitter : public Behaviour {
public:
    Ref<game::JuicerController> juicer;  // the jug whose stack is arranged
    std::vector<Vector2> areas;          // per juicer: width and height of the juice area (jug units)

    void LateUpdate() override {
        game::JuicerController* jc = juicer.get();
        GameObject* stack = jc ? jc->JuicerFluidFill.get() : nullptr;
        if (!stack) return;
        int layers = stack->transform()->childCount();
        int fruits = game::GameManager::instance ? game::GameManager::instance->levelFruits : 0;
        int bands = fruits > 0 ? std::min(fruits, layers) : layers;
        if (stack != laidStack_.get() || bands != laidBands_) Lay(stack, bands);
        Surface(stack);
    }

private:
    void Lay(GameObject* stack, int bands) {
        laidStack_ = stack;
        laidBands_ = bands;
        size_t k = static_cast<size_t>(std::max(0, stack->transform()->GetSiblingIndex()));
        Vector2 area = k < areas.size() ? areas[k] : Vector2{1.2f, 1.5f};
        float h = area.y / static_cast<float>(std::max(bands, 1));
        int i = 0;
        for (Transform* layer : stack->transform()->children()) {
            layer->localPosition = {0, h * (static_cast<float>(i++) + 0.5f), 0};
            if (auto* sr = layer->gameObject()->GetComponent<SpriteRenderer>()) sr->size = {area.x, h};
            if (Transform* top = layer->Find("Surface")) {
                top->localPosition = {0, h / 2, 0};
                if (auto* sr = top->gameObject()->GetComponent<SpriteRenderer>()) sr->size = {area.x, 0.16f};
            }
        }
    }

    void Surface(GameObject* stack) {
        Transform* highest = nullptr;
        for (Transform* layer : stack->transform()->children())
            if (layer->gameObject()->activeSelf()) highest = layer;
        auto* band = highest ? highest->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
        Color colour = band ? band->color : Color::clear();
        if (highest == surfaceOn_.get() && colour == surfaceColour_) return;  // nothing changed
        if (Transform* old = surfaceOn_.get())
            if (Transform* top = old->Find("Surface")) top->gameObject()->SetActive(false);
        surfaceOn_ = highest;
        surfaceColour_ = colour;
        if (!highest) return;
        if (Transform* top = highest->Find("Surface")) {
            top->gameObject()->SetActive(true);
            if (auto* sr = top->gameObject()->GetComponent<SpriteRenderer>()) sr->color = Color::Lerp(colour, Color::white(), 0.35f);
        }
    }

    Ref<GameObject> laidStack_;
    int laidBands_ = -1;
    Ref<Transform> surfaceOn_;                 // the band wearing the surface now
    Color surfaceColour_ = Color::clear();     // its colour when the surface was put on
};

GameObject* SpriteObject(const std::string& name, Transform* parent, const Sprite& art, int order, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = art;
    sr->sortingOrder = order;
    return go;
}

// One juicer's stack of bands, bottom first, all hidden until juice arrives.
GameObject* BuildStack(Transform* fluids, int index, const Juicer& j, bool withBands) {
    GameObject* stack = GameObject::Create("JuicerFluid" + std::to_string(index), fluids);
    if (!withBands) return stack;
    // Jug units: x from the picture's centre, y up from its bottom.
    stack->transform()->localPosition = {(j.fill.x + j.fill.width / 2) / 100.f - kPicture.x / 2,
                                         kPicture.y - (j.fill.y + j.fill.height) / 100.f, 0};
    float w = j.fill.width / 100.f, h = j.fill.height / 100.f / static_cast<float>(j.layers);
    for (int l = 0; l < j.layers; ++l) {
        // White art tinted by the juice: the shading of the band stays, the colour is the fruit's.
        GameObject* layer = SpriteObject("Layer" + std::to_string(l), stack->transform(),
                                         Sprite("jug/fluid", {{"JUICE", "#ffffff"}}), kFluidOrder,
                                         {0, h * (static_cast<float>(l) + 0.5f), 0});
        layer->GetComponent<SpriteRenderer>()->size = {w, h};
        GameObject* top = SpriteObject("Surface", layer->transform(), Sprite("jug/fluid_surface", {{"JUICE", "#ffffff"}}),
                                       kSurfaceOrder, {0, h / 2, 0});
        top->GetComponent<SpriteRenderer>()->size = {w, 0.16f};
        top->SetActive(false);
        layer->SetActive(false);
    }
    return stack;
}

// A burst of juice drops out of the mouth of the jug, played each time it is shown.
GameObject* BuildSplash(Transform* jug, int colorIndex, Color juice) {
    GameObject* go = GameObject::Create("FruiteInEffect" + std::to_string(colorIndex), jug);
    go->transform()->localPosition = {0, kJugPointHeight, 0};
    auto* pe = go->AddComponent<ParticleEffect>();
    pe->sprite = Sprite("fruits/splash", {{"JUICE", HexOf(juice)}});
    pe->particleSize = {0.34f, 0.34f};  // big enough to read as juice, not specks, at phone size
    pe->burstCount = 12;
    pe->direction = 90;
    pe->spread = 100;
    pe->speed = {1.8f, 3.6f};
    pe->gravity = {0, -10};
    pe->lifetime = {0.45f, 0.75f};
    pe->spin = {-300, 300};
    pe->endScale = 0.45f;
    pe->sortingOrder = kSplashOrder;
    go->SetActive(false);
    return go;
}

// The finished juice: a full glass with a straw pops up over the jug, in front of spinning rays and
// a shower of confetti, for as long as the jug shows it.
GameObject* BuildComplete(Transform* world, const std::vector<Sprite>& pictures) {
    GameObject* go = GameObject::Create("JuiceCompleteAnimObj", world);
    go->transform()->localPosition = {layout::kJugPoint.x, layout::kJugPoint.y + 1.75f, 0};
    go->transform()->localScale = Vector3::one() * 0.62f;

    GameObject* rays = SpriteObject("Rays", go->transform(), Sprite("ui/rays"), kCompleteOrder - 1, {0, 0, 0});
    rays->transform()->localScale = Vector3::one() * 0.6f;
    Tween::LocalRotate(rays->transform(), 360.f, 6.f).SetLoops(-1, LoopType::Restart).SetRelative();

    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kCompleteOrder;
    sr->sprite = pictures.empty() ? Sprite() : pictures.front();
    // Which glass shows is drawn when it appears; each one's art is made with the scene, so the
    // moment the juice is finished rasterises nothing.
    if (!pictures.empty()) sr->alternates.assign(pictures.begin() + 1, pictures.end());
    auto* changer = go->AddComponent<game::JuicerCompleteSpriteChanger>();
    changer->JuicersSprite = pictures;
    changer->thisRenderer = sr;

    auto* anim = go->AddComponent<Animator>();
    AnimatorState pop;
    pop.name = "pop";
    pop.motion = "pop-in";
    pop.amount = 1.6f;
    pop.next = "pulse";
    anim->AddState(pop);
    AnimatorState pulse;
    pulse.name = "pulse";
    pulse.motion = "pulse";
    anim->AddState(pulse);
    anim->defaultState = "pop";

    const char* pieces[] = {"ui/confetti_rect", "ui/confetti_star", "ui/confetti_circle"};
    const char* colours[] = {"#ff3b5c", "#ffd23f", "#2fb8ff"};
    for (int i = 0; i < 3; ++i) {
        GameObject* c = GameObject::Create("Confetti" + std::to_string(i), go->transform());
        auto* pe = c->AddComponent<ParticleEffect>();
        pe->sprite = Sprite(pieces[i], {{"COLOR", colours[i]}});
        pe->burstCount = 10;
        pe->direction = 90;
        pe->spread = 140;
        pe->speed = {2.5f, 5.f};
        pe->gravity = {0, -7};
        pe->drag = 0.6f;
        pe->lifetime = {0.9f, 1.5f};
        pe->spin = {-400, 400};
        pe->endScale = 0.6f;
        pe->sortingOrder = kCompleteOrder + 1;
    }
    go->SetActive(false);
    return go;
}

// The juicers of juicers.json (each stack deep enough for the fullest level) and the juice
// colours by colour index from fruits.json.
struct JugData {
    std::vector<Juicer> juicers;
    std::vector<Color> colours;
    std::vector<bool> given;  // colour indices some kind names
};

JugData ReadJugData(const Context& ctx) {
    const DataFile empty = DataFile::FromText("{}", "scenes/data/juicers.json");
    const DataFile& juicerFile = ctx.juicers ? *ctx.juicers : empty;
    const DataFile& fruitFile = ctx.fruits ? *ctx.fruits : empty;

    JugData out;
    std::vector<Juicer>& juicers = out.juicers;
    DataNode list = juicerFile.root()["juicers"];
    for (size_t i = 0; i < list.size(); ++i) juicers.push_back(ReadJuicer(list[i]));
    if (juicers.empty()) {
        list.Report("no juicers listed; the jug shows the pitcher");
        juicers.push_back(ReadJuicer(DataFile::FromText("{}", "built-in juicer").root()));
    }
    // Every stack must hold a band for each fruit place of the fullest level, or its last portions
    // would be dropped and the level could never be won.
    int most = MostFruitPlaces(ctx.levels);
    for (size_t i = 0; i < juicers.size(); ++i)
        if (juicers[i].layers < most) {
            list[i]["layers"].Report(std::to_string(juicers[i].layers) + " bands, but a level has " + std::to_string(most) +
                                     " fruit places; using " + std::to_string(most));
            juicers[i].layers = std::min(most, kMaxLayers);
        }

    // Juice colours by colour index, the basket's mixed juice after the fruits'.
    DataNode kinds = fruitFile.root()["kinds"];
    std::vector<Color>& colours = out.colours;
    std::vector<bool>& given = out.given;
    colours.assign(static_cast<size_t>(basket_juice::kColorIndex + 1), Color::white());
    given.assign(colours.size(), false);
    for (size_t k = 0; k < kinds.size(); ++k) {
        int index = kinds[k]["colorIndex"].Int(0, 0, 63);
        if (index == basket_juice::kColorIndex) {
            kinds[k]["colorIndex"].Report("colour index " + std::to_string(index) + " is the basket's juice; pick another");
            continue;
        }
        if (static_cast<size_t>(index) >= colours.size()) {
            colours.resize(static_cast<size_t>(index) + 1, Color::white());
            given.resize(colours.size(), false);
        }
        colours[static_cast<size_t>(index)] = JuiceColor(kinds[k]["juice"], Color::white());
        given[static_cast<size_t>(index)] = true;
    }
    colours[basket_juice::kColorIndex] = Color::Hex(0xff9a2a);
    given[basket_juice::kColorIndex] = true;
    return out;
}

}  // namespace

void CheckJug(const Context& ctx) { ReadJugData(ctx); }

void BuildJug(Context& ctx) {
    JugData data = ReadJugData(ctx);
    const std::vector<Juicer>& juicers = data.juicers;
    const std::vector<Color>& colours = data.colours;
    const std::vector<bool>& given = data.given;

    GameObject* jug = GameObject::Create("Jug", ctx.world);
    jug->transform()->localPosition = {layout::kJugPoint.x, layout::kJugPoint.y - kJugPointHeight * kJugScale, 0};
    jug->transform()->localScale = Vector3::one() * kJugScale;
    auto* jc = jug->AddComponent<game::JuicerController>();

    GameObject* point = GameObject::Create("JugPoint", jug->transform());
    point->tag = "JugPoint";
    point->transform()->localPosition = {0, kJugPointHeight, 0};

    GameObject* glass = SpriteObject("JugRenderer", jug->transform(), juicers.front().picture, kGlassOrder,
                                     {0, kPicture.y / 2, 0});
    jc->JugRenderer = glass->GetComponent<SpriteRenderer>();

    GameObject* fluids = GameObject::Create("juicerFluidAll", jug->transform());
    auto* fitter = jug->AddComponent<JugLayerFitter>();
    fitter->juicer = jc;
    // Only the chosen juicer can be in use during a level (it is chosen in the menu's shop), so
    // only its stack gets its bands; the others stay empty. That keeps some six hundred hidden
    // objects out of every load of the scene.
    int chosen = Prefs::GetInt(game::keys::SelectedJuicer, 0);
    if (chosen < 0 || chosen >= static_cast<int>(juicers.size())) chosen = 0;
    for (size_t i = 0; i < juicers.size(); ++i) {
        jc->JugSprites.push_back(juicers[i].picture);
        jc->juicerFluidAll.push_back(
            BuildStack(fluids->transform(), static_cast<int>(i), juicers[i], static_cast<int>(i) == chosen));
        fitter->areas.push_back({juicers[i].fill.width / 100.f, juicers[i].fill.height / 100.f});
    }

    jc->JuiceColors = colours;
    for (size_t c = 0; c < colours.size(); ++c)
        jc->FruiteInEffect.push_back(given[c] ? BuildSplash(jug->transform(), static_cast<int>(c), colours[c])
                                              : Ref<GameObject>());
    jc->FruitAddClip = AudioClip::Load("juice_pour");

    // The finished glasses, each juicer with a fruit's juice in turn.
    std::vector<Sprite> finished;
    for (size_t i = 0; i < juicers.size(); ++i) {
        Sprite s = juicers[i].complete;
        s.params["JUICE"] = HexOf(colours[i % static_cast<size_t>(basket_juice::kColorIndex)]);
        finished.push_back(s);
    }
    jc->JuiceCompleteAnimObj = BuildComplete(ctx.world, finished);

    // A fruit dropping in squashes the jug down onto its base and lets it spring back.
    auto* anim = jug->AddComponent<Animator>();
    anim->PlayOnTrigger("JuiceIn", "squash", 1.4f);
}

}  // namespace scenes::gameplay
