// The fruits a level makes as it starts and what their cuts show (halves, splash, drops) are made
// outside the scene the renderer asks for art when it loads; their pictures wait hidden in the
// scene, so none of that art is rasterised inside a frame.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"
#include "slicing/LevelGenerator.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// The level object the controller shows.
GameObject* ShownLevel() {
    GameObject* set = game::GameManager::instance ? game::GameManager::instance->Levels.get() : nullptr;
    if (!set) return nullptr;
    for (Transform* level : set->transform()->children())
        if (level->gameObject()->activeSelf()) return level->gameObject();
    return nullptr;
}

}  // namespace

TEST(FruitArt, EveryKindsFruitAndCutAreDrawnFromArtMadeWithTheScene) {
    // Levels 1, 4 and 7 show other kinds; each run starts with a fresh art cache.
    for (int levelNo : {0, 3, 6}) {
        test::Harness h;
        Renderer& r = h.engine().System<Renderer>();
        h.prefs().Set("Toturial", 1);
        h.prefs().Set("LevelNo", levelNo);
        h.Load("Gameplay");
        h.Frames(2);
        r.art().FinishPrewarm(r.framesRendered());  // what the worker makes after the load
        const int onDemand = r.art().madeOnDemand();

        GameObject* level = ShownLevel();
        ASSERT_NE(level, nullptr) << "level " << levelNo + 1;
        auto* gen = level->GetComponent<game::LevelGenerator>();
        ASSERT_NE(gen, nullptr);
        ASSERT_FALSE(gen->Fruits.empty());
        // Every kind the level may use: a fruit on the wheel, then its cut as a blade makes it.
        for (const Prefab& kind : gen->Fruits) {
            GameObject* fruit = Instantiate(kind, level->transform()->TransformPoint({0, -1.55f, 0}), 0.f, level->transform());
            auto* cut = fruit->GetComponent<game::FruitCutHandler>();
            ASSERT_NE(cut, nullptr);
            const Vector3 at = fruit->transform()->position();
            Instantiate(cut->SpecialCutEffect, at, 0.f, level->transform());
            Instantiate(cut->CutEffect, at, 0.f);
        }
        h.Frames(30);  // the halves spring apart and fly, the splash pops and its drops fall
        EXPECT_EQ(r.art().madeOnDemand(), onDemand) << "level " << levelNo + 1 << ": art rasterised inside a frame";
    }
}
