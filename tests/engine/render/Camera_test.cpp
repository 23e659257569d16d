// Letterboxing, camera conversions and the camera shake.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"

using namespace engine;

TEST(LetterboxTest, FitsTheReferenceScreenCentredWithBars) {
    struct Case {
        float w, h;
        float scale, x, y;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},
        {540, 960, 0.75f, 0, 0},             // the default window: same shape, no bars
        {1000, 1000, 1000 / 1280.f, (1000 - 562.5f) / 2, 0},  // bars left and right
        {720, 2000, 1, 0, 360},              // a tall phone: bars above and below
        {1920, 1080, 1080 / 1280.f, (1920 - 607.5f) / 2, 0},
    };
    for (const Case& c : cases) {
        Letterbox lb = Letterbox::Fit(c.w, c.h);
        EXPECT_NEAR(lb.scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(lb.x, c.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(lb.y, c.y, 1e-3) << c.w << "x" << c.h;
        // The screen's corners: bottom left is (0,0) in screen units, top right (720,1280).
        Vector2 bl = lb.ScreenToPixel({0, 0}), tr = lb.ScreenToPixel({720, 1280});
        EXPECT_NEAR(bl.x, c.x, 1e-3);
        EXPECT_NEAR(bl.y, c.h - c.y, 1e-3);
        EXPECT_NEAR(tr.x, c.w - c.x, 1e-3);
        EXPECT_NEAR(tr.y, c.y, 1e-3);
        // Round trip through a point of the window, and the window's centre is the screen's.
        Vector2 p{c.w * 0.3f, c.h * 0.8f};
        Vector2 back = lb.ScreenToPixel(lb.PixelToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        Vector2 centre = lb.PixelToScreen({c.w / 2, c.h / 2});
        EXPECT_NEAR(centre.x, 360, 1e-3);
        EXPECT_NEAR(centre.y, 640, 1e-3);
    }
    // A click on a bar lands outside the screen.
    Letterbox lb = Letterbox::Fit(1000, 1000);
    EXPECT_FALSE(lb.ContainsPixel({10, 500}));
    EXPECT_LT(lb.PixelToScreen({10, 500}).x, 0);
    EXPECT_TRUE(lb.ContainsPixel({500, 500}));
    // A minimised window keeps the maths finite.
    Letterbox zero = Letterbox::Fit(0, 0);
    EXPECT_TRUE(std::isfinite(zero.PixelToScreen({1, 1}).x));
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { LogBuffer::echoToStderr = false; }
    Engine e;
};

TEST_F(CameraTest, ConvertsBetweenScreenUnitsAndTheWorld) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->localPosition = {1, -2, -10};
    Camera* cam = go->AddComponent<Camera>();
    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    const Case cases[] = {
        {{360, 640}, {1, -2}},           // the centre is where the camera looks
        {{0, 0}, {1 - 3.6f, -2 - 6.4f}}, // bottom left of a 7.2 × 12.8 view
        {{720, 1280}, {1 + 3.6f, -2 + 6.4f}},
        {{460, 640}, {2, -2}},           // 100 screen units are one world unit
    };
    for (const Case& c : cases) {
        Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, 0, 1e-4) << "10 in front of a camera at z = -10";
        Vector3 s = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, 10, 1e-4);
    }
    cam->orthographicSize = 3.2f;  // zoomed in twice
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).x, 1 - 1.8f, 1e-4);
}

TEST_F(CameraTest, MainPrefersTheTaggedLiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("a")->AddComponent<Camera>();
    GameObject* tagged = GameObject::Create("b");
    tagged->tag = "MainCamera";
    Camera* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    e.Frame(1 / 60.f);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ShakeMovesThePictureBrieflyAndFadesEvenWhilePaused) {
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->shakeOffset(), Vector2{});
    Time::timeScale = 0;  // the game is paused; the shake still plays
    cam->Shake(0.3f, 0.2f);
    float biggest = 0, late = 0;
    for (int i = 0; i < 20; ++i) {
        e.Frame(1 / 60.f);
        float m = cam->shakeOffset().Magnitude();
        EXPECT_LE(m, 0.2f + 1e-4f);
        biggest = std::max(biggest, m);
        if (i >= 15) late = std::max(late, m);
    }
    EXPECT_GT(biggest, 0.05f);
    EXPECT_LT(late, biggest * 0.3f) << "it fades out";
    e.Frame(0.1f);
    EXPECT_FALSE(cam->isShaking());
    EXPECT_EQ(cam->shakeOffset(), Vector2{});
    // Conversions ignore the shake, so a tap during it lands where the player aimed.
    cam->Shake(1, 1);
    e.Frame(1 / 60.f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({360, 640, 0}).x, 0, 1e-5);
}
