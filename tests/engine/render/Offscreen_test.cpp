// The real renderer, offscreen (no display needed): a small scene drawn into pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// Draw hands `draw` to the context exactly as the test filled it in, so the text seen in the
// pixels depends on nothing but those fields.
class Label : public Behaviour, public Drawable {
public:
    TextDraw draw;
    void Draw(DrawContext& ctx) override { ctx.DrawText(draw); }
};

// The default tolerance of 0.02 is about 5 steps of 255 in a channel. Alpha is compared as well,
// so a half-covered pixel of the right colour does not pass.
bool Near(Color c, Color want, float tol = 0.02f) {
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol &&
           std::abs(c.a - want.a) <= tol;
}

// Cuts rather than rounds, so 0.999 prints as 254; good enough for a failure message.
std::string Describe(Color c) {
    return std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255)) + "," +
           std::to_string(int(c.a * 255));
}

}  // namespace

TEST(OffscreenRender, DrawsASceneIntoPixelsToTheWindowsEdges) {
    LogBuffer::echoToStderr = false;
    SdlRenderDef def;
    def.headless = true;
    def.width = 400;  // wider than 9:16: the screen grows sideways
    def.height = 480;
    std::unique_ptr<SdlRender> sdl = SdlRender::Create(def);
    ASSERT_TRUE(sdl) << "offscreen OpenGL over EGL must work without a display: " << LogBuffer::Lines().back();
    EXPECT_TRUE(sdl->accelerated()) << sdl->Name();

    Services services;
    // `sdl` is empty after this move, so the checks on the backend itself come before it.
    services.render = std::move(sdl);
    Engine e(std::move(services));
    Renderer& r = e.System<Renderer>();
    // The process id keeps two runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-offscreen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    // `{{TILE}}` is no colour by itself: the sprite's "TILE" parameter below puts #20e040 in its
    // place. The temporary stream closes at the end of the statement, so the file is complete
    // before a frame reads it.
    std::ofstream(dir / "art" / "tile.svg") << rendertest::BoxSvg(100, 100, "{{TILE}}");
    r.SetContentRoot(dir.string());

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = Color::Hex(0x204080);
    auto* tile = GameObject::Create("tile")->AddComponent<SpriteRenderer>();
    tile->sprite = Sprite("tile", {{"TILE", "#20e040"}});
    tile->size = {2, 2};
    Canvas* canvas = Canvas::Create("Canvas");
    auto* label = GameObject::CreateUI("label", canvas->transform())->AddComponent<Label>();
    label->draw.text = "Pulpwheel";
    label->draw.size = 96;
    label->draw.color = Color(1, 1, 0);
    label->draw.rect = {0, 1000, 720, 200};

    // Has to be asked for before Frame, since it is the next frame that gets captured.
    r.CaptureNextFrame();
    e.Frame(1 / 60.f);
    const PixelImage& img = r.capturedFrame();
    // ASSERT rather than EXPECT: the pixel positions read below only make sense in an image of
    // this size.
    ASSERT_EQ(img.width, 400);
    ASSERT_EQ(img.height, 480);
    // 480 high matches the 1280 of the reference; the screen is 1066.7 units wide and no bar shows.
    EXPECT_NEAR(r.screenFit().size().x, 400 / 0.375f, 0.01f);
    Color edge = img.At(2, 240), background = img.At(100, 60), centre = img.At(200, 240);
    EXPECT_TRUE(Near(edge, Color::Hex(0x204080))) << "the camera's colour reaches the edge: " << Describe(edge);
    EXPECT_TRUE(Near(background, Color::Hex(0x204080))) << Describe(background);
    EXPECT_TRUE(Near(centre, Color::Hex(0x20e040))) << "the tile, its colour put in from the sprite's parameters: " << Describe(centre);
    // The tile is 2 units = 200 screen units = 75 pixels wide at 0.375 pixels a unit.
    EXPECT_NEAR(r.screenFit().scale, 0.375f, 1e-6f);
    // Half the tile is 37.5 pixels, so its right edge lies at 237.5: column 235 is still tile and
    // column 240 is already background.
    EXPECT_TRUE(Near(img.At(200 + 35, 240), Color::Hex(0x20e040)));
    EXPECT_TRUE(Near(img.At(200 + 40, 240), Color::Hex(0x204080)));
    // Some yellow text near the top.
    int yellow = 0;
    // The label's rect runs from 1000 to 1200 of the 1280 units, measured upwards. At 0.375 pixels
    // a unit that is rows 30 to 105, so 120 rows cover it. Each match adds 1 to the count.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x) yellow += Near(img.At(x, y), Color(1, 1, 0), 0.1f);
    EXPECT_GT(yellow, 200);
    EXPECT_LE(r.stats().drawCalls, 3);

    // Writes the picture for a person to look at only when the variable names a path; otherwise
    // nothing is saved.
    if (const char* out = std::getenv("PULPWHEEL_RENDER_TEST_PNG")) {
        EXPECT_TRUE(img.SavePNG(out));
    }
    // A screenshot is the next frame, read before it is shown.
    r.Screenshot((dir / "shot.png").string());
    e.Frame(1 / 60.f);
    ASSERT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 100u);
    EXPECT_TRUE(LogBuffer::Contains("Screenshot: saved"));
    // With an error code a failed clean-up does not throw and cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
