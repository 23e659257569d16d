// What a frame fills: hidden draws left out, opaque ones unblended, the static background made in
// its own texture a strip a frame and blitted while it stays the same.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class FillTest : public RenderTest {
protected:
    FillTest() {
        WriteArt("box", rendertest::BoxSvg(100, 100, "#ffffff"));
        WriteArt("sky", rendertest::BoxSvg(720, 1280, "#80c0ff"));
    }

    SpriteRenderer* WorldBox(Vector3 at, Color color = Color::white()) {
        GameObject* go = GameObject::Create("box");
        go->transform()->localPosition = at;
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite("box");
        sr->color = color;
        return sr;
    }
    SpriteRenderer* Sky() {
        auto* sr = GameObject::Create("sky")->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite("sky");
        sr->size = {7.2f, 12.8f};
        sr->sortingOrder = -100;
        sr->staticBackground = true;
        return sr;
    }
    // A full-screen plain panel of `alpha` over everything.
    Image* Dim(float alpha) {
        Canvas* c = Canvas::Create("Canvas");
        GameObject* go = GameObject::CreateUI("dim", c->transform());
        static_cast<RectTransform*>(go->transform())->Stretch();
        auto* img = go->AddComponent<Image>();
        img->color = Color(0, 0, 0, alpha);
        return img;
    }
    int Batches(bool blend) const {
        int n = 0;
        for (const auto& b : backend->batches) n += b.blend == blend;
        return n;
    }
};

}  // namespace

TEST_F(FillTest, CountsScreensFilledAndLeavesOutWhatAnOpaquePanelHides) {
    // Three boxes of one world unit (100 × 100 pixels) under a full-screen panel.
    struct Case {
        float alpha;
        double fill;    // screens
        int sprites;    // drawn
    };
    const double box = 100.0 * 100 / (720 * 1280);
    for (Case c : {Case{0.6f, 1 + 3 * box, 4}, Case{1.f, 1, 1}}) {
        std::vector<GameObject*> made = {WorldBox({-2, 0, 0})->gameObject(), WorldBox({0, 0, 0})->gameObject(),
                                         WorldBox({2, 0, 0})->gameObject()};
        Image* dim = Dim(c.alpha);
        e.Frame(1 / 60.f);
        RenderStats s = renderer->stats();
        EXPECT_NEAR(s.fillScreens(), c.fill, 1e-6) << "dim " << c.alpha;
        size_t vertices = Vertices().size();
        EXPECT_EQ(vertices, size_t(4 * c.sprites)) << "dim " << c.alpha << ": only a fully opaque panel hides what is under it";
        // An opaque full-screen panel is written without blending; a translucent one is blended.
        EXPECT_EQ(Batches(false), c.alpha >= 1 ? 1 : 0) << "dim " << c.alpha;
        EXPECT_NEAR(s.pixelsBlended, c.alpha >= 1 ? 0 : s.pixelsFilled, 1e-6);
        made.push_back(dim->transform()->parent()->gameObject());
        for (GameObject* go : made) Destroy(go);
        e.Frame(1 / 60.f);
    }
}

// A page drawn in opaque pieces that meet edge to edge hides what lies under it as one picture
// would; pieces with a gap between them do not.
TEST_F(FillTest, OpaquePiecesThatMeetHideWhatIsUnderThemAsOnePictureDoes) {
    for (float gap : {0.f, 4.f}) {  // reference units between the top and the body
        GameObject* box = WorldBox({0, 0, 0})->gameObject();
        box->GetComponent<SpriteRenderer>()->size = {7.2f, 12.8f};  // the whole screen under the page
        Canvas* canvas = Canvas::Create("Canvas");
        // A top, a body and a foot down the screen, each the screen's width (0 to 1280 from the top).
        const float rows[][2] = {{0, 260}, {260 + gap, 980}, {980, 1280}};
        for (const auto& r : rows) {
            GameObject* go = GameObject::CreateUI("piece", canvas->transform());
            static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 1}, {720, r[1] - r[0]}, {0, -(r[0] + r[1]) / 2});
            go->AddComponent<Image>()->sprite = Sprite("box");
        }
        e.Frame(1 / 60.f);
        const double fill = renderer->stats().fillScreens();
        if (gap == 0) {
            EXPECT_NEAR(fill, 1, 1e-6) << "meeting: the box under them is not drawn";
        } else {
            EXPECT_GT(fill, 1.1) << "apart: the box shows through the gap, so what shows of it is drawn";
        }
        Destroy(box);
        Destroy(canvas->gameObject());
        e.Frame(1 / 60.f);
    }
}

TEST_F(FillTest, StaticBackgroundIsMadeAStripAFrameThenBlittedAndAChangeRestartsOrRedrawsItsPlace) {
    SpriteRenderer* sky = Sky();
    WorldBox({0, 0, 0});
    const double screen = 720.0 * 1280, box = 100.0 * 100 / screen;
    auto frame = [&] {
        e.Frame(1 / 60.f);
        return std::make_pair(renderer->backgroundRedraws(), renderer->backgroundBlits());
    };
    EXPECT_EQ(frame(), std::make_pair(uint64_t(0), uint64_t(0))) << "new: drawn directly";
    // Then a strip a frame goes into the texture, as large as the frame's fill leaves room under
    // 1.5 screens; the rows made are blitted, the rest drawn directly.
    double most = 0, drawn = 0;
    uint64_t strips = 0;
    while (renderer->backgroundBlits() == 0 && strips < 40) {
        EXPECT_EQ(frame().first, ++strips);
        double strip = renderer->backgroundPixelsDrawn() - drawn;
        EXPECT_GT(strip, 0);
        EXPECT_LE(strip, 720.0 * 1280 / 2);
        drawn = renderer->backgroundPixelsDrawn();
        most = std::max(most, renderer->stats().fillScreens());
    }
    EXPECT_EQ(drawn, 720.0 * 1280) << "each row once";
    EXPECT_GE(strips, 2u);
    EXPECT_LE(strips, 24u);
    EXPECT_LE(most, 1.5 + 0.002) << "a direct frame, the strip and the clear of its rim";
    std::vector<const NullRender::Batch*> intoTexture, onScreen;
    for (const auto& b : backend->batches) (b.target ? intoTexture : onScreen).push_back(&b);
    EXPECT_EQ(intoTexture.size(), 2u) << "the last strip of the sky, and the clear under its soft rim";
    ASSERT_EQ(onScreen.size(), 2u) << "the blit and the box";
    EXPECT_FALSE(onScreen[0]->blend) << "the blit is opaque";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(frame(), std::make_pair(strips, uint64_t(5))) << "unchanged: only blitted";
    EXPECT_NEAR(renderer->stats().fillScreens(), 1 + box, 1e-6) << "one screen for the blit";

    // A small static picture that changes: only its place is drawn again.
    Canvas* c = Canvas::Create("Canvas");
    GameObject* go = GameObject::CreateUI("badge", c->transform());
    static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, {60, 60}, {-250, 400});
    auto* badge = go->AddComponent<Image>();
    badge->staticBackground = true;
    frame();
    badge->color = Color(0, 1, 0);
    drawn = renderer->backgroundPixelsDrawn();
    EXPECT_EQ(frame(), std::make_pair(strips + 2, uint64_t(7))) << "kept, its place drawn again";
    EXPECT_NEAR(renderer->backgroundPixelsDrawn() - drawn, 60.0 * 60, 1e-6);

    // A change all over (a scroll, a new tint): drawn directly until it settles, then made again.
    sky->color = Color(1, 0.5f, 0.5f);
    drawn = renderer->backgroundPixelsDrawn();
    EXPECT_EQ(frame(), std::make_pair(strips + 2, uint64_t(7))) << "restarted: nothing kept";
    EXPECT_EQ(renderer->backgroundPixelsDrawn(), drawn);
    EXPECT_EQ(frame(), std::make_pair(strips + 3, uint64_t(7))) << "settled: its first strip";
    EXPECT_GT(renderer->backgroundPixelsDrawn() - drawn, 0) << "a strip";
    EXPECT_LT(renderer->backgroundPixelsDrawn() - drawn, 720.0 * 1280);
}

// Marked pictures of a canvas join the static background too, where nothing drawn before them that
// is not static overlaps them (drawing them earlier then changes no pixel); one such picture stays
// on screen after the draw it overlaps.
TEST_F(FillTest, StaticPicturesJoinTheBackgroundUnlessAnEarlierMovingDrawOverlapsThem) {
    Sky();
    WorldBox({0, 0, 0}, Color(1, 0, 0));  // moving: 100 × 100 at the centre
    Canvas* c = Canvas::Create("Canvas");
    auto picture = [&](const char* name, Vector2 at, Color color) {
        GameObject* go = GameObject::CreateUI(name, c->transform());
        static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, {120, 120}, at);
        auto* img = go->AddComponent<Image>();
        img->color = color;
        img->staticBackground = true;
        return img;
    };
    picture("apart", {-250, 400}, Color(0, 1, 0));  // clear of the box
    Image* over = picture("over", {40, 0}, Color(0, 0, 1));  // across the box's right half
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
    ASSERT_GE(renderer->backgroundBlits(), 1u);
    // Where each colour was drawn: 1 into the background's texture, 2 onto the screen.
    auto where = [&](uint8_t r, uint8_t g, uint8_t b) {
        int in = 0;
        for (const auto& batch : backend->batches)
            for (int i : batch.indices) {
                const RenderVertex& v = batch.vertices[size_t(i)];
                if (v.r == r && v.g == g && v.b == b) in |= batch.target ? 1 : 2;
            }
        return in;
    };
    e.Frame(1 / 60.f);  // a frame that only blits: nothing goes into the texture
    EXPECT_EQ(where(0, 255, 0), 0) << "the picture clear of the box comes from the blit";
    EXPECT_EQ(where(255, 0, 0), 2) << "the box is drawn over the blit";
    EXPECT_EQ(where(0, 0, 255), 2) << "the picture over the box is drawn after it";

    static_cast<RectTransform*>(over->transform())->anchoredPosition = {250, 400};  // moved clear of the box
    e.Frame(1 / 60.f);
    EXPECT_EQ(where(0, 0, 255), 1) << "now one of the background: drawn into the texture where it is";
    e.Frame(1 / 60.f);
    EXPECT_EQ(where(0, 0, 255), 0) << "and blitted from there";
}

TEST_F(FillTest, AnOpaqueCardHidesWhatIsUnderItAndTheDimAndBackgroundAreDrawnAroundIt) {
    // A card with round corners: its opaque inside covers; the corners do not.
    WriteArt("card", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><rect width=\"400\" height=\"300\" "
                     "rx=\"40\" fill=\"#fff4df\"/></svg>");
    Sky();
    WorldBox({0, 0, 0}, Color(1, 0, 0));           // 100 × 100 at the centre, under the card
    WorldBox({-2.5f, 2.2f, 0}, Color(0, 1, 0));    // beside the card: still drawn
    Dim(0.6f);
    renderer->keepBeneath = false;  // as the first frames of a panel draw it, before its beneath is kept
    Canvas* c = Canvas::Create("Panels");
    GameObject* card = GameObject::CreateUI("card", c->transform());
    static_cast<RectTransform*>(card->transform())->SetAnchor({0.5f, 0.5f}, {400, 300});
    card->AddComponent<Image>()->sprite = Sprite("card");
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);  // the sky settles into its texture
    ASSERT_GE(renderer->backgroundBlits(), 1u);
    const double screen = 720.0 * 1280, cardArea = 400.0 * 300, box = 100.0 * 100;
    // Screens filled: the background and the dim around the card's opaque inside, the box beside
    // it, the card itself; the box under it is left out.
    double skipped = 2 * screen + 2 * box + cardArea - renderer->stats().pixelsFilled;
    double inside = (skipped - box) / 2;  // what each full-screen layer left out
    EXPECT_GT(inside, 0.65 * cardArea) << "the background and the dim skip the card but for its round corners";
    EXPECT_LE(inside, cardArea) << "and nothing outside it";
    bool red = false, green = false;
    for (const RenderVertex& v : Vertices()) red = red || (v.r == 255 && v.g == 0 && v.b == 0), green = green || (v.r == 0 && v.g == 255);
    EXPECT_FALSE(red) << "the box under the card is left out";
    EXPECT_TRUE(green) << "the box beside it is drawn";
}

// The same scene drawn directly and from the background texture looks the same, pixel for pixel.
TEST(FillOffscreen, BlittedBackgroundLooksLikeTheDirectDraw) {
    LogBuffer::echoToStderr = false;
    std::unique_ptr<Engine> engine = rendertest::OffscreenEngine();
    if (!engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *engine;
    Renderer& r = e.System<Renderer>();
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-fill-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "sky.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\"><defs><linearGradient id=\"g\" "
           "gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1280\"><stop offset=\"0\" stop-color=\"#2040a0\"/>"
           "<stop offset=\"1\" stop-color=\"#f0d080\"/></linearGradient></defs><rect width=\"720\" height=\"1280\" "
           "fill=\"url(#g)\"/><circle cx=\"300\" cy=\"500\" r=\"120\" fill=\"#ffffff\" opacity=\"0.6\"/></svg>";
    r.SetContentRoot(dir.string());
    auto* sky = GameObject::Create("sky")->AddComponent<SpriteRenderer>();
    sky->sprite = Sprite("sky");
    sky->size = {7.2f, 12.8f};
    sky->staticBackground = true;
    // A draw that is not static, and over it and beside it translucent static pictures of a canvas:
    // the one beside joins the texture, the one over stays after the draw it covers.
    std::ofstream(dir / "art" / "box.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                              "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#d02040\"/></svg>";
    auto* box = GameObject::Create("box")->AddComponent<SpriteRenderer>();
    box->sprite = Sprite("box");
    Canvas* canvas = Canvas::Create("Canvas");
    std::vector<Image*> panes;
    for (Vector2 at : {Vector2{30, 0}, Vector2{-200, 300}}) {
        GameObject* go = GameObject::CreateUI("pane", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, {160, 120}, at);
        auto* pane = go->AddComponent<Image>();
        pane->color = Color(0.2f, 0.9f, 0.4f, 0.5f);
        pane->staticBackground = true;
        panes.push_back(pane);
    }

    auto capture = [&](bool keep) {
        r.keepBackground = keep;
        r.CaptureNextFrame();
        e.Frame(1 / 60.f);
        return r.capturedFrame();
    };
    auto worst = [](const PixelImage& a, const PixelImage& b) {
        if (a.rgba.empty() || a.rgba.size() != b.rgba.size()) return 999;
        int most = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        return most;
    };
    // Kept frames from a start (the frame before the strips, the strips, the blits after),
    // each against the same scene drawn directly.
    auto stage = [&](const char* what, int frames) {
        std::vector<PixelImage> kept;
        for (int i = 0; i < frames; ++i) kept.push_back(capture(true));
        PixelImage direct = capture(false);
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_LE(worst(direct, kept[i]), 1) << what << ", frame " << i;
    };
    stage("made from the start", 24);
    EXPECT_GE(r.backgroundRedraws(), 2u) << "strip by strip";
    EXPECT_LE(r.backgroundRedraws(), 20u);
    EXPECT_GE(r.backgroundBlits(), 2u);
    for (int i = 0; i < 24; ++i) capture(true);
    panes[1]->color = Color(0.9f, 0.3f, 0.2f, 0.6f);  // a small change: its place drawn again
    stage("a pane changed", 2);
    for (int i = 0; i < 24; ++i) capture(true);
    sky->color = Color(0.8f, 0.9f, 1.f);  // a change all over: drawn directly, then made again
    uint64_t redraws = r.backgroundRedraws();
    stage("the sky changed", 6);
    EXPECT_GE(r.backgroundRedraws(), redraws + 2) << "restarted: a frame drawn directly, then its strips";
    EXPECT_LE(r.backgroundRedraws(), redraws + 5);
    std::filesystem::remove_all(dir);
}

// Drawn directly, a page that fills the screen leaves out the pixels opaque pictures over it
// paint anyway (a store's slots and buttons); a translucent one cuts nothing.
TEST_F(FillTest, APageDrawnDirectlyIsCutAroundTheOpaquePicturesOverIt) {
    Sky()->color = Color(1, 0, 1);  // its triangles told apart by their tint
    renderer->keepBackground = false;  // every frame drawn directly, as while a panel pops in
    Canvas* c = Canvas::Create("Canvas");
    auto picture = [&](Vector2 at, Color color) {
        GameObject* go = GameObject::CreateUI("slot", c->transform());
        static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, {120, 120}, at);
        auto* img = go->AddComponent<Image>();
        img->sprite = Sprite("box");
        img->color = color;
        return img;
    };
    for (float x : {-200.f, 0.f, 200.f}) picture({x, 300}, Color::white());
    picture({0, -300}, Color(1, 1, 1, 0.5f));  // translucent: the page shows through it
    const double screen = 720.0 * 1280, slot = 120.0 * 120;
    struct Case {
        bool cut;
        double filled;
    };
    for (Case k : {Case{true, screen + slot}, Case{false, screen + 4 * slot}}) {
        SCOPED_TRACE(k.cut);
        renderer->cutUnderCovers = k.cut;
        for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
        EXPECT_NEAR(renderer->stats().pixelsFilled, k.filled, 1);
        EXPECT_NEAR(AreaOf(255, 0, 255), k.cut ? screen - 3 * slot : screen, 1) << "the page";
    }
}

// What the cut leaves out looks the same: the page under three opaque pictures, a translucent
// one across the edge of one of them, drawn cut and whole.
TEST(FillOffscreen, APageCutAroundOpaquePicturesLooksTheSameAsWhole) {
    LogBuffer::echoToStderr = false;
    std::unique_ptr<Engine> engine = rendertest::OffscreenEngine();
    if (!engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *engine;
    Renderer& r = e.System<Renderer>();
    auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-cut-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "page.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\"><defs><linearGradient id=\"g\" "
           "gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"720\" y2=\"1280\"><stop offset=\"0\" stop-color=\"#5020a0\"/>"
           "<stop offset=\"1\" stop-color=\"#f08060\"/></linearGradient></defs><rect width=\"720\" height=\"1280\" fill=\"url(#g)\"/></svg>";
    std::ofstream(dir / "art" / "slot.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                               "<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"16\" fill=\"#fff0c0\" "
                                               "stroke=\"#302040\" stroke-width=\"6\"/></svg>";
    r.SetContentRoot(dir.string());
    r.keepBackground = false;
    Canvas* canvas = Canvas::Create("Canvas");
    auto picture = [&](const char* art, Vector2 at, Vector2 size, Color color) {
        GameObject* go = GameObject::CreateUI(art, canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, size, at);
        auto* img = go->AddComponent<Image>();
        img->sprite = Sprite(art);
        img->color = color;
    };
    picture("page", {0, 0}, {720, 1280}, Color::white());
    for (Vector2 at : {Vector2{-200.3f, 300.6f}, Vector2{0, 300}, Vector2{200, 0}}) picture("slot", at, {151, 151}, Color::white());
    picture("slot", {60, 330}, {120, 90}, Color(0.4f, 0.9f, 1, 0.5f));
    auto capture = [&](bool cut) {
        r.cutUnderCovers = cut;
        for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);  // every picture made
        r.CaptureNextFrame();
        e.Frame(1 / 60.f);
        return std::make_pair(r.capturedFrame(), r.stats().pixelsFilled);
    };
    auto [whole, wholeFill] = capture(false);
    auto [cut, cutFill] = capture(true);
    ASSERT_FALSE(whole.rgba.empty());
    ASSERT_EQ(whole.rgba.size(), cut.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i) differ += whole.rgba[i] != cut.rgba[i];
    EXPECT_EQ(differ, 0u) << "the same pixels";
    EXPECT_LT(cutFill, wholeFill - 0.5 * 3 * whole.width * 151.0 / 720 * whole.width * 151.0 / 720) << "less filled: the slots' insides";
    std::filesystem::remove_all(dir);
}
