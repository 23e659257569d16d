// The bonus cannon level in the real scene (the levels shown as 8, 18, 28): volleys from 2 s, the
// bar's fill per hit, completion tested only at a hit, and the timeline from the completing hit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "slicing/BonusLevelController.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;
using game::BonusLevelController;

bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

struct Bonus {
    test::Harness h;
    explicit Bonus(int levelNo = 7) {
        h.prefs().Set("Toturial", 1);
        h.prefs().Set("LevelNo", levelNo);
        h.Load("Gameplay");
        h.Frames(1);
    }
    BonusLevelController& b() { return *BonusLevelController::Instance; }
    std::vector<engine::GameObject*> Flying() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().rootObjects())
            if (root->GetComponent<game::FruitCutHandler>() && !root->destroyPending()) out.push_back(root);
        return out;
    }
};

TEST(Bonus, EveryTenthLevelIsTheBonusAndTheFirstVolleyLeavesAtTwoSeconds) {
    for (int levelNo : {7, 17, 27, 37}) {
        Bonus l(levelNo);
        ASSERT_TRUE(BonusLevelController::Instance) << levelNo;
        EXPECT_FALSE(On(l.b().jug));
        EXPECT_TRUE(On(l.b().fillBar));
        EXPECT_EQ(game::GameManager::instance->levelFruits, 0);
        EXPECT_FALSE(l.h.Logged("LevelGenerator")) << "a wheel-less level is no fault";
    }
    {
        Bonus l;
        l.h.Run(1.95f);
        EXPECT_TRUE(l.Flying().empty());
        l.h.Run(0.1f);
        EXPECT_EQ(l.Flying().size(), 2u);  // one fruit from each cannon
        l.h.Run(0.3f);
        EXPECT_EQ(l.Flying().size(), 4u);
    }
    Bonus other(8);  // one engine at a time: the bonus level above is gone
    EXPECT_FALSE(BonusLevelController::Instance);
}

TEST(Bonus, AFruitClimbsAtItsTiltFromTheVerticalAndGoesAboveTwelve) {
    Bonus l;
    // Cannon 1 (fruit kind 0, b = 25), then cannon 2 (kind 0, b = 20).
    for (int v : {0, 25, 0, 20}) l.h.random().QueueInt(v);
    l.h.Run(2.0f);
    std::vector<engine::GameObject*> fruits = l.Flying();
    ASSERT_EQ(fruits.size(), 2u);
    engine::Ref<engine::GameObject> left(fruits[0]);
    engine::Vector3 a = fruits[0]->transform()->position();
    l.h.Frames(6);
    engine::Vector3 b = left->transform()->position();
    float degrees = std::atan2(-(b.x - a.x), b.y - a.y) * 180.f / 3.14159265f;
    EXPECT_NEAR(degrees, 25.f, 0.5f);                                      // toward the left
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 20.f * 6 / 60.f, 0.05f);  // 20 units a second
    l.h.Run(1.0f);
    EXPECT_FALSE(left);  // gone above height 12
}

TEST(Bonus, TheTimelineFromTheCompletingHit) {
    Bonus l;
    l.h.prefs().Set("Diamonds", 5);
    l.b().fillingBar->fillAmount = 0.996f;
    l.b().FillImageOnHit();
    EXPECT_TRUE(l.b().completed());
    EXPECT_FALSE(On(l.b().cannon1));
    EXPECT_FALSE(On(l.b().cannon2));
    l.b().FillImageOnHit();  // more hits fill, but pay and move nothing
    l.h.Run(1.95f);
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 5);
    EXPECT_FALSE(On(l.b().diamonds));
    l.h.Run(0.1f);
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 15);
    EXPECT_TRUE(On(l.b().diamonds));
    l.h.Run(1.9f);
    EXPECT_FALSE(On(l.b().bonusCompletePanel));
    EXPECT_EQ(Prefs::GetInt("BonusLevelCount"), 0);
    l.h.Run(0.1f);
    EXPECT_TRUE(On(l.b().bonusCompletePanel));
    EXPECT_EQ(Prefs::GetInt("BonusLevelCount"), 1);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 7);
    l.h.Run(1.0f);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 8);  // "next": the level after the bonus
    EXPECT_EQ(Prefs::GetInt("Diamonds"), 15);
    EXPECT_EQ(Prefs::GetInt("BonusLevelCount"), 1);
    EXPECT_FALSE(BonusLevelController::Instance);
}

TEST(Bonus, ABarFilledByAHitsLaterStepsCompletesAtTheNextHit) {
    Bonus l;
    l.b().fillingBar->fillAmount = 0.98f;
    l.b().FillImageOnHit();
    EXPECT_NEAR(l.b().fillingBar->fillAmount, 0.985f, 1e-4f);
    l.h.Run(0.5f);
    EXPECT_FLOAT_EQ(l.b().fillingBar->fillAmount, 1.f);  // held at full
    EXPECT_FALSE(l.b().completed());
    l.b().FillImageOnHit();
    EXPECT_TRUE(l.b().completed());
}

TEST(Bonus, AMissLosesNothingAndABladesCutFillsTheBar) {
    Bonus l;
    game::GameManager::instance->CheckLevelFail(true);
    l.h.Run(1.5f);
    EXPECT_FALSE(On(game::GameManager::instance->GameFailPanel));
    EXPECT_FALSE(On(game::GameManager::instance->WatchVideoPanel));
    EXPECT_EQ(Prefs::GetInt("Continuos_Fail"), 0);
    // The scene's hit rule: every fruit a blade cuts is one hit.
    game::BulletEffect::fruitCut.Invoke();
    game::BulletEffect::fruitCut.Invoke();
    l.h.Run(0.5f);
    EXPECT_NEAR(l.b().fillingBar->fillAmount, 0.06f, 1e-4f);
}

}  // namespace
