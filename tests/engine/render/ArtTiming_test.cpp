// When art is rasterised: what a frame shows keeps its atlas pages, art a scene shows later is
// made ahead on the worker and looks the same as art made on demand.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DeferredParts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

SpriteRenderer* Place(const std::string& art, Vector3 at) {
    GameObject* go = GameObject::Create(art);
    go->transform()->localPosition = at;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite(art);
    sr->size = {2, 2};  // 200 × 200 pixels: one picture fills a page of 256
    return sr;
}

// Textures the last frame's batches sample that no longer exist.
int MissingTextures(const NullRender& backend) {
    int n = 0;
    for (const auto& b : backend.batches) n += b.texture && backend.TextureSize(b.texture).width == 0;
    return n;
}

}  // namespace

TEST_F(RenderTest, AtlasEvictionKeepsWhatIsOnScreen) {
    renderer->art().SetAtlas({256, 2, 240, 240, 4, 2});  // two pages of one picture each
    for (const char* name : {"a", "b", "c", "d"}) WriteArt(name, rendertest::BoxSvg(100, 100));
    SpriteRenderer* a = Place("a", {-2, 0, 0});
    SpriteRenderer* b = Place("b", {0, 0, 0});
    SpriteRenderer* c = Place("c", {2, 0, 0});
    e.Frame(1 / 60.f);
    // Three pictures on screen at once: a third page rather than one pulled from under the frame.
    EXPECT_EQ(renderer->art().atlas().sharedPages(), 3);
    EXPECT_EQ(renderer->stats().sprites, 3);
    EXPECT_EQ(MissingTextures(*backend), 0);

    // b leaves the screen, d arrives: d takes a page not drawn this frame, never a or c's.
    b->gameObject()->SetActive(false);
    Place("d", {0, 2, 0});
    int before = renderer->art().rasterisations();
    e.Frame(1 / 60.f);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->art().rasterisations(), before + 1) << "d only: a and c kept their rasters";
    EXPECT_EQ(MissingTextures(*backend), 0);
    EXPECT_EQ(renderer->stats().sprites, 3);
    (void)a, (void)c;
}

// A panel hidden when the scene loads is made on the worker; shown later, it is drawn from that
// raster (nothing rasterised on the frame it appears) and looks exactly like a panel made on demand
// — also when it stays hidden long after, with the atlas keeping no idle texture of its own.
TEST(ArtTimingOffscreen, PreRasterisedArtLooksLikeArtMadeOnDemand) {
    LogBuffer::echoToStderr = false;
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "card.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"><defs><radialGradient id=\"g\" "
           "gradientUnits=\"userSpaceOnUse\" cx=\"150\" cy=\"80\" r=\"160\"><stop offset=\"0\" stop-color=\"#ffe080\"/><stop "
           "offset=\"1\" stop-color=\"#e04060\"/></radialGradient></defs><rect x=\"8\" y=\"8\" width=\"284\" height=\"184\" "
           "rx=\"40\" fill=\"url(#g)\" stroke=\"#402030\" stroke-width=\"8\"/></svg>";

    // How the panel's art comes to be: made ahead while it is hidden, made for the scene's first
    // frame (two lanes), or made on demand when the panel is added later.
    enum How { Ahead, FirstFrame, OnDemand };
    // `hiddenFrames`: how long it stays hidden after its art is made, with a tight atlas (every
    // picture over 128 pixels has a texture of its own, and no idle one is kept).
    auto draw = [&](How how, int* rasterisedWhenShown, int hiddenFrames = 0) {
        std::unique_ptr<Engine> engine = rendertest::OffscreenEngine();
        if (!engine) return PixelImage{};
        Engine& e = *engine;
        Renderer& r = e.System<Renderer>();
        r.SetContentRoot(dir.string());
        if (hiddenFrames > 0) r.art().SetAtlas({1024, 12, 128, 128, 0, 2});
        Canvas* c = Canvas::Create("Canvas");
        auto makePanel = [&] {
            GameObject* panel = GameObject::CreateUI("panel", c->transform());
            static_cast<RectTransform*>(panel->transform())->SetAnchor({0.5f, 0.5f}, {450, 300});
            panel->AddComponent<Image>()->sprite = Sprite("card");
            return panel;
        };
        GameObject* panel = how == OnDemand ? nullptr : makePanel();
        if (panel) panel->SetActive(how == FirstFrame);
        e.Frame(1 / 60.f);
        r.art().FinishPrewarm(r.framesRendered());
        for (int f = 0; f < hiddenFrames; ++f) e.Frame(1 / 60.f);
        int before = r.art().rasterisations();
        if (panel) panel->SetActive(true);
        else makePanel();
        r.CaptureNextFrame();
        e.Frame(1 / 60.f);
        if (rasterisedWhenShown) *rasterisedWhenShown = r.art().rasterisations() - before;
        return r.capturedFrame();
    };
    int madeAhead = -1, madeOnDemand = -1, madeLongAhead = -1, madeTightOnDemand = -1;
    PixelImage ahead = draw(Ahead, &madeAhead);
    PixelImage first = draw(FirstFrame, nullptr);
    PixelImage onDemand = draw(OnDemand, &madeOnDemand);
    PixelImage longAhead = draw(Ahead, &madeLongAhead, 200);
    PixelImage tightOnDemand = draw(OnDemand, &madeTightOnDemand, 200);
    std::filesystem::remove_all(dir);
    if (ahead.rgba.empty()) GTEST_SKIP() << "no offscreen OpenGL";
    EXPECT_EQ(madeAhead, 0) << "the hidden panel's art was ready when it showed";
    EXPECT_EQ(madeOnDemand, 1);
    ASSERT_EQ(ahead.rgba.size(), onDemand.rgba.size());
    EXPECT_TRUE(ahead.rgba == onDemand.rgba) << "made ahead and made on demand";
    EXPECT_TRUE(first.rgba == onDemand.rgba) << "made for the first frame and made on demand";
    EXPECT_EQ(madeLongAhead, 0) << "held for the scene while it stayed hidden";
    EXPECT_EQ(madeTightOnDemand, 1);
    EXPECT_TRUE(longAhead.rgba == tightOnDemand.rgba) << "made ahead long before and made on demand";
}

// What the worker finishes is placed a little each frame: with no time to spare, one picture a
// frame, until all of a scene's hidden art is in; a screenshot's FinishPrewarm places it all.
TEST_F(RenderTest, ArtFromTheWorkerIsPlacedWithinTheFramesBudget) {
    renderer->art().placeBudgetMs = 0;
    const char* names[] = {"p0", "p1", "p2", "p3", "p4", "p5"};
    for (const char* name : names) {
        WriteArt(name, rendertest::BoxSvg(100, 100));
        Place(name, {0, 0, 0})->gameObject()->SetActive(false);  // hidden: made on the worker
    }
    e.Frame(1 / 60.f);
    ArtCache& art = renderer->art();
    int before = art.rasterisations();
    int frames = 0;
    while (art.prewarmPending() > 0 && frames < 2000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        e.Frame(1 / 60.f);
        ++frames;
        EXPECT_LE(art.rasterisations() - before, 1) << "one a frame";
        before = art.rasterisations();
    }
    EXPECT_EQ(art.prewarmPending(), 0u);
    EXPECT_EQ(art.rasterisations(), 6);

    // A screenshot waits for all of it at once.
    for (const char* name : {"q0", "q1", "q2"}) {
        WriteArt(name, rendertest::BoxSvg(100, 100));
        art.Prewarm(Sprite(name), 200, 200);
    }
    art.FinishPrewarm(renderer->framesRendered());
    EXPECT_EQ(art.prewarmPending(), 0u);
    EXPECT_EQ(art.rasterisations(), 9);
}

// A part of the scene built after its first frame asks for its art as it is built, like the
// scene's own objects when it loaded: shown later, it rasterises nothing on the frame it appears.
TEST_F(RenderTest, APartBuiltAfterTheFirstFrameHasItsArtMadeBeforeItShows) {
    WriteArt("later", rendertest::BoxSvg(100, 100));
    Transform* root = GameObject::Create("Root")->transform();
    Ref<GameObject> made;
    DeferredParts::Defer("later", root, [&made, root] {
        SpriteRenderer* sr = Place("later", {0, 0, 0});
        sr->transform()->SetParent(root);
        sr->gameObject()->SetActive(false);
        made = Ref<GameObject>(sr->gameObject());
    });
    // The asks come in what the frame's building budget leaves; a slow (sanitizer) build must not
    // push them past the frames this test runs.
    auto* parts = e.FindSystem<DeferredParts>();
    ASSERT_NE(parts, nullptr);
    parts->frameBudgetMs = 1e6;
    e.Frame(1 / 60.f);
    EXPECT_FALSE(made) << "not on the scene's first frame";
    e.Frame(1 / 60.f);
    ASSERT_TRUE(made);
    renderer->art().FinishPrewarm(renderer->framesRendered());
    const int before = renderer->art().rasterisations();
    EXPECT_EQ(before, 1) << "made ahead while hidden";
    made->SetActive(true);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->art().rasterisations(), before);
    EXPECT_EQ(renderer->stats().sprites, 1);
}
