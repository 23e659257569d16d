// The two level sets of the slicing game: every level object is a wheel (the log art, turned by a
// Circle) with a LevelGenerator that fills its fruit places when it is shown. Levels come from
// levels.json and the fruit kinds from fruits.json; both are checked as they are read, and a level
// that cannot be made sense of is replaced by a gentle built-in one, so a typo never stops play.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "scenes/Content.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/Circle.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"
#include "slicing/LevelGenerator.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr int kMaxPlaces = 12;  // ten fill the ring; more overlap (every jug holds at least sixteen portions)
constexpr int kMaxFruits = 16;  // places and stacked fruits together: what every jug holds
constexpr int kMaxStack = 6;    // fruits in one line out from the rim
constexpr float kStackStep = 0.44f;   // units between the fruits of a stack, outward
constexpr float kStackScale = 0.74f;  // a stack's outer fruits are a little smaller, so a line of six fits the field
// World drawing order, bottom to top. The juice splashes of a cut (6 and 7) go on the log and
// under the fruits still there; the flying halves (40) go over everything.
constexpr int kShadowOrder = 3;
constexpr int kWheelOrder = 4;
constexpr int kFruitOrder = 8;
constexpr int kBasketOrder = 9;
constexpr int kParticleOrder = 20;

// ---------------------------------------------------------------- fruit kinds

struct Kind {
    std::string name;   // "apple"
    std::string art;    // its whole picture, "fruits/apple"
    Prefab fruit;       // the fruit as it sits on the wheel
    DataNode data;      // its entry in fruits.json (the bonus cannons make their own fruit from it)
};

// A fruit as it sits on the wheel: its picture, a kinematic body that turns with the wheel, and a
// trigger round enough for a blade to meet it, with the handler that makes its cut effects.
Prefab FruitPrefab(const DataNode& kind, std::string name, std::string art, float radius) {
    struct Look {
        std::string art;
        float radius;
        Prefab cut, splash;
    };
    auto look = std::make_shared<Look>(Look{std::move(art), radius, CutEffectPrefab(kind), SplashPrefab(kind)});
    Prefab p;
    p.name = std::move(name);
    p.build = [look](GameObject& go) {
        go.tag = "Fruit";
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->sprite = Sprite(look->art);
        sr->sortingOrder = kFruitOrder;
        auto* body = go.AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* ring = go.AddComponent<SphereCollider>();
        ring->isTrigger = true;
        ring->radius = look->radius;
        auto* cut = go.AddComponent<game::FruitCutHandler>();
        cut->CutEffect = look->cut;
        cut->SpecialCutEffect = look->splash;
    };
    return p;
}

// The kind the game falls back on when fruits.json has none it can use.
const DataFile& BuiltInKinds() {
    static const DataFile file = DataFile::FromText(
        R"({"kinds": [{"name": "apple", "whole": "fruits/apple", "halfLeft": "fruits/apple_half_left",
            "halfRight": "fruits/apple_half_right", "juice": "#ff3b30", "colorIndex": 0, "radius": 0.4}]})",
        "built-in fruit kinds");
    return file;
}

std::vector<Kind> ReadKinds(const DataFile* file) {
    std::vector<Kind> out;
    std::set<std::string> seen;
    DataNode kinds = file ? file->root()["kinds"] : DataNode(BuiltInKinds().root()["kinds"]);
    if (file && !kinds.isArray()) kinds.Report("expected a list of fruit kinds");
    for (size_t i = 0; i < kinds.size(); ++i) {
        DataNode k = kinds[i];
        std::string name = k["name"].String("");
        if (name.empty()) {
            k.Report("a fruit kind needs a \"name\"; kind skipped");
            continue;
        }
        if (!seen.insert(name).second) {
            k["name"].Report("\"" + name + "\" is listed twice; the second one is skipped");
            continue;
        }
        std::string art = k["whole"].String("fruits/" + name);
        float radius = k["radius"].Float(0.4f, 0.1f, 1.0f);
        out.push_back({name, art, FruitPrefab(k, name, art, radius), k});
    }
    if (out.empty()) {
        LogWarning((file ? file->name() : std::string("fruits.json")), ": no usable fruit kind; playing with apples");
        const DataNode k = BuiltInKinds().root()["kinds"][0];
        out.push_back({"apple", "fruits/apple", FruitPrefab(k, "apple", "fruits/apple", 0.4f), k});
    }
    return out;
}

// ---------------------------------------------------------------- level table

struct LevelDef {
    bool bonus = false;                              // the bonus cannon level (nothing else is read)
    std::vector<float> angles;                       // one per fruit place, degrees from the bottom
    std::vector<int> stacks;                         // fruits standing in a line out from each place (1: one)
    std::vector<size_t> kinds;                       // indices into the kinds list
    std::vector<game::RotationVariation> steps;      // the wheel's rhythm
};

std::vector<float> EvenAngles(int places) {
    std::vector<float> out;
    for (int i = 0; i < places; ++i) out.push_back(360.f * static_cast<float>(i) / static_cast<float>(places));
    return out;
}

// A safe level: four fruits evenly round the ring, and a slow swing one way then back a little.
LevelDef FallbackLevel(size_t kindCount) {
    LevelDef d;
    d.angles = EvenAngles(4);
    for (size_t i = 0; i < kindCount; ++i) d.kinds.push_back(i);
    d.steps.push_back({3.5f, 90.f, AnimationCurve::EaseInOut(0, 0, 1, 1)});
    d.steps.push_back({3.5f, -60.f, AnimationCurve::EaseInOut(0, 0, 1, 1)});
    return d;
}

// A value of the file together with its place in it: the JSON to read, the node to report against.
struct At {
    DataNode node;
    const nlohmann::json* v = nullptr;  // nullptr: absent

    At operator[](const char* key) const {
        const nlohmann::json* c = nullptr;
        if (v && v->is_object()) {
            auto it = v->find(key);
            if (it != v->end()) c = &*it;
        }
        return {node[key], c};
    }
    At operator[](size_t i) const { return {node[i], v && v->is_array() && i < v->size() ? &(*v)[i] : nullptr}; }
    size_t size() const { return v && (v->is_array() || v->is_object()) ? v->size() : 0; }
    bool isArray() const { return v && v->is_array(); }
    bool isObject() const { return v && v->is_object(); }
    std::string Shown() const { return v ? v->dump() : "nothing"; }
    void Report(const std::string& what) const { node.Report(what); }
};

class LevelReader {
public:
    LevelReader(const DataFile& file, const std::vector<Kind>& kinds)
        : root_{file.root(), &file.json()}, kinds_(kinds) {
        ReadCurves();
    }

    /// The levels of one set ("levels" or "mapLevels"); never empty.
    std::vector<LevelDef> ReadSet(const char* key) {
        std::vector<LevelDef> out;
        At set = root_[key];
        if (!set.isArray() || set.size() == 0) {
            set.Report(set.v ? "expected a non-empty list of levels; one built-in level stands in"
                             : "missing; one built-in level stands in");
            out.push_back(FallbackLevel(kinds_.size()));
            return out;
        }
        for (size_t i = 0; i < set.size(); ++i) {
            At entry = set[i];
            std::optional<LevelDef> level = ReadLevel(entry);
            if (!level) {
                entry.Report("level " + std::to_string(i + 1) + " cannot be played as written; the built-in level stands in");
                level = FallbackLevel(kinds_.size());
            }
            out.push_back(std::move(*level));
        }
        return out;
    }

private:
    void ReadCurves() {
        At curves = root_["curves"];
        if (!curves.v) return;
        if (!curves.isObject()) {
            curves.Report("expected an object of named curves");
            return;
        }
        for (auto it = curves.v->begin(); it != curves.v->end(); ++it) {
            const std::string& name = it.key();
            if (!name.empty() && name[0] == '_') continue;
            std::string error;
            std::optional<AnimationCurve> c = AnimationCurve::FromJson(it.value(), error);
            if (c) curves_[name] = *c;
            else curves[name.c_str()].Report(error + "; steps naming \"" + name + "\" cannot use it");
        }
    }

    // Keys we do not know are told (a typo such as "angels" would otherwise go unseen); keys that
    // start with '_' are comments.
    static void Unknown(const At& at, std::initializer_list<const char*> keys) {
        for (auto it = at.v->begin(); it != at.v->end(); ++it) {
            const std::string& key = it.key();
            bool known = !key.empty() && key[0] == '_';
            for (const char* k : keys) known = known || key == k;
            if (!known) at[key.c_str()].Report("unknown key; ignored");
        }
    }

    std::optional<LevelDef> ReadLevel(const At& entry) {
        if (!entry.isObject()) {
            entry.Report("expected a level object, got " + entry.Shown());
            return std::nullopt;
        }
        Unknown(entry, {"places", "angles", "kinds", "steps", "name", "bonus", "stacks"});
        if (At bonus = entry["bonus"]; bonus.v) {
            if (bonus.v->is_boolean() && bonus.v->get<bool>()) {
                LevelDef d;
                d.bonus = true;
                return d;
            }
            if (!bonus.v->is_boolean()) bonus.Report("expected true or false, got " + bonus.Shown() + "; a wheel level");
        }

        bool ok = true;
        LevelDef d;

        At places = entry["places"];
        int count = 0;
        if (!places.v || !places.v->is_number_integer() || places.v->get<long long>() < 1 ||
            places.v->get<long long>() > kMaxPlaces) {
            places.Report("expected a whole number of fruit places from 1 to " + std::to_string(kMaxPlaces) + ", got " +
                          places.Shown());
            ok = false;
        } else {
            count = places.v->get<int>();
        }

        At steps = entry["steps"];
        if (!steps.isArray() || steps.size() == 0) {
            steps.Report("expected a non-empty list of wheel steps, got " + steps.Shown());
            ok = false;
        }
        for (size_t i = 0; i < (steps.isArray() ? steps.size() : 0); ++i) {
            std::optional<game::RotationVariation> step = ReadStep(steps[i]);
            if (step) d.steps.push_back(std::move(*step));
            else ok = false;
        }
        if (!ok) return std::nullopt;

        // The rest has a sensible default, so a fault there is told and the level still plays.
        d.angles = EvenAngles(count);
        At angles = entry["angles"];
        if (angles.v) {
            bool good = angles.isArray() && angles.size() == static_cast<size_t>(count);
            for (size_t i = 0; good && i < angles.size(); ++i) good = (*angles.v)[i].is_number();
            if (good) {
                for (size_t i = 0; i < angles.size(); ++i) d.angles[i] = (*angles.v)[i].get<float>();
            } else {
                angles.Report("expected " + std::to_string(count) + " numbers (degrees from the bottom), got " +
                              angles.Shown() + "; the places are spread evenly");
            }
        }

        // Stacks: a line of fruits standing out from a place, which one well-timed blade cuts in one go.
        d.stacks.assign(static_cast<size_t>(count), 1);
        if (At stacks = entry["stacks"]; stacks.v) {
            bool good = stacks.isArray() && stacks.size() == static_cast<size_t>(count);
            int total = 0;
            for (size_t i = 0; good && i < stacks.size(); ++i) {
                const auto& n = (*stacks.v)[i];
                good = n.is_number_integer() && n.get<long long>() >= 1 && n.get<long long>() <= kMaxStack;
                if (good) total += n.get<int>();
            }
            if (good && total > kMaxFruits) {
                stacks.Report("holds " + std::to_string(total) + " fruits, more than a jug's " + std::to_string(kMaxFruits) +
                              "; one fruit a place");
            } else if (good) {
                for (size_t i = 0; i < stacks.size(); ++i) d.stacks[i] = (*stacks.v)[i].get<int>();
            } else {
                stacks.Report("expected " + std::to_string(count) + " whole numbers from 1 to " + std::to_string(kMaxStack) +
                              " (fruits out from each place), got " + stacks.Shown() + "; one fruit a place");
            }
        }

        At kinds = entry["kinds"];
        if (kinds.v && !kinds.isArray()) kinds.Report("expected a list of fruit kind names; every kind may be used");
        for (size_t i = 0; i < (kinds.isArray() ? kinds.size() : 0); ++i) {
            At n = kinds[i];
            size_t found = kinds_.size();
            if (n.v->is_string())
                for (size_t k = 0; k < kinds_.size(); ++k)
                    if (kinds_[k].name == n.v->get_ref<const std::string&>()) found = k;
            if (found < kinds_.size()) d.kinds.push_back(found);
            else n.Report("names no fruit kind of fruits.json: " + n.Shown() + "; skipped");
        }
        if (d.kinds.empty()) {
            if (kinds.isArray()) kinds.Report("no usable fruit kind listed; every kind may be used");
            for (size_t k = 0; k < kinds_.size(); ++k) d.kinds.push_back(k);
        }
        return d;
    }

    std::optional<game::RotationVariation> ReadStep(const At& step) {
        if (!step.isObject()) {
            step.Report("expected a wheel step {\"time\", \"z\", \"curve\"}, got " + step.Shown());
            return std::nullopt;
        }
        Unknown(step, {"time", "z", "curve"});
        bool ok = true;
        game::RotationVariation out;
        auto number = [&](const char* key, float min, float max, const char* what, float& into) {
            At v = step[key];
            if (!v.v || !v.v->is_number() || v.v->get<double>() < min || v.v->get<double>() > max) {
                v.Report(std::string("expected ") + what + ", got " + v.Shown());
                ok = false;
            } else {
                into = v.v->get<float>();
            }
        };
        number("time", 0.05f, 60.f, "seconds from 0.05 to 60", out.time);
        number("z", -3600.f, 3600.f, "degrees from -3600 to 3600", out.z);

        At curve = step["curve"];
        if (!curve.v) {
            curve.Report("missing: name a curve of \"curves\" or give its keys");
            ok = false;
        } else if (curve.v->is_string()) {
            auto it = curves_.find(curve.v->get_ref<const std::string&>());
            if (it != curves_.end()) {
                out.curve = it->second;
            } else {
                curve.Report("names no usable curve of \"curves\": " + curve.Shown());
                ok = false;
            }
        } else {
            std::string error;
            std::optional<AnimationCurve> keys = AnimationCurve::FromJson(*curve.v, error);
            if (keys) {
                out.curve = *keys;
            } else {
                curve.Report(error);
                ok = false;
            }
        }
        if (!ok) return std::nullopt;
        return out;
    }

    At root_;
    const std::vector<Kind>& kinds_;
    std::map<std::string, AnimationCurve> curves_;
};

// ---------------------------------------------------------------- particles

struct Emission {
    Sprite sprite;
    Vector2 size{0.2f, 0.2f};
    int count = 16;
    Vector2 speed{2, 5};
    Vector2 lifetime{0.7f, 1.1f};
    Vector2 gravity{0, -6};
    float drag = 0.8f;
    Vector2 spin{-360, 360};
    float startScale = 1, endScale = 0.5f;
    Color start = Color::white(), end = Color::white().WithAlpha(0);
    float shapeRadius = 0.1f;
};

void AddEmitter(GameObject& go, const Emission& e) {
    auto* p = go.AddComponent<ParticleEffect>();
    p->sprite = e.sprite;
    p->particleSize = e.size;
    p->burstCount = e.count;
    p->speed = e.speed;
    p->lifetime = e.lifetime;
    p->gravity = e.gravity;
    p->drag = e.drag;
    p->spin = e.spin;
    p->startScale = e.startScale;
    p->endScale = e.endScale;
    p->startColor = e.start;
    p->endColor = e.end;
    p->shapeRadius = e.shapeRadius;
    p->sortingOrder = kParticleOrder;
}

// A one-shot effect of several emitters (one colour or shape each), gone once its pieces have fallen.
Prefab BurstPrefab(std::string name, std::vector<Emission> parts, float lifetime) {
    Prefab p;
    p.name = std::move(name);
    // Shared, so the many level objects holding this template copy a pointer, not the emitters.
    auto shared = std::make_shared<const std::vector<Emission>>(std::move(parts));
    p.build = [shared, lifetime](GameObject& go) {
        for (size_t i = 0; i < shared->size(); ++i) {
            GameObject* piece = i == 0 ? &go : GameObject::Create(go.name + "_" + std::to_string(i), go.transform());
            AddEmitter(*piece, (*shared)[i]);
        }
        Destroy(&go, lifetime);
    };
    return p;
}

Sprite Piece(const std::string& shape, const std::string& colour) {
    return Sprite("ui/confetti_" + shape, {{"COLOR", colour}});
}

std::vector<Prefab> BasketBursts() {
    std::vector<Prefab> out;
    {   // Party confetti in every colour of the kit.
        std::vector<Emission> parts;
        const char* shapes[] = {"rect", "circle", "star", "curl"};
        const char* colours[] = {"#ff3b5c", "#ffc93c", "#3da5ff", "#4cd964"};
        for (int i = 0; i < 4; ++i) {
            Emission e;
            e.sprite = Piece(shapes[i], colours[i]);
            e.size = {0.3f, 0.3f};
            e.count = 14;
            e.speed = {3, 7};
            e.lifetime = {0.9f, 1.4f};
            parts.push_back(e);
        }
        out.push_back(BurstPrefab("ConfettiBurst", parts, 1.6f));
    }
    {   // A shower of gold stars with white sparkles.
        Emission stars;
        stars.sprite = Piece("star", "#ffc93c");
        stars.size = {0.32f, 0.32f};
        stars.count = 22;
        stars.speed = {2.5f, 6};
        stars.gravity = {0, -3};
        stars.lifetime = {0.8f, 1.3f};
        Emission sparks = stars;
        sparks.sprite = Piece("circle", "#ffffff");
        sparks.size = {0.14f, 0.14f};
        sparks.count = 18;
        sparks.speed = {4, 8};
        out.push_back(BurstPrefab("StarBurst", {stars, sparks}, 1.5f));
    }
    {   // Juice flying everywhere, in the warm colours of the orchard.
        std::vector<Emission> parts;
        for (const char* juice : {"#ff3b30", "#ff9500", "#ffe033", "#8bd13d"}) {
            Emission e;
            e.sprite = Sprite("fruits/splash", {{"JUICE", juice}});
            e.size = {0.42f, 0.42f};
            e.count = 6;
            e.speed = {2, 5};
            e.gravity = {0, -5};
            e.spin = {-180, 180};
            e.startScale = 0.6f;
            e.endScale = 1.1f;
            e.lifetime = {0.6f, 1.0f};
            parts.push_back(e);
        }
        out.push_back(BurstPrefab("JuiceBurst", parts, 1.2f));
    }
    return out;
}

// A soft white puff where a hidden fruit pops into view.
Prefab SmokePrefab() {
    Emission puff;
    puff.sprite = Piece("circle", "#ffffff");
    puff.size = {0.4f, 0.4f};
    puff.count = 9;
    puff.speed = {0.5f, 1.4f};
    puff.gravity = {0, 0.6f};
    puff.drag = 2;
    puff.spin = {-90, 90};
    puff.startScale = 0.5f;
    puff.endScale = 1.5f;
    puff.lifetime = {0.45f, 0.75f};
    puff.start = Color::white().WithAlpha(0.95f);
    puff.shapeRadius = 0.2f;
    return BurstPrefab("SmokePuff", {puff}, 0.9f);
}

// Wicker splinters where a blade goes through the basket.
Prefab BasketChipsPrefab() {
    Emission light, dark;
    light.sprite = Piece("rect", "#f0b860");
    light.count = 12;
    light.speed = {2, 5};
    light.gravity = {0, -9};
    light.lifetime = {0.5f, 0.8f};
    dark = light;
    dark.sprite = Piece("rect", "#c07a30");
    dark.count = 8;
    return BurstPrefab("BasketChips", {light, dark}, 1.0f);
}

// The basket of map levels; its burst comes out where it was cut.
Prefab BasketPrefab() {
    Prefab p;
    p.name = "basket";
    p.position = layout::kWheelCenter;
    Prefab chips = BasketChipsPrefab();
    Prefab portion = BasketCutEffectPrefab();
    p.build = [chips, portion](GameObject& go) {
        go.tag = "Fruit";  // a target like any fruit: the blade counts it as one
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->sprite = Sprite("wheel/basket");
        sr->sortingOrder = kBasketOrder;
        auto* body = go.AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* ring = go.AddComponent<SphereCollider>();
        ring->isTrigger = true;
        ring->radius = 0.48f;
        ring->center = {0, -0.05f, 0};  // the weave sits a little below the handle
        auto* cut = go.AddComponent<game::FruitCutHandler>();
        cut->isBasket = true;
        cut->CutEffect2 = portion;
        cut->SpecialCutEffect = chips;
    };
    return p;
}

// ---------------------------------------------------------------- level objects

struct Shared {
    std::vector<Kind> kinds;
    Prefab basket, smoke;
    std::vector<Prefab> bursts;
    Ref<GameObject> basketParent;
    std::vector<Ref<GameObject>> hideDuringBonus;  // what a bonus level clears off the display
};

// The wood of the wheel by block of ten levels (map levels: by twenty, with their regions): pale
// pine first, then cherry, walnut, and a dark ironwood, so later levels look as hard as they are.
Sprite WheelSkin(int block) {
    struct Skin {
        const char *woodHi, *wood, *woodLo, *barkHi, *bark, *barkLo, *edge, *ring;
    };
    static constexpr Skin kSkins[] = {
        {"#ffe6b0", "#f2c27a", "#dc9c52", "#9a6234", "#7a4624", "#5a3018", "#b87840", "#c8843e"},
        {"#ffd3b0", "#e8a27a", "#c97850", "#7a3e2a", "#5e2a1c", "#42180e", "#9c5a38", "#b86a4a"},
        {"#e6c49a", "#c49464", "#966a3e", "#4e3c34", "#382a26", "#22181a", "#6e4c2c", "#8a6238"},
        {"#d6c6e0", "#a48cbc", "#74608e", "#4a4e5c", "#343846", "#1e2230", "#4a3c62", "#6a5a86"},
    };
    const Skin& k = kSkins[std::clamp(block, 0, static_cast<int>(std::size(kSkins)) - 1)];
    return Sprite("wheel/wheel", {{"WOOD_HI", k.woodHi}, {"WOOD", k.wood}, {"WOOD_LO", k.woodLo}, {"BARK_HI", k.barkHi},
                                  {"BARK", k.bark}, {"BARK_LO", k.barkLo}, {"EDGE", k.edge}, {"RING", k.ring}});
}

void MakeLevel(Transform* set, const std::string& name, const LevelDef& def, bool map, const Shared& shared, int index) {
    if (def.bonus && !map) {
        std::vector<DataNode> kinds;
        for (const Kind& k : shared.kinds) kinds.push_back(k.data);
        MakeBonusLevel(set, name, kinds, shared.hideDuringBonus);
        return;
    }
    GameObject* level = GameObject::Create(name, set);
    level->SetActive(false);  // the controller shows the one being played
    level->transform()->localPosition = layout::kWheelCenter;
    level->transform()->localScale = {layout::kWheelScale, layout::kWheelScale, 1};

    auto* art = level->AddComponent<SpriteRenderer>();
    art->sprite = WheelSkin(map ? index / 20 : index / 10);
    art->sortingOrder = kWheelOrder;

    auto* wheel = level->AddComponent<game::Circle>();
    wheel->RandomRotation = def.steps;

    auto* gen = level->AddComponent<game::LevelGenerator>();
    for (size_t i = 0; i < def.angles.size(); ++i) {
        // Degrees from the bottom, where the blades come in, turning the same way a positive z does.
        float r = def.angles[i] * Mathf::Deg2Rad;
        int stack = i < def.stacks.size() ? def.stacks[i] : 1;
        if (stack > 1) {
            // A wooden skewer holds the stack's fruits out from the rim.
            GameObject* stick = GameObject::Create("Skewer", level->transform());
            float length = kStackStep * static_cast<float>(stack - 1) + 0.3f;
            float mid = layout::kFruitRing + length * 0.5f - 0.15f;
            stick->transform()->localPosition = {mid * std::sin(r), -mid * std::cos(r), 0};
            stick->transform()->localEulerAngles.z = def.angles[i];
            auto* sr = stick->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite("wheel/skewer");
            sr->size = {0.14f, length};
            sr->sortingOrder = kFruitOrder - 1;
        }
        for (int k = 0; k < stack; ++k) {
            float radius = layout::kFruitRing + kStackStep * static_cast<float>(k);
            gen->InitializePoints.push_back({radius * std::sin(r), -radius * std::cos(r), 0});
            gen->InitializeScales.push_back(k == 0 ? 1.f : kStackScale);
        }
    }
    for (size_t k : def.kinds) gen->Fruits.push_back(shared.kinds[k].fruit);
    gen->mapLevel = map;
    gen->fruitBasket = shared.basket;
    gen->basket_particles = shared.bursts;
    gen->smoke_particle = shared.smoke;
    gen->basket_parent = shared.basketParent;
}

GameObject* MakeSet(Transform* world, const std::string& name, const std::vector<LevelDef>& defs, bool map,
                    const std::string& prefix, const Shared& shared) {
    GameObject* set = GameObject::Create(name, world);
    for (size_t i = 0; i < defs.size(); ++i)
        MakeLevel(set->transform(), prefix + std::to_string(i + 1), defs[i], map, shared, static_cast<int>(i));
    return set;
}

// The level table as read from its file. "next" and "restart" reload the scene, but the file
// does not change within a run: with the run's content it is read (and its faults told) once, at
// start-up, and kept there.
struct LevelTable {
    std::vector<LevelDef> normal, map;

    static LevelTable Read(const DataFile& file, const std::vector<Kind>& kinds) {
        LevelReader reader(file, kinds);
        LevelTable t;
        t.normal = reader.ReadSet("levels");
        t.map = reader.ReadSet("mapLevels");
        return t;
    }
    static LevelTable Read(const Content& content) {
        return Read(content.File("levels.json"), ReadKinds(&content.File("fruits.json")));
    }
};

}  // namespace

void CheckLevels(const Context& ctx) {
    std::vector<Kind> kinds = ReadKinds(ctx.fruits);
    if (ctx.content) ctx.content->Table<LevelTable>();
    else if (ctx.levels) LevelTable::Read(*ctx.levels, kinds);
}

void BuildLevels(Context& ctx) {
    Shared shared;
    shared.kinds = ReadKinds(ctx.fruits);
    shared.basket = BasketPrefab();
    shared.smoke = SmokePrefab();
    shared.bursts = BasketBursts();

    // Outside the level sets: the controller counts the sets' children as levels.
    GameObject* basketParent = GameObject::Create("basket_parent", ctx.world);
    shared.basketParent = basketParent;

    // The log's shadow stays put while the wheel turns above it.
    GameObject* shadow = GameObject::Create("WheelShadow", ctx.world);
    shadow->transform()->localPosition = layout::kWheelCenter + Vector3{0.05f, -0.08f, 0};
    shadow->transform()->localScale = {layout::kWheelScale, layout::kWheelScale, 1};
    auto* shade = shadow->AddComponent<SpriteRenderer>();
    shade->sprite = Sprite("wheel/wheel");
    shade->color = Color::Hex(0x2d1b3d, 0.3f);
    shade->sortingOrder = kShadowOrder;
    shade->staticBackground = true;  // it never moves: drawn into the background once, not every frame
    shared.hideDuringBonus = {Ref<GameObject>(shadow)};
    if (ctx.gm) {
        shared.hideDuringBonus.push_back(ctx.gm->fruits_top);
        if (ctx.gm->levelSlider) shared.hideDuringBonus.emplace_back(ctx.gm->levelSlider->gameObject());
    }

    std::vector<LevelDef> normal, map;
    if (ctx.levels && ctx.levels->ok()) {
        if (ctx.content) {
            const LevelTable& table = ctx.content->Table<LevelTable>();
            normal = table.normal;
            map = table.map;
        } else {
            LevelTable table = LevelTable::Read(*ctx.levels, shared.kinds);
            normal = std::move(table.normal);
            map = std::move(table.map);
        }
    } else {
        if (ctx.levels) ctx.levels->root().Report("no level table; one built-in level stands in for each set");
        else LogWarning("levels.json: no level table; one built-in level stands in for each set");
        normal.push_back(FallbackLevel(shared.kinds.size()));
        map.push_back(FallbackLevel(shared.kinds.size()));
    }

    // The fruits and what their cuts show are made by the level as it starts and by the blades,
    // outside the scene the renderer asks for art when it loads; their pictures wait here, hidden,
    // so that art is made with the scene's and a level's first fruits and cuts rasterise nothing.
    GameObject* ahead = GameObject::Create("FruitArt", ctx.world);
    ahead->SetActive(false);
    for (const Kind& k : shared.kinds) {
        GameObject* whole = GameObject::Create(k.name, ahead->transform());
        whole->transform()->localScale = {layout::kWheelScale, layout::kWheelScale, 1};
        whole->AddComponent<SpriteRenderer>()->sprite = Sprite(k.art);
        AddCutArt(ahead->transform(), k.data);
    }

    GameObject* levels = MakeSet(ctx.world, "Levels", normal, false, "Level", shared);
    GameObject* mapLevels = MakeSet(ctx.world, "MapLevels", map, true, "MapLevel", shared);
    if (ctx.gm) {
        ctx.gm->Levels = levels;
        ctx.gm->MapLevels = mapLevels;
    }
}

}  // namespace scenes::gameplay
