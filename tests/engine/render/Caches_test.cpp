// Art and text caches: what gets rasterised or rendered, how often, and what broken art does.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgSource.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

SpriteRenderer* Place(const Sprite& sprite, Vector3 pos = {}) {
    GameObject* go = GameObject::Create("s");
    go->transform()->localPosition = pos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    return sr;
}

// Draws one text block every frame, from whatever `draw` holds.
class Label : public Behaviour, public Drawable {
public:
    TextDraw draw;
    int copies = 1;
    void Draw(DrawContext& ctx) override {
        for (int i = 0; i < copies; ++i) ctx.DrawText(draw);
    }
};

int CountLines(const std::string& fragment) {
    int n = 0;
    for (const std::string& l : LogBuffer::Lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

// A red title of size 60 in a 600 × 100 box at the canvas's centre, so its quads can be told apart.
Label* RedTitle(Canvas* c, const char* text) {
    auto* title = GameObject::CreateUI("title", c->transform())->AddComponent<Label>();
    title->draw.text = text;
    title->draw.rect = {-300, -50, 600, 100};
    title->draw.color = Color(1, 0, 0);
    title->draw.size = 60;
    return title;
}

// How wide the red quads of a frame reach.
float RedWidth(const std::vector<RenderVertex>& vertices) {
    float x0 = 1e9f, x1 = -1e9f;
    for (const RenderVertex& v : vertices)
        if (v.r == 255 && v.g == 0 && v.b == 0) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    return x1 - x0;
}

}  // namespace

TEST(SvgSourceTest, ReadsTheNaturalSize) {
    struct Case {
        const char* svg;
        bool ok;
        Vector2 size;
    };
    const Case cases[] = {
        {"<svg width='300' height='120' viewBox='0 0 30 12'>", true, {300, 120}},
        {"<?xml version='1.0'?><!-- a comment --><svg xmlns='x' viewBox='0 0 64 32'>", true, {64, 32}},
        {"<svg width=\"100px\" height=\"1in\">", true, {100, 96}},
        {"<svg width='50%' height='50%' viewBox='0,0,40,20'>", true, {40, 20}},
        {"<svg width='80' viewBox='0 0 40 20'>", true, {80, 40}},
        {"<svg stroke-width='3' viewBox='0 0 10 10'>", true, {10, 10}},
        {"<svg>", false, {}},
        {"<svg width='0' height='10'>", false, {}},
        {"<html><body/></html>", false, {}},
        {"<svg width='10' height='10'", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Vector2 size;
        std::string error;
        EXPECT_EQ(SvgSource::ReadSize(c.svg, size, error), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.svg;
            EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.svg;
        } else {
            EXPECT_FALSE(error.empty()) << c.svg;
        }
    }
}

TEST(SvgSourceTest, FillsPlaceholdersFromParametersThenDefaults) {
    const std::string svg =
        "<!--\nDefaults:\n  {{BODY}} = #fff4df   card body\n  {{EYE}} = #000000\n-->\n"
        "<svg width='10' height='10'><rect fill='{{BODY}}'/><circle stroke='{{BODY}}' fill='{{EYE}}'/>"
        "<path fill='{{NOSE}}'/><text>{{ not a placeholder }}</text></svg>";
    auto defaults = SvgSource::ReadDefaults(svg);
    EXPECT_EQ(defaults, (std::map<std::string, std::string>{{"BODY", "#fff4df"}, {"EYE", "#000000"}}));

    std::vector<std::string> unused, unfilled;
    std::string out = SvgSource::Fill(svg, {{"BODY", "#ff4060"}, {"TAIL", "#fff"}}, defaults, &unused, &unfilled);
    EXPECT_NE(out.find("<rect fill='#ff4060'/><circle stroke='#ff4060' fill='#000000'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<path fill='#ff00ff'/>"), std::string::npos) << "nothing fills NOSE: magenta shows the gap";
    EXPECT_NE(out.find("{{ not a placeholder }}"), std::string::npos);
    EXPECT_EQ(out.find("{{BODY}}"), std::string::npos);
    EXPECT_EQ(unused, (std::vector<std::string>{"TAIL"}));
    EXPECT_EQ(unfilled, (std::vector<std::string>{"NOSE"}));

    EXPECT_TRUE(SvgSource::SafeValue("#ff4060"));
    EXPECT_TRUE(SvgSource::SafeValue("rgb(10, 20, 30)"));
    EXPECT_FALSE(SvgSource::SafeValue("red\"/><script"));
    EXPECT_FALSE(SvgSource::SafeValue(""));
}

TEST(ArtCacheBuckets, StepUpByQuarterOctaves) {
    EXPECT_EQ(ArtCache::BucketSize(0), 16);
    EXPECT_EQ(ArtCache::BucketSize(16), 16);
    EXPECT_EQ(ArtCache::BucketSize(17), 19);
    EXPECT_EQ(ArtCache::BucketSize(64), 64);
    EXPECT_EQ(ArtCache::BucketSize(100), 108);
    EXPECT_EQ(ArtCache::BucketSize(1e9f), 4096);
    for (float px = 1; px < 4000; px *= 1.07f) {
        int b = ArtCache::BucketSize(px);
        EXPECT_GE(b, px);
        EXPECT_LE(b, std::max(16.f, px * 1.2f)) << px;
    }
}

TEST_F(RenderTest, SameSpriteTwiceIsRasterisedOnceAndScalingStaysInItsBucket) {
    WriteArt("fruit", rendertest::BoxSvg(100, 100));
    SpriteRenderer* a = Place(Sprite("fruit"), {-1, 0, 0});
    Place(Sprite("fruit"), {1, 0, 0});
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->art().rasterisations(), 1);
    EXPECT_EQ(renderer->stats().sprites, 2);

    // A pulse of a few percent stays within the raster size, frame after frame.
    for (int i = 0; i < 10; ++i) {
        float s = 1 + 0.005f * float(i);
        a->transform()->localScale = {s, s, 1};
        e.Frame(1 / 60.f);
    }
    EXPECT_EQ(renderer->art().rasterisations(), 1);

    // Twice the size: the raster it has stands in while it grows (a pop-in passes through a new
    // size every frame), and kept, a sharper one is made on the worker; coming back reuses the first.
    a->transform()->localScale = {2, 2, 1};
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->art().rasterisations(), 1);
    EXPECT_EQ(renderer->stats().sprites, 2);
    e.Frame(1 / 60.f);
    renderer->art().FinishPrewarm(renderer->framesRendered());
    EXPECT_EQ(renderer->art().rasterisations(), 2);
    EXPECT_EQ(renderer->art().madeOnDemand(), 0) << "none made in a frame's draws";
    a->transform()->localScale = {1, 1, 1};
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->art().rasterisations(), 2);
    EXPECT_EQ(renderer->stats().textureUploads, 0) << "nothing new goes to the GPU in a steady frame";
}

TEST_F(RenderTest, TemplateParametersMakeSeparateRastersOfOneFile) {
    WriteArt("blades/blade", "<!-- {{BODY}} = #808080 -->" + rendertest::BoxSvg(40, 120, "{{BODY}}"));
    Place(Sprite("blades/blade", {{"BODY", "#ff4060"}}));
    Place(Sprite("blades/blade", {{"BODY", "#40ff60"}}));
    Place(Sprite("blades/blade", {{"BODY", "#ff4060"}}));
    Place(Sprite("blades/blade", {{"HANDLE", "#000000"}}));
    Place(Sprite("blades/blade", {{"BODY", "\"/><rect fill=\"red"}}));
    Place(Sprite("blades/blade"));
    e.Frame(1 / 60.f);
    e.Frame(1 / 60.f);
    // Two colours, one unknown parameter (the default look), one refused value, and no parameters.
    EXPECT_EQ(renderer->art().rasterisations(), 5);
    EXPECT_EQ(CountLines("has no {{HANDLE}} to fill"), 1);
    EXPECT_EQ(CountLines("is not a usable value for BODY; the default is used"), 1);
    EXPECT_NEAR(renderer->SpriteSize(Sprite("blades/blade")).x, 0.4f, 1e-5);
    EXPECT_NEAR(renderer->SpriteSize(Sprite("blades/blade")).y, 1.2f, 1e-5);
}

TEST_F(RenderTest, BrokenOrMissingArtIsLoggedOnceAndDrawnAsAMagentaBox) {
    struct Case {
        const char* asset;
        const char* file;      // nullptr: not written
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "art/missing.svg is missing"},
        {"garbage", "this is not an svg at all", "art/garbage.svg is not usable SVG: no <svg> element"},
        {"nosize", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>", "has no usable width/height or viewBox"},
        {"empty", "", "art/empty.svg is empty"},
        {"../outside", nullptr, "../outside is not a plain name inside art/ (refused)"},
        {"/etc/passwd", nullptr, "/etc/passwd is not a plain name inside art/ (refused)"},
    };
    for (const Case& c : cases) {
        if (c.file) WriteArt(c.asset, c.file);
        Place(Sprite(c.asset));
    }
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    for (const Case& c : cases) EXPECT_EQ(CountLines(c.message), 1) << c.asset;
    EXPECT_EQ(renderer->stats().sprites, int(std::size(cases)));
    // Each stands in as a 1 × 1 unit magenta box (100 × 100 pixels here).
    EXPECT_NEAR(AreaOf(255, 0, 255), std::size(cases) * 100.0 * 100.0, 1);
    EXPECT_EQ(renderer->SpriteSize(Sprite("missing")), (Vector2{1, 1}));
}

TEST_F(RenderTest, TextIsRenderedOnceAndReusedWhileUnchanged) {
    Canvas* c = Canvas::Create("Canvas");
    auto* label = GameObject::CreateUI("label", c->transform())->AddComponent<Label>();
    label->draw.text = "Level 12";
    label->draw.rect = {0, 0, 400, 80};
    label->draw.transform = Affine2::TRS({100, 100}, 0, {1, 1});
    label->copies = 2;
    for (int i = 0; i < 5; ++i) e.Frame(1 / 60.f);
    TextCache& text = renderer->text();
    EXPECT_EQ(text.renders(), 1);
    EXPECT_EQ(text.hits(), 9);
    EXPECT_EQ(renderer->stats().texts, 2);
    EXPECT_EQ(renderer->stats().textureUploads, 0);

    struct Change {
        const char* what;
        std::function<void(TextDraw&)> apply;
        bool rendersAgain;
    };
    const Change changes[] = {
        {"new string", [](TextDraw& d) { d.text = "Level 13"; }, true},
        {"plain colour is a tint", [](TextDraw& d) { d.color = Color(1, 0.5f, 0); }, false},
        {"moved", [](TextDraw& d) { d.transform = Affine2::TRS({200, 300}, 0, {1, 1}); }, false},
        {"font", [](TextDraw& d) { d.font = "regular"; }, true},
        {"size", [](TextDraw& d) { d.size = 50; }, true},
        {"outline", [](TextDraw& d) { d.outlineColor = Color::black(), d.outlineWidth = 3; }, true},
        {"fill colour under an outline", [](TextDraw& d) { d.color = Color(0, 1, 0); }, true},
        {"outline colour", [](TextDraw& d) { d.outlineColor = Color(0.2f, 0, 0); }, true},
        {"alpha only", [](TextDraw& d) { d.color.a = 0.5f; }, false},
    };
    for (const Change& ch : changes) {
        int before = text.renders();
        ch.apply(label->draw);
        e.Frame(1 / 60.f);
        e.Frame(1 / 60.f);
        EXPECT_EQ(text.renders() - before, ch.rendersAgain ? 1 : 0) << ch.what;
    }
}

TEST_F(RenderTest, TextAlignsInItsRectangleAndWrapsOrShrinks) {
    Canvas* c = Canvas::Create("Canvas");
    auto* label = GameObject::CreateUI("label", c->transform())->AddComponent<Label>();
    label->draw.text = "Hi";
    label->draw.rect = {100, 100, 500, 300};
    label->draw.color = Color(0, 1, 0);

    auto bounds = [&](float& x0, float& x1, float& y0, float& y1) {
        e.Frame(1 / 60.f);
        x0 = y0 = 1e9f, x1 = y1 = -1e9f;
        for (const RenderVertex& v : Vertices()) {
            if (v.g != 255 || v.r != 0) continue;
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            float y = 1280 - v.y;
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    };
    // Only the block's ink is drawn, a little inside the block (a letter's side bearing, the room
    // over capitals and under the line); the block itself takes the corner it is aligned to.
    float x0, x1, y0, y1;
    const float size = label->draw.size;
    label->draw.align = TextAlign::UpperLeft;
    bounds(x0, x1, y0, y1);
    const float left = x0 - 100, top = 400 - y1;  // from the block's corner to its ink
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 0.25f * size);
    EXPECT_GE(top, 0);
    EXPECT_LT(top, 0.5f * size);
    label->draw.align = TextAlign::LowerRight;
    bounds(x0, x1, y0, y1);
    const float right = 600 - x1, bottom = y0 - 100;
    EXPECT_GE(right, 0);
    EXPECT_LT(right, 0.25f * size);
    EXPECT_GE(bottom, 0);
    EXPECT_LT(bottom, 0.5f * size);
    label->draw.align = TextAlign::MiddleCenter;
    bounds(x0, x1, y0, y1);
    EXPECT_NEAR((x0 + x1) / 2, 350 + (left - right) / 2, 0.01f) << "the block centred";
    EXPECT_NEAR((y0 + y1) / 2, 250 + (bottom - top) / 2, 0.01f);
    float oneLine = y1 - y0;
    EXPECT_LT(oneLine, size) << "capitals only: the clear room of the line box is not drawn";

    label->draw.text = "a rather long sentence that cannot fit on one line of this label";
    label->draw.wrap = true;
    bounds(x0, x1, y0, y1);
    EXPECT_LE(x1 - x0, 500.5f);
    EXPECT_GT(y1 - y0, 2 * oneLine) << "wrapped onto several lines";

    label->draw.text = "Shrink this label to fit";
    label->draw.wrap = false;
    label->draw.bestFit = true;
    label->draw.rect = {100, 100, 300, 60};
    bounds(x0, x1, y0, y1);
    EXPECT_LE(x1 - x0, 300.5f);
    EXPECT_LE(y1 - y0, 60.5f);
    EXPECT_GT(x1 - x0, 200) << "shrunk only as far as needed";
}

// A label's shadow is baked into its picture: one quad, filled once, reaching the shadow's offset
// past the label, its colours in the picture (a plain label's too, which is otherwise tinted).
TEST_F(RenderTest, TextShadowDrawsBehindTheLabel) {
    Canvas* c = Canvas::Create("Canvas");
    auto* label = GameObject::CreateUI("label", c->transform())->AddComponent<Label>();
    label->draw.text = "Shadow";
    label->draw.rect = {100, 100, 400, 100};
    label->draw.color = Color(0, 1, 0);
    label->draw.outlineColor = Color::black();
    label->draw.outlineWidth = 2;
    auto frame = [&] {
        e.Frame(1 / 60.f);
        return Vertices();
    };
    const auto bare = frame();
    ASSERT_EQ(bare.size(), 4u);
    label->draw.shadowColor = Color(0, 0, 1, 0.5f);
    label->draw.shadowOffset = {4, -4};
    const auto baked = frame();
    ASSERT_EQ(baked.size(), 4u) << "one quad for the label and its shadow";
    EXPECT_EQ(baked[0].r, 255);
    EXPECT_EQ(baked[0].b, 255) << "tinted white: the colours are in the picture";
    auto bounds = [](const std::vector<RenderVertex>& v) {
        float x1 = -1e9f, y1 = -1e9f;
        for (const RenderVertex& p : v) x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        return std::make_pair(x1, y1);
    };
    EXPECT_NEAR(bounds(baked).first - bounds(bare).first, 4, 0.5f) << "reaching 4 px to the right (to a pixel of the picture)";
    EXPECT_NEAR(bounds(baked).second - bounds(bare).second, 4, 0.5f) << "and 4 px down";
    EXPECT_EQ(renderer->text().renders(), 2) << "the label alone, then with its shadow: no silhouette";

    label->draw.outlineWidth = 0;  // plain text
    const auto plain = frame();
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].r, 255) << "its green baked with the shadow";
    label->draw.shadowColor = Color::clear();
    const auto tinted = frame();
    ASSERT_EQ(tinted.size(), 4u);
    EXPECT_EQ(tinted[0].r, 0) << "without a shadow, white text tinted green when drawn";
    EXPECT_EQ(tinted[0].g, 255);
}

// A label that grows (a panel popping in) needs a new size nearly every frame. Once the frame's
// text budget is spent, the same label at another size stands in, drawn at the size it should
// have; when the label settles its own size is rendered, and from then on nothing is.
TEST_F(RenderTest, GrowingTextUsesAStandInOverTheFramesBudgetAndSettlesOnItsOwnSize) {
    renderer->text().frameBudgetMs = 0;  // one rendering a frame, then stand-ins
    Canvas* c = Canvas::Create("Canvas");
    auto* counter = GameObject::CreateUI("counter", c->transform())->AddComponent<Label>();  // new text every frame
    counter->draw.rect = {0, 1000, 300, 80};
    Label* title = RedTitle(c, "Level Complete");
    auto width = [&] { return RedWidth(Vertices()); };
    auto frame = [&](int n, float scale) {
        counter->draw.text = std::to_string(n);
        title->draw.transform = Affine2::TRS({360, 640}, 0, {scale, scale});
        e.Frame(1 / 60.f);
    };
    TextCache& text = renderer->text();
    frame(0, 1);
    float settled = width();
    ASSERT_GT(settled, 100);

    // Growing from 0.6 to 1.2: the counter takes each frame's one rendering, the title stands in.
    int n = 1;
    for (float s = 0.6f; s < 1.21f; s += 0.1f) {
        int before = text.renders();
        frame(n++, s);
        EXPECT_EQ(text.renders() - before, 1) << s;
        EXPECT_EQ(renderer->stats().texts, 2) << "the title is drawn in every frame: " << s;
        EXPECT_NEAR(width(), settled * s, settled * 0.06f) << "drawn at the size it has at " << s;
    }
    // Settled at 1.2 with the counter still: its own size is rendered once, then reused.
    counter->draw.text = "done";
    title->draw.transform = Affine2::TRS({360, 640}, 0, {1.2f, 1.2f});
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    int before = text.renders();
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    EXPECT_EQ(text.renders(), before);
    EXPECT_NEAR(width(), settled * 1.2f, settled * 0.04f);
}

// A label popping in from the size its panel was made at (growing past its rest size, then
// back) or pulsing passes through a new size every frame: a rendering of it near that size is
// drawn, at the label's own size, and only a size it keeps for two frames is rendered.
TEST_F(RenderTest, TextChangingSizeUsesANearRenderingAndOnlyASteadySizeIsRendered) {
    Canvas* c = Canvas::Create("Canvas");
    Label* title = RedTitle(c, "Spin");
    auto width = [&] { return RedWidth(Vertices()); };
    auto at = [&](float scale) {
        title->draw.transform = Affine2::TRS({360, 640}, 0, {scale, scale});
        e.Frame(1 / 60.f);
    };
    TextCache& text = renderer->text();
    at(1);
    const float full = width();
    ASSERT_GT(full, 50);
    const int made = text.renders();
    for (float s : {0.6f, 0.7f, 0.8f, 0.9f, 1.05f, 1.12f, 1.f, 0.9f, 0.8f}) {
        at(s);
        EXPECT_EQ(text.renders(), made) << "passing through " << s;
        EXPECT_NEAR(width(), full * s, full * 0.06f) << "drawn at the size it has at " << s;
    }
    at(0.7f);
    at(0.7f);
    EXPECT_EQ(text.renders(), made + 1) << "a size kept two frames is rendered";
    at(0.7f);
    EXPECT_EQ(text.renders(), made + 1);
    EXPECT_NEAR(width(), full * 0.7f, full * 0.04f);
}

// A world picture that game code swaps to one of its alternates (the finished juice glass, picked
// when it shows) has that art made with the scene's, hidden as it is, so the swap makes none.
TEST_F(RenderTest, AHiddenPicturesAlternatesAreMadeWithTheScene) {
    WriteArt("glass_a", rendertest::BoxSvg(100, 120));
    WriteArt("glass_b", rendertest::BoxSvg(120, 100));
    WriteArt("glass_c", rendertest::BoxSvg(80, 80));
    SpriteRenderer* glass = Place(Sprite("glass_a"));
    glass->alternates = {Sprite("glass_b"), Sprite("glass_c")};
    glass->gameObject()->SetActive(false);
    e.Frame(1 / 60.f);
    ArtCache& art = renderer->art();
    art.FinishPrewarm(renderer->framesRendered());
    EXPECT_EQ(art.rasterisations(), 3) << "the picture and both alternates";
    glass->sprite = Sprite("glass_c");
    glass->gameObject()->SetActive(true);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->stats().sprites, 1);
    EXPECT_EQ(art.rasterisations(), 3) << "shown at the size it was made at";
}

// Art that shrinks (a pop-out, or the first frames of a pop-in) is drawn from the raster it
// already has; only a draw that keeps a much smaller size gets a raster of its own, from the worker.
TEST_F(RenderTest, ShrinkingArtUsesTheLargerRasterAndOnlyASteadySmallSizeIsMade) {
    WriteArt("card", rendertest::BoxSvg(400, 400));
    SpriteRenderer* card = Place(Sprite("card"));
    e.Frame(1 / 60.f);
    ArtCache& art = renderer->art();
    ASSERT_EQ(art.rasterisations(), 1);
    for (float s = 1; s > 0.05f; s *= 0.7f) {
        card->transform()->localScale = {s, s, 1};
        e.Frame(1 / 60.f);
        EXPECT_EQ(renderer->stats().sprites, 1);
    }
    EXPECT_EQ(art.rasterisations(), 1) << "a size passed through in one frame is never made";
    art.FinishPrewarm(renderer->framesRendered());
    EXPECT_EQ(art.rasterisations(), 1) << "a size passed through in one frame is never made, not even on the worker";
    card->transform()->localScale = {0.1f, 0.1f, 1};
    for (int i = 0; i < 2; ++i) e.Frame(1 / 60.f);
    EXPECT_EQ(art.rasterisations(), 1) << "not in the frame: it goes to the worker";
    art.FinishPrewarm(renderer->framesRendered());
    EXPECT_EQ(art.rasterisations(), 2) << "a size kept is made once";
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    EXPECT_EQ(art.rasterisations(), 2);
}

// The labels of a scene's hidden panels (and those faded out) are rendered after its first frame,
// a little each frame, so showing the panel renders nothing.
TEST_F(RenderTest, HiddenLabelsAreRenderedAheadAndShowingThemRendersNothing) {
    Canvas* c = Canvas::Create("Canvas");
    GameObject* panel = GameObject::CreateUI("panel", c->transform());
    const char* texts[] = {"Level Complete!", "Next", "+150", "Home"};
    for (const char* t : texts) {
        auto* label = GameObject::CreateUI(t, panel->transform())->AddComponent<Label>();
        label->draw.text = t;
        label->draw.rect = {0, 0, 400, 80};
        label->draw.outlineColor = Color::black();
        label->draw.outlineWidth = 3;
        if (t == texts[0]) label->draw.shadowColor = Color(0, 0, 0, 0.5f);  // baked into its picture: no silhouette
    }
    panel->SetActive(false);
    renderer->text().prewarmBudgetMs = 0;  // one a frame
    TextCache& text = renderer->text();
    int frames = 0;
    do {
        e.Frame(1 / 60.f);
        ++frames;
    } while (text.prewarmPending() > 0 && frames < 20);
    EXPECT_EQ(text.renders(), 4);
    EXPECT_EQ(frames, 4) << "one label a frame";
    panel->SetActive(true);
    e.Frame(1 / 60.f);
    EXPECT_EQ(text.renders(), 4);
    EXPECT_EQ(renderer->stats().texts, 4);
}

// A frame that meets many new labels at once (a panel whose words were just set) renders what its
// budget allows and leaves the rest for the next frames; a scene's first frame shows them all.
TEST_F(RenderTest, ManyNewLabelsInOneFrameAreSpreadOverTheNextFrames) {
    renderer->text().frameBudgetMs = 0;  // one new label a frame
    Canvas* c = Canvas::Create("Canvas");
    std::vector<Label*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* label = GameObject::CreateUI("label", c->transform())->AddComponent<Label>();
        label->draw.text = "Prize " + std::to_string(i);
        label->draw.rect = {0, float(i) * 100, 400, 80};
        labels.push_back(label);
    }
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->stats().texts, 3) << "the scene's first frame";
    for (Label* l : labels) l->draw.text += "!";
    for (int shown : {1, 2, 3, 3}) {
        e.Frame(1 / 60.f);
        EXPECT_EQ(renderer->stats().texts, shown);
    }
    EXPECT_EQ(renderer->text().renders(), 6);
}

// Shrink-to-fit picks the largest letter height whose block fits the box (at least a quarter of
// the one asked for), whatever the box's shape.
TEST_F(RenderTest, ShrinkToFitTakesTheLargestSizeThatFits) {
    struct Box {
        const char* text;
        int size, width, height;
    };
    const Box boxes[] = {
        {"Level Complete!", 60, 300, 200}, {"Level Complete!", 60, 900, 40}, {"Go", 80, 30, 300},
        {"Watch a short video", 36, 500, 100}, {"A", 40, 1000, 1000}, {"Much too long to fit anywhere", 40, 20, 20},
    };
    TextCache& text = renderer->text();
    for (const Box& b : boxes) {
        TextCache::Request fit;
        fit.text = b.text;
        fit.pixelSize = b.size;
        fit.outlinePixels = 2;
        fit.fitWidth = b.width;
        fit.fitHeight = b.height;
        const TextCache::Picture* pic = text.Get(fit, 1);
        ASSERT_NE(pic, nullptr) << b.text;
        int chosen = pic->pixelSize;
        EXPECT_LE(chosen, b.size) << b.text;
        EXPECT_GE(chosen, std::max(4, b.size / 4)) << b.text;
        TextCache::Request plain = fit;
        plain.fitWidth = plain.fitHeight = 0;
        plain.pixelSize = chosen;
        const TextCache::Picture* at = text.Get(plain, 1);
        ASSERT_NE(at, nullptr);
        bool fitsAtChosen = at->width <= b.width && at->height <= b.height;
        EXPECT_TRUE(fitsAtChosen || chosen == std::max(4, b.size / 4)) << b.text;
        if (chosen < b.size) {
            plain.pixelSize = chosen + 1;
            const TextCache::Picture* larger = text.Get(plain, 1);
            ASSERT_NE(larger, nullptr);
            EXPECT_TRUE(larger->width > b.width || larger->height > b.height) << b.text << ": " << chosen + 1 << " would fit too";
        }
    }
}
