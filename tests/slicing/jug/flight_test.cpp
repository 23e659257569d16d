/*
 * Cuts fruit in a small world and follows each effect until its juice reaches the jug. The tests
 * create an effect from a prefab, let frames pass, and then read the jug's fillAmount, its layer
 * colours, the animator's state and the recorded sounds. A normal flight takes about 0.8 seconds
 * of scaled time, and the waits are chosen to fall just before or after that moment. The clock and
 * its scale are static, so a test that stops time has to start it again itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/object/Prefab.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/gameplay/BasketJuice.h"
#include "slicing/FruitCutEffect.h"
#include "slicing/FruitCutEffect2D.h"
#include "tests/slicing/jug/JugFixture.h"

using engine::GameObject;
using engine::Vector3;
using jugtest::JugWorld;
namespace gp = scenes::gameplay;

namespace {

// The returned object removes itself after landing, so the pointer must not be used beyond that
// point.
GameObject* Cut(JugWorld& w, int colorIndex, Vector3 at) {
    return engine::Instantiate(gp::CutEffectPrefab(w.Kind(colorIndex)), at, 30.f);
}

}  // namespace

TEST(Flight, LayersTakeTheFruitsColoursInLandingOrder) {
    JugWorld w(6);
    // Three cuts a few frames apart: the flights overlap, and each lands in its turn.
    Cut(w, 2, {1, 2, 0});
    w.h.Frames(3);
    Cut(w, 2, {-1, 2, 0});
    w.h.Frames(3);
    Cut(w, 0, {0, 2.5f, 0});
    // The first cut is now 46 frames old, about 0.77 seconds at 60 frames a second, so it is just
    // short of landing.
    w.h.Frames(40);
    EXPECT_EQ(w.jug->fillAmount, 0) << "all three are still in the air together";
    w.h.Run(1.5f);
    ASSERT_EQ(w.jug->fillAmount, 3);
    EXPECT_EQ(w.LayerColor(0), w.jug->JuiceColors[2]);
    EXPECT_EQ(w.LayerColor(1), w.jug->JuiceColors[2]);
    EXPECT_EQ(w.LayerColor(2), w.jug->JuiceColors[0]);
    EXPECT_FALSE(w.Layer(3)->activeSelf());
    // A cut plays one of two sounds, so only their sum can be compared with the number of cuts.
    EXPECT_EQ(w.h.audio().PlayCount("fruit_cut") + w.h.audio().PlayCount("swoosh"), 3) << "one cut sound per cut";
    EXPECT_EQ(GameObject::Find("CutEffect_lemon"), nullptr) << "a landed effect is gone";
}

TEST(Flight, LandsAfterAboutEightTenthsOfASecondAtAnyFrameRate) {
    for (float dt : {1 / 60.f, 1 / 30.f, 1 / 144.f}) {
        SCOPED_TRACE("frame " + std::to_string(dt));
        JugWorld w(6);
        Cut(w, 1, {1.5f, 2.5f, 0});
        // Measured on the engine's clock and not in frames, so the three rates can be compared.
        // The loop gives up after 3 seconds if nothing lands.
        double start = engine::Time::time;
        while (w.jug->fillAmount == 0 && engine::Time::time - start < 3) w.h.engine().Frame(dt);
        double took = engine::Time::time - start;
        // The tolerance leaves room for the step in which the landing is noticed: at 30 frames a
        // second that is up to 0.033 seconds.
        EXPECT_NEAR(took, 0.8, 0.05);
        EXPECT_EQ(w.jug->fillAmount, 1);
        EXPECT_TRUE(w.jug->gameObject()->GetComponent<engine::Animator>()->currentState() == "squash")
            << "the jug squashes as the fruit drops in";
    }
}

TEST(Flight, StandsStillAtTimeScaleZero) {
    JugWorld w(6);
    GameObject* fx = Cut(w, 1, {1.5f, 2.5f, 0});
    auto* effect = fx->GetComponent<game::FruitCutEffect>();
    w.h.Run(0.3f);
    Vector3 right = effect->RightSideFruite->transform()->position();
    Vector3 left = effect->LeftSideFruite->transform()->position();
    engine::Time::timeScale = 0;
    w.h.Run(5);
    EXPECT_EQ(effect->RightSideFruite->transform()->position(), right);
    EXPECT_EQ(effect->LeftSideFruite->transform()->position(), left);
    EXPECT_EQ(w.jug->fillAmount, 0);
    // Has to be set back before the next run, or the flight would go on standing still. The 0.3
    // seconds flown before and the 0.6 after make 0.9, past the landing, while the 5 stopped
    // seconds add nothing.
    engine::Time::timeScale = 1;
    w.h.Run(0.6f);
    EXPECT_EQ(w.jug->fillAmount, 1) << "it picks up where it stood";
}

TEST(Flight, TheBasketsUnseenEffectAddsOnePortionOfMixedJuice) {
    JugWorld w(6);
    GameObject* fx = engine::Instantiate(gp::BasketCutEffectPrefab(), {100, 100, 0}, 0);
    EXPECT_TRUE(fx->GetComponentsInChildren<engine::SpriteRenderer>(true).empty()) << "nothing of it is drawn";
    // Checked at 0.7 and at 0.9 seconds, on either side of the 0.8 an ordinary cut needs.
    w.h.Run(0.7f);
    EXPECT_EQ(w.jug->fillAmount, 0);
    w.h.Run(0.2f);
    ASSERT_EQ(w.jug->fillAmount, 1);
    EXPECT_EQ(w.LayerColor(0), w.jug->JuiceColors[static_cast<size_t>(gp::basket_juice::kColorIndex)]);
    EXPECT_EQ(w.jug->JuiceColors[static_cast<size_t>(gp::basket_juice::kColorIndex)], engine::Color::Hex(0xff9a2a));
}

TEST(Flight, TheDriftVariantCreepsOverTheFirstThirtyPercentThenDashesAndNeverCounts) {
    JugWorld w(6);
    Vector3 start{2, 3, 0};
    GameObject* sprite = GameObject::Create("Drift", w.world->transform());
    sprite->transform()->localPosition = start;
    sprite->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite("fruits/lemon");
    sprite->AddComponent<game::FruitCutEffect2D>();
    // The Ref turns empty when the object is destroyed, so the loop below can ask about it after
    // the arrival, when the plain pointer could not be used.
    engine::Ref<GameObject> ref(sprite);
    Vector3 goal = GameObject::FindWithTag("JugPoint")->transform()->position();
    float way = Vector3::Distance(start, goal);

    double t0 = engine::Time::time, slowEnd = -1, arrived = -1;
    while (arrived < 0 && engine::Time::time - t0 < 3) {
        w.h.Frames(1);
        if (!ref || !ref->activeSelf()) { arrived = engine::Time::time - t0; break; }
        float done = Vector3::Distance(start, ref->transform()->position()) / way;
        // Keeps only the first moment past 30 % of the way, which is where the creeping ends.
        if (slowEnd < 0 && done > 0.3f) slowEnd = engine::Time::time - t0;
        // Stops just short of half a second, so the frame in which the movement begins is not held
        // to zero.
        if (engine::Time::time - t0 < 0.49) {
            EXPECT_EQ(done, 0.f) << "it waits half a second first";
        }
    }
    // Counted from the start, the drift ends near 1.1 seconds and the arrival is near 1.24. The
    // tolerance of 0.04 is a little more than two frames at 60 a second.
    EXPECT_NEAR(slowEnd - 0.5, 0.6, 0.04) << "0.6 s of drift for the first 30 %";
    EXPECT_NEAR(arrived - slowEnd, 0.14, 0.04) << "then a dash for the rest";
    EXPECT_EQ(w.jug->gameObject()->GetComponent<engine::Animator>()->currentState(), "squash");
    // The jug squashes as for a normal landing, but this variant neither adds a layer nor plays
    // the pouring sound.
    EXPECT_EQ(w.jug->fillAmount, 0);
    EXPECT_EQ(w.h.audio().PlayCount("juice_pour"), 0);
}

TEST(Flight, TheCutSplashIsInTheKindsJuiceAndRemovesItself) {
    JugWorld w(6);
    GameObject* splash = engine::Instantiate(gp::SplashPrefab(w.Kind(4)), {0, 0.5f, 0}, 0);
    engine::Ref<GameObject> ref(splash);
    EXPECT_EQ(splash->GetComponent<engine::SpriteRenderer>()->sprite.params.at("JUICE"), w.Kind(4)["juice"].String(""));
    // The drops are counted after one frame, while the splash still exists; a second later it has
    // to be gone.
    w.h.Frames(1);
    EXPECT_GT(splash->GetComponentInChildren<engine::ParticleEffect>()->particleCount(), 0) << "drops burst at the cut";
    w.h.Run(1.0f);
    EXPECT_FALSE(ref) << "nothing of a splash is left behind";
}
