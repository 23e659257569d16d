// The game's statics start fresh with every engine, without a test resetting them.
#include <gtest/gtest.h>

#include "core/AdsManager.h"
#include "menu/MainMenuController.h"
#include "slicing/BulletEffect.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"

namespace {

TEST(GameStatics, ANewEngineStartsWithEveryGameStaticFresh) {
    int cuts = 0;
    {
        // The block destroys the first engine before the second is built; `cuts` lives outside it
        // because the listener holds a reference to it.
        test::Harness h;
        h.Load("Gameplay");
        h.Frames(2);
        ASSERT_TRUE(game::GameManager::instance);
        game::WeaponsShootingController::canShoot = true;
        game::AdsManager::rewardonce = true;
        game::MainMenuController::ToStore = true;
        game::BulletEffect::fruitCut.AddListener([&] { ++cuts; });
    }
    // No game scene is registered or loaded here, so whatever the checks find set could only be
    // left over from the first engine.
    test::Harness second({.registerGameScenes = false});
    EXPECT_FALSE(game::GameManager::instance);
    // A reference to a destroyed object also tests false, so the id is compared too.
    EXPECT_EQ(game::GameManager::instance.id(), engine::ObjectId{}) << "cleared, not only unresolvable";
    EXPECT_FALSE(game::WeaponsShootingController::instance);
    EXPECT_FALSE(game::WeaponsShootingController::canShoot);
    EXPECT_FALSE(game::AdsManager::rewardonce);
    EXPECT_FALSE(game::MainMenuController::ToStore);
    game::BulletEffect::fruitCut.Invoke();
    EXPECT_EQ(cuts, 0) << "a listener of the old scene must not hear the new one's cuts";
}

}  // namespace
