// A camera shake moves the whole world by whole pixels; the static background's texture keeps
// serving, blitted moved, and only the screen-fixed still parts of the canvas and the strips the
// move uncovers are drawn directly. What a player sees is the frame drawn directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

int Worst(const PixelImage& a, const PixelImage& b) {
    if (a.rgba.empty() || a.rgba.size() != b.rgba.size()) return 999;
    int most = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

}  // namespace

TEST(ShakeOffscreen, AShakenFrameFromTheKeptBackgroundLooksLikeTheDirectDraw) {
    LogBuffer::echoToStderr = false;
    std::unique_ptr<Engine> engine = rendertest::OffscreenEngine();
    if (!engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *engine;
    Renderer& r = e.System<Renderer>();
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-shake-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    // A sky with a gradient and a soft sun, a translucent hill far back, a box that is not static.
    // Under the counter a grid of thin lines: drawn into the texture a few pixels off, it would show.
    std::string grid;
    for (int at = 0; at < 200; at += 9)
        grid += "<rect x=\"" + std::to_string(340 + at) + "\" y=\"10\" width=\"3\" height=\"130\" fill=\"#ffffff\"/><rect x=\"340\" y=\"" +
                std::to_string(10 + at * 130 / 200) + "\" width=\"200\" height=\"3\" fill=\"#000000\"/>";
    std::ofstream(dir / "art" / "sky.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\"><defs><linearGradient id=\"g\" "
           "gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"300\" y2=\"1280\"><stop offset=\"0\" stop-color=\"#2040a0\"/>"
           "<stop offset=\"1\" stop-color=\"#f0d080\"/></linearGradient></defs><rect width=\"720\" height=\"1280\" "
           "fill=\"url(#g)\"/><circle cx=\"300\" cy=\"90\" r=\"120\" fill=\"#ffffff\" opacity=\"0.6\"/>"
        << grid << "</svg>";
    std::ofstream(dir / "art" / "hill.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                               "<ellipse cx=\"100\" cy=\"100\" rx=\"100\" ry=\"90\" fill=\"#208040\" opacity=\"0.7\"/></svg>";
    std::ofstream(dir / "art" / "box.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                              "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#d02040\"/></svg>";
    r.SetContentRoot(dir.string());

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->localPosition = {0, 0, -10};
    Camera* cam = camObj->AddComponent<Camera>();
    auto* sky = GameObject::Create("sky")->AddComponent<Backdrop>();
    sky->sprite = Sprite("sky");
    sky->staticBackground = true;
    GameObject* hillObj = GameObject::Create("hill");
    hillObj->transform()->localPosition = {-0.5f, 3.4f, 0};  // reaching up under the top bar
    auto* hill = hillObj->AddComponent<SpriteRenderer>();
    hill->sprite = Sprite("hill");
    hill->size = {7, 6};
    hill->staticBackground = true;
    hill->sortingOrder = -50;
    GameObject* boxObj = GameObject::Create("box");
    boxObj->transform()->localPosition = {1, -2, 0};
    boxObj->AddComponent<SpriteRenderer>()->sprite = Sprite("box");
    Canvas* canvas = Canvas::Create("Canvas");
    auto pane = [&](Vector2 at, Vector2 size, Color color) {
        GameObject* go = GameObject::CreateUI("pane", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 1}, size, at);
        auto* img = go->AddComponent<Image>();
        img->color = color;
        img->staticBackground = true;
        return img;
    };
    // A translucent top bar, an opaque plate on it (through which no world shows) and a small
    // counter across the plate's edge, fixed to the screen and kept with the background.
    pane({0, -70}, {720, 140}, Color(0.1f, 0.1f, 0.3f, 0.7f));
    pane({-100, -70}, {400, 90}, Color(0.2f, 0.5f, 0.3f, 1));
    Image* counter = pane({100, -70}, {120, 60}, Color(0.9f, 0.8f, 0.2f, 0.8f));

    auto frame = [&] {
        r.CaptureNextFrame();
        e.Frame(1 / 60.f);
        return r.capturedFrame();
    };
    // The frames of one shake from its start; halfway the counter changes, its place drawn into
    // the texture while the picture shakes. With `retint` the sky changes as the shake starts,
    // so the texture is made again, strip by strip, while the picture shakes.
    constexpr int kFrames = 24;
    uint64_t blits = 0, redraws = 0;  // over the shaken frames
    auto shake = [&](std::vector<PixelImage>& shots, std::vector<double>& fill, bool retint = false) {
        counter->color = Color(0.9f, 0.8f, 0.2f, 0.8f);
        sky->color = Color::white();
        for (int i = 0; i < 40; ++i) e.Frame(1 / 60.f);  // settled (the texture made, when kept)
        Time::unscaledTime = 100;                        // both shakes see the same times
        cam->Shake(kFrames / 60.f + 0.1f, 0.25f);
        blits = r.backgroundBlits(), redraws = r.backgroundRedraws();
        if (retint) sky->color = Color(1, 0.85f, 0.8f);
        for (int i = 0; i < kFrames; ++i) {
            if (i == kFrames / 2) counter->color = Color(0.3f, 0.9f, 0.9f, 0.8f);
            shots.push_back(frame());
            fill.push_back(r.stats().fillScreens());
        }
        blits = r.backgroundBlits() - blits, redraws = r.backgroundRedraws() - redraws;
        for (int i = 0; i < 12; ++i) shots.push_back(frame());  // and still again: what the texture holds shows as it is
    };
    std::vector<PixelImage> kept, direct;
    std::vector<double> keptFill, directFill;
    r.keepBackground = false;
    shake(direct, directFill);
    r.keepBackground = true;
    shake(kept, keptFill);
    // The texture serves every shaken frame and is drawn into only where the counter changed.
    EXPECT_EQ(blits, uint64_t(kFrames)) << "the shaken frames come from the texture";
    EXPECT_EQ(redraws, 1u) << "the counter's place";
    int moved = 0;
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_LE(Worst(direct[size_t(i)], kept[size_t(i)]), 1) << "shaken frame " << i;
        // Of the hill's 0.46 screens only what lies in the bar's place (and the strips) is drawn.
        EXPECT_LT(keptFill[size_t(i)], directFill[size_t(i)] - 0.25) << "shaken frame " << i;
        moved += i > 0 && Worst(direct[size_t(i)], direct[size_t(i - 1)]) > 8;
    }
    EXPECT_FALSE(cam->isShaking());
    for (size_t i = kFrames; i < direct.size(); ++i) EXPECT_LE(Worst(direct[i], kept[i]), 1) << "still again, frame " << i;
    EXPECT_GE(moved, kFrames / 2) << "the picture shook";

    // The texture made again while the picture shakes looks the same too, and after.
    kept.clear(), direct.clear();
    r.keepBackground = false;
    shake(direct, directFill, true);
    r.keepBackground = true;
    shake(kept, keptFill, true);
    EXPECT_GE(redraws, 3u) << "strips made while shaking";
    EXPECT_GT(blits, 0u) << "and shown moved once made, within the shake";
    for (size_t i = 0; i < direct.size(); ++i) EXPECT_LE(Worst(direct[i], kept[i]), 1) << "made while shaking, frame " << i;
    std::filesystem::remove_all(dir);
}
