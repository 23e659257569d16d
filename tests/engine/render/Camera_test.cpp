// The screen's fit to a window, camera conversions on every screen shape, and the camera shake.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/Canvas.h"
#include "engine/object/RectTransform.h"

using namespace engine;

TEST(ScreenFitTest, MatchesTheReferenceByWidthOnTallWindowsAndByHeightOnWideOnes) {
    struct Case {
        float w, h;
        float scale;
        Vector2 size;  // the screen in screen units
    };
    const Case cases[] = {
        {720, 1280, 1, {720, 1280}},
        {540, 960, 0.75f, {720, 1280}},          // the default window: the reference shape
        {720, 1560, 1, {720, 1560}},             // 9:19.5: taller
        {1080, 2400, 1.5f, {720, 1600}},         // 9:20
        {1280, 720, 0.5625f, {2275.556f, 1280}}, // a wide desktop window
        {1000, 1000, 1000 / 1280.f, {1280, 1280}},
    };
    for (const Case& c : cases) {
        ScreenFit f = ScreenFit::Fit(c.w, c.h);
        EXPECT_NEAR(f.scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(f.size().x, c.size.x, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(f.size().y, c.size.y, 1e-2) << c.w << "x" << c.h;
        // The screen covers the window exactly: its corners are the window's.
        Vector2 bl = f.ScreenToPixel({0, 0}), tr = f.ScreenToPixel(f.size());
        EXPECT_NEAR(bl.x, 0, 1e-3);
        EXPECT_NEAR(bl.y, c.h, 1e-3);
        EXPECT_NEAR(tr.x, c.w, 1e-2);
        EXPECT_NEAR(tr.y, 0, 1e-2);
        Vector2 p{c.w * 0.3f, c.h * 0.8f};
        Vector2 back = f.ScreenToPixel(f.PixelToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // A minimised window keeps the maths finite and the screen its reference size.
    ScreenFit zero = ScreenFit::Fit(0, 0);
    EXPECT_TRUE(std::isfinite(zero.PixelToScreen({1, 1}).x));
    EXPECT_NEAR(zero.size().x, 720, 1e-3);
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
    // No shake goes past the strongest one, which backdrops are drawn to cover.
    cam->Shake(1, 5);
    for (int i = 0; i < 20; ++i) {
        e.Frame(1 / 60.f);
        EXPECT_LE(cam->shakeOffset().Magnitude(), Camera::kMaxShake + 1e-4f);
    }
    e.Frame(1);
    EXPECT_EQ(cam->shakeOffset(), Vector2{});
    // Conversions ignore the shake, so a tap during it lands where the player aimed.
    cam->Shake(1, 1);
    e.Frame(1 / 60.f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({360, 640, 0}).x, 0, 1e-5);
}

// On a screen longer than the reference, the reference view is shown whole, at the same scale,
// where the camera's anchor puts it, and root canvases stretch to the screen.
TEST(CameraOnALongerScreen, ShowsTheWholeReferenceViewWhereItsAnchorSays) {
    LogBuffer::echoToStderr = false;
    struct Case {
        PixelSize window;
        Vector2 anchor;
        Vector2 bottomLeft;  // world point at the screen's bottom left (camera at 0, 0)
    };
    const Case cases[] = {
        {{720, 1560}, {0.5f, 0.5f}, {-3.6f, -7.8f}},   // 280 spare units, half below
        {{720, 1560}, {0.5f, 0}, {-3.6f, -6.4f}},      // kept at the bottom: all spare above
        {{1080, 2400}, {0.5f, 0}, {-3.6f, -6.4f}},
        {{1280, 720}, {0.5f, 0}, {-11.3778f, -6.4f}},  // wide: more world left and right
    };
    for (const Case& c : cases) {
        Services s;
        s.render = std::make_unique<NullRender>(c.window);
        Engine e(std::move(s));
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->viewAnchor = c.anchor;
        Canvas* canvas = Canvas::Create("Canvas");
        Vector3 bl = cam->ScreenToWorldPoint({0, 0, 0});
        EXPECT_NEAR(bl.x, c.bottomLeft.x, 1e-3) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(bl.y, c.bottomLeft.y, 1e-3) << c.window.width << "x" << c.window.height;
        Rect view = cam->VisibleWorld();
        EXPECT_TRUE(view.Contains({-3.599f, -6.399f}) && view.Contains({3.599f, 6.399f})) << "the reference view is whole";
        Vector3 round = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({100, 900, 0}));
        EXPECT_NEAR(round.x, 100, 1e-3);
        EXPECT_NEAR(round.y, 900, 1e-3);
        auto* rt = static_cast<RectTransform*>(canvas->transform());
        EXPECT_NEAR(rt->sizeDelta.x, Screen::size().x, 1e-3);
        EXPECT_NEAR(rt->sizeDelta.y, Screen::size().y, 1e-3);
        // The window changes shape: the canvas follows at the next frame.
        static_cast<NullRender*>(e.services().render.get())->size = {720, 1280};
        e.Frame(1 / 60.f);
        EXPECT_NEAR(rt->sizeDelta.y, 1280, 1e-3);
    }
}
