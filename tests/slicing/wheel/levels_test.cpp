// The level sets built from levels.json: the shipped table loads clean and rises in difficulty, a
// malformed entry is reported by file and path while the rest still load, and a shown level puts
// only its fruits (or its basket) in the blades' way.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/Circle.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/BonusLevelController.h"
#include "slicing/LevelGenerator.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
namespace layout = scenes::gameplay::layout;

std::string DataPath(const std::string& file) { return std::string(PULPWHEEL_CONTENT_DIR) + "/data/" + file; }

struct LevelsRig {
    test::Harness h;
    DataFile fruits = DataFile::Load(DataPath("fruits.json"));
    DataFile levels;
    GameObject* world = nullptr;

    explicit LevelsRig(DataFile table) : levels(std::move(table)) {
        world = GameObject::Create("World");
        scenes::gameplay::Context ctx;
        ctx.world = world->transform();
        ctx.fruits = &fruits;
        ctx.levels = &levels;
        scenes::gameplay::BuildLevels(ctx);
    }

    Transform* Set(const char* name) const { return world->transform()->Find(name); }
    game::LevelGenerator* Gen(const char* set, int i) const {
        return Set(set)->GetChild(i)->gameObject()->GetComponent<game::LevelGenerator>();
    }
    game::Circle* Wheel(const char* set, int i) const {
        return Set(set)->GetChild(i)->gameObject()->GetComponent<game::Circle>();
    }
    bool Reported(const std::string& fragment) const {
        for (const std::string& e : levels.errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};

struct Difficulty {
    double places = 0, steps = 0, speed = 0, turns = 0;  // averages over a run of levels
};

Difficulty Measure(const LevelsRig& rig, const char* set, int from, int to, float baseSeconds) {
    Difficulty d;
    int n = 0;
    for (int i = from; i < to; ++i) {
        if (!rig.Wheel(set, i)) continue;  // a bonus level has no wheel
        ++n;
        const auto& steps = rig.Wheel(set, i)->RandomRotation;
        d.places += static_cast<double>(rig.Gen(set, i)->InitializePoints.size());
        d.steps += static_cast<double>(steps.size());
        for (size_t s = 0; s < steps.size(); ++s) {
            d.speed += std::fabs(steps[s].z) / baseSeconds / static_cast<double>(steps.size());
            if (s > 0 && (steps[s].z > 0) != (steps[s - 1].z > 0)) d.turns += 1;
        }
    }
    return {d.places / n, d.steps / n, d.speed / n, d.turns / n};
}

TEST(LevelTable, TheShippedLevelsLoadCleanAndGrowHarder) {
    LevelsRig rig(DataFile::Load(DataPath("levels.json")));
    EXPECT_TRUE(rig.levels.errors().empty()) << rig.levels.errors().front();
    ASSERT_GE(rig.Set("Levels")->childCount(), 30);
    ASSERT_EQ(rig.Set("MapLevels")->childCount(), 60);

    for (const char* set : {"Levels", "MapLevels"}) {
        const bool map = std::string(set) == "MapLevels";
        for (int i = 0; i < rig.Set(set)->childCount(); ++i) {
            SCOPED_TRACE(std::string(set) + " " + std::to_string(i));
            GameObject* level = rig.Set(set)->GetChild(i)->gameObject();
            EXPECT_FALSE(level->activeSelf());  // the controller shows the one being played
            game::LevelGenerator* gen = rig.Gen(set, i);
            ASSERT_NE(gen, nullptr);
            // The numbered levels shown as 8, 18, 28 are the bonus cannon level: no wheel, no places.
            const bool bonus = !map && i % 10 == 7;
            EXPECT_EQ(level->GetComponent<game::BonusLevelController>() != nullptr, bonus);
            if (bonus) {
                // A bonus ends without a win, so at the end of a block of five it would take that
                // block's lucky spin away (and the slider would have promised it).
                EXPECT_NE((i + 1) % 5, 0) << "the bonus stands where the lucky spin of level " << i + 1 << " opens";
                EXPECT_TRUE(gen->InitializePoints.empty());
                EXPECT_EQ(rig.Wheel(set, i), nullptr);
                continue;
            }
            EXPECT_EQ(gen->mapLevel, map);
            EXPECT_GE(gen->Fruits.size(), 1u);
            EXPECT_FALSE(rig.Wheel(set, i)->RandomRotation.empty());
            // On the ring, or standing out from it in a stack along a place's line.
            for (const Vector3& p : gen->InitializePoints) {
                float out = (p.xy().Magnitude() - layout::kFruitRing) / 0.44f;
                EXPECT_NEAR(out, std::round(out), 1e-3f);
                EXPECT_GE(out, -1e-3f);
            }
        }
    }

    // More places, longer and quicker rhythms, more changes of direction from the first levels to
    // the last (base step time 3.5 s early on, 3 s later; map levels 2 s, then 1 s).
    Difficulty early = Measure(rig, "Levels", 0, 5, 3.5f), late = Measure(rig, "Levels", 25, 30, 3.f);
    EXPECT_GT(late.places, early.places + 4);
    EXPECT_GT(late.steps, early.steps + 4);
    EXPECT_GT(late.speed, early.speed * 3);
    EXPECT_GT(late.turns, early.turns + 4);
    Difficulty mapEarly = Measure(rig, "MapLevels", 5, 15, 1.f), mapLate = Measure(rig, "MapLevels", 50, 60, 1.f);
    EXPECT_GT(mapLate.places, mapEarly.places + 2);
    EXPECT_GT(mapLate.steps, mapEarly.steps + 2);
    EXPECT_GT(mapLate.speed, mapEarly.speed * 1.5);
    EXPECT_GT(mapLate.turns, mapEarly.turns + 1);
}

TEST(LevelTable, AMalformedLevelIsReportedByFileAndPathAndTheRestStillLoad) {
    LevelsRig rig(DataFile::FromText(R"({
      "curves": { "smooth": [[0, 0], [1, 1]], "broken": [[0, "zero"]] },
      "levels": [
        { "places": 5, "steps": [{ "time": 1, "z": 90, "curve": "smooth" }] },
        { "places": "six", "steps": [{ "time": 1, "z": 90, "curve": "smooth" }] },
        { "places": 7, "steps": [{ "time": 1, "z": 90, "curve": "broken" }] },
        { "places": 7, "steps": [{ "time": 1, "z": "fast", "curve": [[0, 0], [1, 1]] }] },
        [1, 2, 3],
        { "places": 3, "angles": [0, 90], "kinds": ["apple", "durian"],
          "steps": [{ "time": 2, "z": -45, "curve": [[0, 0], [0.5, 1], [1, 1]] }] }
      ]
    })", "scenes/data/levels.json"));

    ASSERT_EQ(rig.Set("Levels")->childCount(), 6);
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /curves/broken: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/1/places: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/2/steps/0/curve: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/3/steps/0/z: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/4: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/5/angles: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /levels/5/kinds/1: "));
    EXPECT_TRUE(rig.Reported("scenes/data/levels.json: /mapLevels: missing"));
    EXPECT_FALSE(rig.Reported("/levels/0"));

    // The good ones are as written; the broken ones are the gentle built-in level (4 places).
    EXPECT_EQ(rig.Gen("Levels", 0)->InitializePoints.size(), 5u);
    EXPECT_EQ(rig.Gen("Levels", 0)->Fruits.size(), 10u);  // no kinds listed: every kind may come
    for (int broken : {1, 2, 3, 4}) {
        EXPECT_EQ(rig.Gen("Levels", broken)->InitializePoints.size(), 4u) << broken;
        EXPECT_EQ(rig.Wheel("Levels", broken)->RandomRotation.size(), 2u) << broken;
    }
    // A fault in the optional parts leaves the level playable: evenly spread places, the kinds it
    // could name, its own steps.
    game::LevelGenerator* last = rig.Gen("Levels", 5);
    ASSERT_EQ(last->InitializePoints.size(), 3u);
    EXPECT_NEAR(last->InitializePoints[1].x, layout::kFruitRing * std::sin(2 * Mathf::PI / 3), 1e-4f);
    ASSERT_EQ(last->Fruits.size(), 1u);
    EXPECT_EQ(last->Fruits[0].name, "apple");
    ASSERT_EQ(rig.Wheel("Levels", 5)->RandomRotation.size(), 1u);
    EXPECT_FLOAT_EQ(rig.Wheel("Levels", 5)->RandomRotation[0].z, -45);
    EXPECT_EQ(rig.Set("MapLevels")->childCount(), 1);
}

TEST(LevelTable, AShownLevelPutsOnlyItsFruitsOrItsBasketInTheBladesWay) {
    LevelsRig rig(DataFile::Load(DataPath("levels.json")));
    for (const char* set : {"Levels", "MapLevels"}) {
        SCOPED_TRACE(set);
        GameObject* level = rig.Set(set)->GetChild(8)->gameObject();  // the numbered one has a stack
        level->SetActive(true);
        rig.h.Frames(30);
        const size_t places = rig.Gen(set, 8)->InitializePoints.size();
        // Besides the fruits, a stack's skewer (a picture with nothing to meet) may ride the wheel.
        size_t fruits = 0;
        for (Transform* t : level->transform()->children()) fruits += t->gameObject()->name != "Skewer";
        ASSERT_EQ(fruits, places);

        std::vector<Collider*> colliders = level->GetComponentsInChildren<Collider>(true);
        EXPECT_EQ(colliders.size(), places);
        for (Collider* c : colliders) {
            EXPECT_TRUE(c->isTrigger);
            EXPECT_NE(c->gameObject(), level);  // the log itself is no target
            EXPECT_NE(c->gameObject()->GetComponent<game::FruitCutHandler>(), nullptr);
            EXPECT_EQ(c->gameObject()->tag, "Fruit");
        }
        int shown = 0;
        for (Transform* t : level->transform()->children())
            shown += t->gameObject()->activeSelf() && t->gameObject()->name != "Skewer";
        EXPECT_EQ(shown, std::string(set) == "MapLevels" ? 1 : static_cast<int>(places));
        EXPECT_GT(std::fabs(level->transform()->localEulerAngles.z), 0.1f);  // it turns
        level->SetActive(false);
    }
}

}  // namespace
