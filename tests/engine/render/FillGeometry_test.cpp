// Round art is drawn as the octagon round what shows of it: the quad's clear corners are not
// filled, and the picture looks the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(FillGeometry, TrimCutsAQuadToTheOctagonOfItsOutlineWithTextureCoordinatesThatFollow) {
    struct Case {
        const char* what;
        float outline[8];
        bool trimmed;
        size_t corners;
    };
    const Case cases[] = {
        // A disc filling its square: the four diagonal sides cut the corners.
        {"disc", {0, 1, 0, 1, 0.3f, 1.7f, -0.7f, 0.7f}, true, 8},
        {"whole picture", {0, 1, 0, 1, 0, 2, -1, 1}, false, 4},
        {"corners barely clear", {0, 1, 0, 1, 0.05f, 1.95f, -0.95f, 0.95f}, false, 4},  // under a tenth: not worth it
        {"a bar across the middle", {0, 1, 0.4f, 0.6f, 0.4f, 1.6f, -0.6f, 0.6f}, true, 4},
    };
    for (const Case& c : cases) {
        std::vector<FillVertex> v;
        std::vector<int> idx;
        const Rect rect{-1, -2, 4, 2};  // local units, wider than high, y up
        FillGeometry::Build(rect, FillMethod::None, 1, 0, true, v, idx);
        EXPECT_EQ(FillGeometry::Trim(c.outline, v, idx), c.trimmed) << c.what;
        EXPECT_EQ(v.size(), c.corners) << c.what;
        EXPECT_EQ(idx.size(), 3 * (v.size() - 2)) << c.what;
        for (const FillVertex& f : v) {
            // Each corner lies where its texture coordinates put it on the rectangle (uv.y runs down).
            EXPECT_NEAR(f.position.x, rect.x + rect.width * f.uv.x, 1e-5f) << c.what;
            EXPECT_NEAR(f.position.y, rect.y + rect.height * (1 - f.uv.y), 1e-5f) << c.what;
            if (!c.trimmed) continue;
            const float at[4] = {f.uv.x, f.uv.y, f.uv.x + f.uv.y, f.uv.x - f.uv.y};
            for (int k = 0; k < 4; ++k) {
                EXPECT_GE(at[k], c.outline[2 * k] - 1e-5f) << c.what;
                EXPECT_LE(at[k], c.outline[2 * k + 1] + 1e-5f) << c.what;
            }
        }
    }
}

// Discs, a star and a soft blob, turned, scaled past the raster they come from and faded: drawn as
// octagons they look as drawn whole, pixel for pixel, and fill less.
TEST(FillGeometryOffscreen, TrimmedArtLooksLikeTheWholeQuadAndFillsLess) {
    LogBuffer::echoToStderr = false;
    std::unique_ptr<Engine> engine = rendertest::OffscreenEngine();
    if (!engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *engine;
    Renderer& r = e.System<Renderer>();
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-trim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    std::ofstream(dir / "art" / "disc.svg") << head << "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#f0f0f0\" stroke=\"#202020\" "
                                                       "stroke-width=\"6\"/></svg>";
    std::ofstream(dir / "art" / "star.svg") << head << "<path d=\"M50 0 L62 38 L100 38 L69 61 L81 100 L50 76 L19 100 L31 61 L0 38 "
                                                       "L38 38 Z\" fill=\"#ffd020\"/></svg>";
    std::ofstream(dir / "art" / "blob.svg") << head << "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff4060\"/>"
                                                       "<stop offset=\"1\" stop-color=\"#ff4060\" stop-opacity=\"0\"/></radialGradient>"
                                                       "</defs><ellipse cx=\"46\" cy=\"54\" rx=\"44\" ry=\"36\" fill=\"url(#g)\"/></svg>";
    r.SetContentRoot(dir.string());
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->localPosition = {0, 0, -10};
    camObj->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.5f);
    struct Shown {
        const char* art;
        Vector2 at, size;
        float degrees;
        float alpha;
    };
    const Shown shown[] = {
        {"disc", {-2, 3}, {0.9f, 0.9f}, 0, 1},   {"disc", {1, 3}, {1.1f, 0.7f}, 33, 1},    {"star", {-2, 0}, {1, 1}, 0, 1},
        {"star", {1.5f, 0}, {0.8f, 0.8f}, 71, 0.7f}, {"blob", {-1, -3}, {1, 1}, 15, 1},  {"disc", {1.7f, -3}, {0.4f, 0.4f}, 0, 1},
    };
    std::vector<SpriteRenderer*> sprites;
    for (const Shown& s : shown) {
        GameObject* go = GameObject::Create(s.art);
        go->transform()->localPosition = {s.at.x, s.at.y, 0};
        go->transform()->localEulerAngles = {0, 0, s.degrees};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite(s.art);
        sr->size = s.size;
        sr->color = Color::white().WithAlpha(s.alpha);
        sprites.push_back(sr);
    }
    auto capture = [&](bool trim, double& fill) {
        r.trimRoundArt = trim;
        e.Frame(1 / 60.f);
        r.CaptureNextFrame();
        e.Frame(1 / 60.f);
        fill = r.stats().fillScreens();
        return r.capturedFrame();
    };
    // Then every picture grown 1.6 times: drawn from the same raster, scaled by the GPU.
    for (float grow : {1.f, 1.6f}) {
        for (SpriteRenderer* sr : sprites) sr->transform()->localScale = {grow, grow, 1};
        // Until the art has settled at its new size (each picture's own raster comes from the worker).
        double fill = 0;
        PixelImage last = capture(false, fill);
        for (int i = 0; i < 60; ++i) {
            PixelImage now = capture(false, fill);
            if (now.rgba == last.rgba) break;
            last = std::move(now);
        }
        double wholeFill = 0, trimmedFill = 0;
        const PixelImage whole = capture(false, wholeFill), trimmed = capture(true, trimmedFill);
        ASSERT_FALSE(whole.rgba.empty());
        ASSERT_EQ(whole.rgba.size(), trimmed.rgba.size());
        int worst = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i) worst = std::max(worst, std::abs(int(whole.rgba[i]) - int(trimmed.rgba[i])));
        EXPECT_LE(worst, 1) << "grown " << grow;
        EXPECT_LT(trimmedFill, 0.88 * wholeFill) << "grown " << grow;
    }
    std::filesystem::remove_all(dir);
}
