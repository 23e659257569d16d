// Particle effects: bursts, emission over time, lifetimes, motion, looping and drawing.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Effects move on only through engine frames, so a test makes one, sets its fields, calls Play and
// then Run. What was drawn is read from the null backend, which keeps the geometry and counts of
// the last frame.
class ParticleTest : public RenderTest {
protected:
    // Playing on awake is off by default so that a test can set the remaining fields before Play
    // reads them. Equal ends of the lifetime range and a fixed seed take chance out of the counts,
    // and the place (1, 2) shows whether particles start from the object rather than the origin.
    ParticleEffect* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("fx");
        go->transform()->localPosition = {1, 2, 0};
        auto* fx = go->AddComponent<ParticleEffect>();
        fx->playOnAwake = playOnAwake;
        fx->lifetime = {1, 1};
        fx->seed = 7;
        return fx;
    }
    // Steps whole frames of 1/60 s. Rounding the count, instead of cutting it, keeps a float error
    // from losing a frame: 0.55 s is 33 frames.
    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) e.Frame(1 / 60.f);
    }
};

}  // namespace

TEST_F(ParticleTest, BurstLivesItsLifetimeAndIsDrawnUntilThen) {
    ParticleEffect* fx = Make();
    EXPECT_FALSE(fx->isPlaying());
    fx->burstCount = 12;
    fx->Play();
    // No frame has run yet: the burst is made inside Play.
    EXPECT_EQ(fx->particleCount(), 12);
    EXPECT_TRUE(fx->isPlaying());
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), 12);
    EXPECT_EQ(renderer->stats().sprites, 12);
    // 30 + 33 frames make 1.05 s, just past the lifetime of 1 s.
    Run(0.55f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(renderer->stats().sprites, 0);
}

TEST_F(ParticleTest, PlayOnAwakeFiresWhenShownAndHidingClears) {
    GameObject* holder = GameObject::Create("holder");
    // Hidden before the child exists, so the effect cannot be shown before its fields are set.
    holder->SetActive(false);
    GameObject* go = GameObject::Create("fx", holder->transform());
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->burstCount = 5;
    // Far longer than the test runs, so a count of 0 can only come from hiding, not from age.
    fx->lifetime = {5, 5};
    e.Frame(1 / 60.f);
    EXPECT_EQ(fx->particleCount(), 0);
    holder->SetActive(true);
    e.Frame(1 / 60.f);
    EXPECT_EQ(fx->particleCount(), 5) << "the first showing plays once set up";
    holder->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    holder->SetActive(true);
    EXPECT_EQ(fx->particleCount(), 5) << "showing it again plays at once";
}

TEST_F(ParticleTest, EmissionRateLoopAndStop) {
    ParticleEffect* fx = Make();
    fx->burstCount = 0;
    fx->emissionRate = 30;
    fx->duration = 1;
    // Outlives every stretch run below, so the particle count equals the number emitted so far.
    fx->lifetime = {5, 5};
    fx->Play();
    Run(0.5f);
    EXPECT_NEAR(fx->particleCount(), 15, 1);
    Run(1.0f);
    EXPECT_NEAR(fx->particleCount(), 30, 1) << "a non-looping cycle emits for `duration` only";
    EXPECT_FALSE(fx->isEmitting());

    // The 30 particles still flying would otherwise be counted with the next run's.
    fx->Clear();
    fx->loop = true;
    fx->burstCount = 3;
    fx->Play();
    // 90 frames cover one and a half cycles: a burst of 3 at the start, 30 · 1.5 = 45 emitted, and
    // 3 more when the second cycle begins, 51 in all.
    Run(1.5f);
    EXPECT_NEAR(fx->particleCount(), 3 + 45 + 3, 1) << "the second cycle bursts again";
    fx->Stop();
    int n = fx->particleCount();
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), n) << "stopped: no new particles, the old ones live on";
    // The argument makes Stop drop the living particles too, where plain Stop left them to fly on.
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesFlyWithGravityInScaledTime) {
    ParticleEffect* fx = Make();
    fx->burstCount = 1;
    fx->speed = {3, 3};
    fx->direction = 0;  // to the right
    fx->spread = 0;
    fx->gravity = {0, -10};
    fx->startScale = fx->endScale = 1;
    fx->startColor = fx->endColor = Color(0, 1, 0);
    fx->particleSize = {0.2f, 0.2f};
    fx->Play();
    Run(0.5f);
    // x = 1 + 3·0.5, y = 2 − ½·10·0.5² (up to the step error of 30 frames).
    ASSERT_FALSE(backend->batches.empty());
    auto v = Vertices();
    ASSERT_EQ(v.size(), 4u);  // the particle (the camera's colour is the clear)
    float cx = 0, cy = 0;
    // The mean of the four corners is the particle's centre, whatever the size or turn of its
    // quad.
    for (size_t i = 0; i < 4; ++i) cx += v[i].x / 4, cy += v[i].y / 4;
    // Undoes the view: 100 pixels a unit around the middle (360, 640) of a 720 × 1280 target, with
    // pixel y growing downwards. A centre at pixel (610, 565) is (2.5, 0.75) in the world.
    float wx = (cx - 360) / 100, wy = (640 - cy) / 100;
    EXPECT_NEAR(wx, 2.5f, 0.01f);
    // Stepping the speed at 1/60 s can shift the fall by about 10 · 0.5 / 60 / 2 = 0.042, hence
    // the wider tolerance here than for x, which has no acceleration.
    EXPECT_NEAR(wy, 2 - 1.25f, 0.05f);

    Time::timeScale = 0;  // paused: frozen
    Run(0.5f);
    // Frames still run and draw while time stands still, so these corners come from a new frame
    // and not from the one compared with.
    auto w = Vertices();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_FLOAT_EQ(w[0].x, v[0].x);
    EXPECT_FLOAT_EQ(w[0].y, v[0].y);
}

TEST_F(ParticleTest, ScaleAndColourFollowTheLifetime) {
    ParticleEffect* fx = Make();
    fx->burstCount = 1;
    fx->speed = {0, 0};
    fx->startScale = 1;
    fx->endScale = 0.5f;
    // Red stays the same at both ends and only alpha falls, because AreaOf picks triangles by
    // their exact red, green and blue.
    fx->startColor = Color(1, 0, 0, 1);
    fx->endColor = Color(1, 0, 0, 0);
    fx->particleSize = {1, 1};
    fx->Play();
    Run(0.5f);
    // Halfway: three quarters of the size (75 pixels a side), half faded.
    double area = AreaOf(255, 0, 0);
    // AreaOf weights area by alpha, so one number checks both size and fade: 75 · 75 · 0.5 =
    // 2812.5, give or take 150.
    EXPECT_NEAR(area, 75.0 * 75.0 * 0.5, 75.0 * 2);
}

TEST_F(ParticleTest, SameSeedGivesTheSameBurst) {
    // Plays one burst with the given seed and returns the x of its green corners after a single
    // frame.
    auto positions = [&](uint32_t seed) {
        ParticleEffect* fx = Make();
        fx->seed = seed;
        fx->burstCount = 4;
        fx->startColor = fx->endColor = Color(0, 1, 0);
        fx->Play();
        e.Frame(1 / 60.f);
        std::vector<float> out;
        for (const RenderVertex& v : Vertices())
            if (v.g == 255 && v.r == 0) out.push_back(v.x);
        // The old effect must be gone, with a frame run after Destroy, or its particles would be
        // mixed into the next call's list.
        Destroy(fx->gameObject());
        e.Frame(1 / 60.f);
        return out;
    };
    EXPECT_EQ(positions(11), positions(11));
    EXPECT_NE(positions(11), positions(12));
}

TEST_F(ParticleTest, DestroyWhenDoneRemovesTheObject) {
    ParticleEffect* fx = Make();
    fx->burstCount = 2;
    fx->destroyWhenDone = true;
    // Follows the object without keeping it, so it can be asked after the object is gone, when
    // `fx` may no longer be touched.
    Ref<GameObject> obj(fx->gameObject());
    fx->Play();
    Run(0.9f);
    EXPECT_TRUE(obj);
    // 54 + 12 frames make 1.1 s, past the lifetime of 1 s; the burst ends and takes the object
    // with it.
    Run(0.2f);
    EXPECT_FALSE(obj);
}

// Without a seed each effect flies its own way, and the same scene in a fresh engine flies the same.
TEST(ParticleSeeds, EachEffectItsOwnAndTheSameInAFreshEngine) {
    // The engine lives only as long as one call, so the second call starts from a fresh one and
    // must repeat the first exactly.
    auto run = [] {
        Engine e(rendertest::NullServices({720, 1280}));
        auto* backend = static_cast<NullRender*>(e.services().render.get());
        backend->recordGeometry = true;
        e.System<Renderer>();
        std::vector<std::vector<float>> out(2);
        for (uint8_t i = 0; i < 2; ++i) {
            auto* fx = GameObject::Create("fx")->AddComponent<ParticleEffect>();
            fx->playOnAwake = false;
            fx->burstCount = 4;
            // Blue marks the owner: 0 for the first effect and 1 for the second, which lets the
            // loop below sort the corners into two lists even if both share a batch.
            fx->startColor = fx->endColor = Color(0, 1, i);
            fx->Play();
        }
        e.Frame(1 / 60.f);
        for (const auto& b : backend->batches)
            for (const RenderVertex& v : b.vertices)
                if (v.g == 255 && v.r == 0) out[v.b ? 1 : 0].push_back(v.x);
        return out;
    };
    auto first = run();
    // Two empty results would compare equal below and prove nothing.
    ASSERT_FALSE(first[0].empty());
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(run(), first);
}
