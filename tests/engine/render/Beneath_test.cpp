// A panel's dim over a scene: what lies beneath it comes from a texture of its own once it holds
// still, and looks the same as drawing it and the dim again; a large picture partly under the
// panel's card is drawn only where it shows.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

const char* kCard = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><defs><linearGradient id=\"c\" "
                    "x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#fff4df\"/><stop offset=\"1\" "
                    "stop-color=\"#c07040\"/></linearGradient></defs><rect width=\"400\" height=\"300\" rx=\"40\" fill=\"url(#c)\"/></svg>";
const char* kSky = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\"><defs><linearGradient id=\"g\" "
                   "gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1280\"><stop offset=\"0\" stop-color=\"#2040a0\"/>"
                   "<stop offset=\"1\" stop-color=\"#f0d080\"/></linearGradient></defs><rect width=\"720\" height=\"1280\" "
                   "fill=\"url(#g)\"/></svg>";
const char* kGlow = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\"><defs><radialGradient id=\"r\">"
                    "<stop offset=\"0\" stop-color=\"#fff3a0\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#fff3a0\" "
                    "stop-opacity=\"0.1\"/></radialGradient></defs><rect width=\"300\" height=\"300\" fill=\"url(#r)\"/></svg>";

// A level under a panel: a static sky, two boxes, a top bar, the dim, a turned glow and a card
// over it, with an opaque picture on the card (hidden unless a test shows it).
struct PanelScene {
    SpriteRenderer* sky = nullptr;
    SpriteRenderer* box = nullptr;     // the one beside the card (the other is under it)
    Image* dim = nullptr;
    Image* card = nullptr;
    Image* glow = nullptr;
    Image* face = nullptr;
    GameObject* contents = nullptr;  // what lies on the card (hidden unless a test shows it):
    Image* badge = nullptr;          // wholly on the card's inside
    Image* edge = nullptr;           // over the card's top edge
    Image* chip = nullptr;           // on the inside, over the edge piece: drawn after it, so never kept

    void Write(const std::filesystem::path& art) {
        std::ofstream(art / "card.svg") << kCard;
        std::ofstream(art / "sky.svg") << kSky;
        std::ofstream(art / "glow.svg") << kGlow;
        std::ofstream(art / "box.svg") << rendertest::BoxSvg(100, 100, "#ffffff");
    }
    void Build() {
        sky = GameObject::Create("sky")->AddComponent<SpriteRenderer>();
        sky->sprite = Sprite("sky");
        sky->size = {7.2f, 12.8f};
        sky->sortingOrder = -100;
        sky->staticBackground = true;
        for (Vector3 at : {Vector3{-2.5f, 2.2f, 0}, Vector3{0, 0, 0}}) {
            GameObject* go = GameObject::Create("box");
            go->transform()->localPosition = at;
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite("box");
            sr->color = Color(1, 0.2f, 0.2f);
            if (!box) box = sr;
        }
        Canvas* c = Canvas::Create("Panels");
        GameObject* bar = GameObject::CreateUI("bar", c->transform());  // an opaque top bar over the sky
        static_cast<RectTransform*>(bar->transform())->SetAnchor({0.5f, 1}, {720, 140}, {0, -70});
        bar->AddComponent<Image>()->color = Color(0.2f, 0.1f, 0.3f);
        // A picture whose top edge lies on a row of pixel centres (at half scale, 154.5).
        GameObject* tag = GameObject::CreateUI("tag", c->transform());
        static_cast<RectTransform*>(tag->transform())->SetAnchor({0.5f, 0.5f}, {61, 61}, {-250, 300.5f});
        tag->AddComponent<Image>()->sprite = Sprite("glow");
        GameObject* backdrop = GameObject::CreateUI("dim", c->transform());
        static_cast<RectTransform*>(backdrop->transform())->Stretch();
        dim = backdrop->AddComponent<Image>();
        dim->color = Color(0.06f, 0.03f, 0.10f, 0.62f);
        GameObject* g = GameObject::CreateUI("glow", backdrop->transform());
        static_cast<RectTransform*>(g->transform())->SetAnchor({0.5f, 0.5f}, {420, 420}, {0, 200});
        g->transform()->localEulerAngles.z = 30;
        glow = g->AddComponent<Image>();
        glow->sprite = Sprite("glow");
        GameObject* k = GameObject::CreateUI("card", backdrop->transform());
        static_cast<RectTransform*>(k->transform())->SetAnchor({0.5f, 0.5f}, {400, 300});
        card = k->AddComponent<Image>();
        card->sprite = Sprite("card");
        GameObject* f = GameObject::CreateUI("face", k->transform());
        static_cast<RectTransform*>(f->transform())->SetAnchor({0.5f, 0.5f}, {200, 200}, {20, 0});
        face = f->AddComponent<Image>();
        face->sprite = Sprite("box");
        f->SetActive(false);
        contents = GameObject::CreateUI("contents", k->transform());
        static_cast<RectTransform*>(contents->transform())->Stretch();
        auto piece = [&](const char* name, Vector2 size, Vector2 at, const char* art, Color tint) {
            GameObject* go = GameObject::CreateUI(name, contents->transform());
            static_cast<RectTransform*>(go->transform())->SetAnchor({0.5f, 0.5f}, size, at);
            Image* img = go->AddComponent<Image>();
            img->sprite = Sprite(art);
            img->color = tint;
            return img;
        };
        badge = piece("badge", {100, 60}, {-90, -40}, "box", Color(0.2f, 0.5f, 1));
        edge = piece("edge", {90, 90}, {100, 130}, "glow", Color::white());
        chip = piece("chip", {80, 50}, {110, 80}, "box", Color(1, 0.8f, 0.1f));
        contents->SetActive(false);
    }
};

class BeneathTest : public rendertest::RenderTest {};

// The panel scene on offscreen OpenGL (no engine when there is none), its art in a folder of its own.
struct OffscreenPanel {
    std::unique_ptr<Engine> engine;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pulpwheel-beneath-" + std::to_string(::getpid()));
    PanelScene scene;

    OffscreenPanel() {
        LogBuffer::echoToStderr = false;
        engine = rendertest::OffscreenEngine();
        if (!engine) return;
        std::filesystem::create_directories(dir / "art");
        scene.Write(dir / "art");
        engine->System<Renderer>().SetContentRoot(dir.string());
        scene.Build();
    }
    ~OffscreenPanel() { std::filesystem::remove_all(dir); }
    // The next frame with `flag` (one of the renderer's switches) set to `on`.
    PixelImage Capture(bool& flag, bool on) {
        Renderer& r = engine->System<Renderer>();
        flag = on;
        r.CaptureNextFrame();
        engine->Frame(1 / 60.f);
        return r.capturedFrame();
    }
};

// The largest difference of a colour value between two frames, within x0..x1, y0..y1 (999: not comparable).
int Worst(const PixelImage& a, const PixelImage& b, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) {
    int most = a.rgba.size() == b.rgba.size() && !a.rgba.empty() ? 0 : 999;
    for (int y = std::max(0, y0); most < 999 && y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x)
            for (int c = 0; c < 4; ++c) {
                size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4 + size_t(c);
                most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
            }
    return most;
}

}  // namespace

TEST_F(BeneathTest, TheBeneathOfAStillDimIsOneLayerAndAChangeIsDrawnOnlyWhereItIs) {
    PanelScene scene;
    scene.Write(dir / "art");
    scene.Build();
    scene.glow->color.a = 0;  // fill of the dim and what is under it only
    const double screen = 720.0 * 1280, card = 400.0 * 300;
    renderer->keepBeneath = false;
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);  // the sky settles into its texture
    double direct = renderer->stats().fillScreens();
    renderer->keepBeneath = true;
    e.Frame(1 / 60.f);
    EXPECT_LT(renderer->stats().fillScreens(), direct - 0.5) << "not kept yet, but the dim over the bare background is one layer with it";
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);  // a steady frame, then its strips
    ASSERT_GE(renderer->beneathFrames(), 20u);
    double kept = renderer->stats().fillScreens();
    // Direct: the background and the dim around the card, the box beside it (the other is under
    // the card), the top bar, the card. Kept: one layer around the card, the card.
    double around = kept - card / screen;
    EXPECT_GT(around, 0.85) << "one layer around the card";
    EXPECT_LT(around, 1 - 0.6 * card / screen);
    EXPECT_GT(direct - kept, around + 100.0 * 100 / screen) << "the dim, the box, the bar and a second layer are not drawn";

    uint64_t frames = renderer->beneathFrames();
    double drawn = renderer->beneathPixelsDrawn();
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->beneathPixelsDrawn(), drawn) << "nothing changed, nothing drawn into it";
    scene.box->color = Color(0.2f, 1, 0.2f);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->beneathFrames(), frames + 2) << "a small change keeps the texture";
    double redrawn = renderer->beneathPixelsDrawn() - drawn;
    EXPECT_GE(redrawn, 100.0 * 100) << "the box's place is drawn again";
    EXPECT_LE(redrawn, 104.0 * 104) << "and nothing else";

    int unblendedCard = 0;
    for (const auto& b : backend->batches) unblendedCard += !b.blend && b.texture != 0 && b.target == 0;
    EXPECT_GE(unblendedCard, 1) << "the card's opaque inside goes without blending";

    scene.dim->transform()->gameObject()->SetActive(false);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->beneathFrames(), frames + 2) << "no dim, drawn as it is";
}

TEST_F(BeneathTest, ACardUnderAnOpaquePictureStillWritesItsInsideUnblended) {
    // The card's inside is cut around the picture and written unblended; the picture too is opaque.
    PanelScene scene;
    scene.Write(dir / "art");
    scene.Build();
    auto unblended = [&] {
        double area = 0;
        for (const auto& b : backend->batches) {
            if (b.blend || b.texture == 0 || b.target != 0) continue;
            for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
                const auto& p = b.vertices[size_t(b.indices[i])];
                const auto& q = b.vertices[size_t(b.indices[i + 1])];
                const auto& t = b.vertices[size_t(b.indices[i + 2])];
                area += std::abs((q.x - p.x) * (t.y - p.y) - (t.x - p.x) * (q.y - p.y)) / 2;
            }
        }
        return area;
    };
    renderer->keepCard = false;  // the card drawn as it is, not from the kept texture
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
    const double inside = unblended();
    ASSERT_GT(inside, 0.6 * 400 * 300) << "the card's inside alone";
    scene.face->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    EXPECT_NEAR(unblended(), inside, 4 * (200 + 200)) << "the inside around the picture and the picture";
}

TEST_F(BeneathTest, ManySmallChangesBeneathAreDrawnIntoTheTextureInAFewDrawCalls) {
    // Coins counting up, a turning icon, juice in a jar: small places changing on every frame
    // under a still panel. Each is drawn again, but all in one clear or background blit and one
    // batch a page, not a few draw calls each.
    PanelScene scene;
    scene.Write(dir / "art");
    scene.Build();
    std::vector<SpriteRenderer*> coins;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("coin");
        go->transform()->localPosition = {-3 + 1.2f * float(i), -5, 0};
        go->transform()->localScale = {0.4f, 0.4f, 1};
        coins.push_back(go->AddComponent<SpriteRenderer>());
        coins.back()->sprite = Sprite("box");
    }
    for (bool background : {false, true}) {
        renderer->keepBackground = background;
        for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
        const double drawn = renderer->beneathPixelsDrawn();
        for (SpriteRenderer* coin : coins) coin->color = Color(1, 0.8f, background ? 0.2f : 0.6f);
        e.Frame(1 / 60.f);
        EXPECT_GE(renderer->beneathPixelsDrawn() - drawn, 6 * 40.0 * 40) << "every coin's place drawn again";
        int intoTexture = 0;
        for (const auto& b : backend->batches) intoTexture += b.target != 0;
        EXPECT_LE(intoTexture, 3) << "the ground, then the coins' page, for six places (background kept " << background << ")";
    }
}

TEST_F(BeneathTest, WhatLiesWhollyOnAStillCardIsShownWithItsInsideInOneUnblendedBlit) {
    PanelScene scene;
    scene.Write(dir / "art");
    scene.Build();
    scene.contents->SetActive(true);
    scene.glow->color.a = 0;
    const double screen = 720.0 * 1280, badge = 100.0 * 60;
    renderer->keepCard = false;
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
    const double direct = renderer->stats().fillScreens();
    renderer->keepCard = true;
    for (int i = 0; i < 6; ++i) e.Frame(1 / 60.f);  // a steady frame, then its strips
    ASSERT_GE(renderer->cardFrames(), 4u);
    // The inside and the badge come from the texture in the inside's place; the piece over the
    // card's edge and the chip over it are drawn as they were.
    EXPECT_NEAR(direct - renderer->stats().fillScreens(), badge / screen, 300 / screen) << "the badge is not drawn again";
    int blits = 0;  // on screen, from a texture of the surface's size (the background's goes under the dim, blended)
    for (const auto& b : backend->batches)
        blits += b.target == 0 && !b.blend && b.texture != 0 && backend->TextureSize(b.texture) == engine::PixelSize{720, 1280};
    EXPECT_EQ(blits, 1) << "the card's part of the texture, unblended";

    const uint64_t frames = renderer->cardFrames();
    double drawn = renderer->cardPixelsDrawn();
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->cardPixelsDrawn(), drawn) << "nothing changed, nothing drawn into it";
    scene.badge->color = Color(0.9f, 0.2f, 0.6f);
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->cardFrames(), frames + 2);
    EXPECT_GE(renderer->cardPixelsDrawn() - drawn, badge) << "the badge's place is drawn again";
    EXPECT_LE(renderer->cardPixelsDrawn() - drawn, 102.0 * 62) << "and nothing else";

    // A card that moves is drawn directly until it holds still again.
    scene.card->transform()->localScale = {0.9f, 0.9f, 1};
    e.Frame(1 / 60.f);
    EXPECT_EQ(renderer->cardFrames(), frames + 2);
    for (int i = 0; i < 6; ++i) e.Frame(1 / 60.f);
    EXPECT_GT(renderer->cardFrames(), frames + 2);
}

// The same panel drawn directly and from the kept texture, pixel for pixel: while still, after a
// change beneath, and while the dim fades.
TEST(BeneathOffscreen, KeptBeneathLooksLikeTheDirectDrawAndAClippedPictureLikeAWholeOne) {
    OffscreenPanel panel;
    if (!panel.engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *panel.engine;
    Renderer& r = e.System<Renderer>();
    PanelScene& scene = panel.scene;
    auto capture = [&](bool keep) { return panel.Capture(r.keepBeneath, keep); };
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    // Every frame while the texture is made and after, with the box beside the card moving on
    // each: the places made at once, the places drawn again as the box moves, and the strips of
    // the bare background where it does not come from its own texture.
    for (bool background : {false, true}) {
        r.keepBackground = background;
        Vector3& at = scene.box->transform()->localPosition;
        const Vector3 home = at;
        std::vector<PixelImage> directs;
        for (int i = 0; i < 24; ++i) {
            at.x = home.x + 0.05f * float(i);
            directs.push_back(capture(false));
        }
        const uint64_t before = r.beneathFrames();
        for (int i = 0; i < 24; ++i) {
            at.x = home.x + 0.05f * float(i);
            EXPECT_LE(Worst(directs[size_t(i)], capture(true)), 1) << "frame " << i << " of the moving box, background kept " << background;
        }
        EXPECT_GE(r.beneathFrames(), before + 20) << "kept while the box moved";
        at = home;
    }
    PixelImage direct = capture(false);
    EXPECT_LE(Worst(direct, capture(true)), 1) << "not kept yet: the dim folded into the background";
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    EXPECT_LE(Worst(direct, capture(true)), 1) << "partly made";
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
    uint64_t before = r.beneathFrames();
    PixelImage kept = capture(true);
    ASSERT_GT(r.beneathFrames(), before);
    EXPECT_LE(Worst(direct, kept), 1) << "still";

    scene.box->color = Color(0.2f, 1, 0.2f);
    kept = capture(true);
    EXPECT_LE(Worst(capture(false), kept), 1) << "after a change beneath";
    r.keepBeneath = true;
    for (int i = 0; i < 30; ++i) e.Frame(1 / 60.f);
    scene.dim->color.a = 0.3f;
    kept = capture(true);
    EXPECT_LE(Worst(capture(false), kept), 1) << "the dim fading";

    // The card's inside is written unblended, its rim blended: no seam between them. (A card a
    // shade short of opaque is drawn whole, blended.)
    PixelImage split = capture(false);
    scene.card->color.a = 0.995f;
    EXPECT_LE(Worst(split, capture(false), 180 - 100, 320 - 75, 180 + 100, 320 + 75), 2) << "the card";
    scene.card->color.a = 1;
    // The same with an opaque picture on the card: its inside is cut around the picture.
    scene.face->gameObject()->SetActive(true);
    split = capture(false);
    scene.card->color.a = 0.995f;
    EXPECT_LE(Worst(split, capture(false), 180 - 100, 320 - 75, 180 + 100, 320 + 75), 2) << "the card around a picture";
    scene.card->color.a = 1;
    scene.face->gameObject()->SetActive(false);

    // The glow is drawn around the card only; outside the card it looks as when drawn whole.
    PixelImage clipped = capture(false);
    scene.card->color.a = 0;
    PixelImage whole = capture(false);
    // The card: 400 × 300 reference units at the centre of a 360 × 640 surface (half scale).
    EXPECT_LE(Worst(clipped, whole, 0, 0, 360, 320 - 75 - 2), 1) << "above the card";
    EXPECT_LE(Worst(clipped, whole, 0, 0, 180 - 100 - 2, 640), 1) << "left of it";
    EXPECT_LE(Worst(clipped, whole, 180 + 100 + 2, 0, 360, 640), 1) << "right of it";
}

// The card's inside and what lies on it, drawn directly and from the kept texture, pixel for pixel
// on every frame: while its strips are made with the badge moving on the card and a piece
// turning over its edge, after, and with an opaque picture on the card.
TEST(BeneathOffscreen, AKeptCardLooksLikeTheCardDrawn) {
    OffscreenPanel panel;
    if (!panel.engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *panel.engine;
    Renderer& r = e.System<Renderer>();
    PanelScene& scene = panel.scene;
    scene.contents->SetActive(true);
    auto capture = [&](bool keep) { return panel.Capture(r.keepCard, keep); };
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    for (bool face : {false, true}) {
        scene.face->gameObject()->SetActive(face);
        Vector2& at = static_cast<RectTransform*>(scene.badge->transform())->anchoredPosition;
        const Vector2 home = at;
        auto pose = [&](int i) {
            at.x = home.x + (i % 8 < 4 ? 2.f * float(i % 8) : 0.f);  // still for a few frames, then moving
            scene.edge->transform()->localEulerAngles.z = 3.f * float(i);
        };
        std::vector<PixelImage> directs;
        for (int i = 0; i < 16; ++i) {
            pose(i);
            directs.push_back(capture(false));
        }
        const uint64_t before = r.cardFrames();
        for (int i = 0; i < 16; ++i) {
            pose(i);
            EXPECT_LE(Worst(directs[size_t(i)], capture(true)), 1) << "frame " << i << ", face shown " << face;
        }
        EXPECT_GE(r.cardFrames(), before + 8) << "kept while the badge moved";
        at = home;
    }
}

TEST_F(BeneathTest, APanelsPiecesOnTwoPagesAreBatchedByPageWhereTheyDoNotOverlap) {
    // Two marks, each an icon (one page) under its tag (another page), drawn icon, tag, icon, tag.
    WriteArt("icons/coin", rendertest::BoxSvg(80, 80, "#ffc000"));
    WriteArt("tags/amount", rendertest::BoxSvg(520, 40, "#303030"));  // over 512 pixels: a texture of its own
    Canvas* c = Canvas::Create("Panels");
    GameObject* backdrop = GameObject::CreateUI("dim", c->transform());
    static_cast<RectTransform*>(backdrop->transform())->Stretch();
    backdrop->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    std::vector<Image*> drawn;
    for (float y : {-300.f, 300.f}) {
        GameObject* icon = GameObject::CreateUI("icon", backdrop->transform());
        static_cast<RectTransform*>(icon->transform())->SetAnchor({0.5f, 0.5f}, {80, 80}, {0, y});
        drawn.push_back(icon->AddComponent<Image>());
        drawn.back()->sprite = Sprite("icons/coin");
        GameObject* tag = GameObject::CreateUI("tag", backdrop->transform());
        static_cast<RectTransform*>(tag->transform())->SetAnchor({0.5f, 0.5f}, {520, 40}, {0, y - 30});  // over the icon's foot
        drawn.push_back(tag->AddComponent<Image>());
        drawn.back()->sprite = Sprite("tags/amount");
    }
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
    // The batches on screen after the dim's: the icons' page, then the tags' (each tag still after its icon).
    std::vector<engine::TextureId> pages;
    for (const auto& b : backend->batches)
        if (b.target == 0 && b.texture != 0 && (pages.empty() || pages.back() != b.texture)) pages.push_back(b.texture);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages.size(), 2u) << "one batch a page, not one a piece";
    double tags = 0;
    for (const auto& b : backend->batches)
        for (size_t i = 0; b.target == 0 && b.texture == pages[1] && i + 2 < b.indices.size(); i += 3) {
            const auto& p = b.vertices[size_t(b.indices[i])];
            const auto& q = b.vertices[size_t(b.indices[i + 1])];
            const auto& t = b.vertices[size_t(b.indices[i + 2])];
            tags += std::abs((q.x - p.x) * (t.y - p.y) - (t.x - p.x) * (q.y - p.y)) / 2;
        }
    EXPECT_NEAR(tags, 2 * 520.0 * 40, 1) << "both tags drawn whole";

    // A tag that overlaps the next icon keeps its place before it.
    static_cast<RectTransform*>(drawn[1]->transform())->sizeDelta.y = 700;
    e.Frame(1 / 60.f);
    pages.clear();
    for (const auto& b : backend->batches)
        if (b.target == 0 && b.texture != 0 && (pages.empty() || pages.back() != b.texture)) pages.push_back(b.texture);
    EXPECT_EQ(pages.size(), 3u) << "icon, the wide tag, then the second icon with its tag";
}

// A card popping in (its scale changing every frame, overshooting and settling), drawn directly
// and from its texture kept at its resting size, on every frame: the kept card is the same card
// scaled by the GPU, so it differs only where smooth sampling twice rounds an edge; once still it
// is the card as drawn. The same while everything beneath moves (the sky drifting), so that what
// lies beneath and the dim are drawn directly on the same frames.
TEST(BeneathOffscreen, APoppingCardShownFromItsRestingSizeLooksLikeTheCardDrawn) {
    OffscreenPanel panel;
    if (!panel.engine) GTEST_SKIP() << "no offscreen OpenGL";
    Engine& e = *panel.engine;
    Renderer& r = e.System<Renderer>();
    PanelScene& scene = panel.scene;
    scene.contents->SetActive(true);
    scene.glow->color.a = 0;
    scene.badge->transform()->localEulerAngles.z = 20;  // smooth edges, which sampling the texture must keep smooth
    r.keepBackground = false;
    const float scales[] = {0.62f, 0.7f, 0.78f, 0.85f, 0.91f, 0.96f, 0.995f, 1.03f, 1.05f, 1.06f, 1.05f, 1.03f, 1.01f, 1, 1, 1, 1, 1, 1, 1};
    for (bool drifting : {false, true}) {
        Vector3& sky = scene.sky->transform()->localPosition;
        auto open = [&](bool keep) {
            std::vector<PixelImage> frames;
            for (size_t i = 0; i < std::size(scales); ++i) {
                scene.card->transform()->localScale = {scales[i], scales[i], 1};
                sky.x = drifting ? 0.02f * float(i) : 0;
                frames.push_back(panel.Capture(r.keepScaledCard, keep));
            }
            return frames;
        };
        for (int i = 0; i < 3; ++i) e.Frame(1 / 60.f);
        open(false);  // every size's art made, so both openings draw from the same rasters
        for (int i = 0; i < 10; ++i) e.Frame(1 / 60.f);
        const std::vector<PixelImage> directs = open(false);
        for (int i = 0; i < 10; ++i) e.Frame(1 / 60.f);
        const uint64_t before = r.scaledCardFrames();
        const double cardDrawn = r.cardPixelsDrawn();
        const std::vector<PixelImage> kept = open(true);
        EXPECT_GE(r.scaledCardFrames(), before + 8) << "kept on most frames of the opening";
        EXPECT_GT(r.cardPixelsDrawn(), cardDrawn) << "once still, kept as drawn";
        for (size_t i = 0; i < kept.size(); ++i) {
            const PixelImage &a = directs[i], &b = kept[i];
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            if (scales[i] <= 1) {
                EXPECT_LE(Worst(a, b), 2) << "frame " << i << ", scale " << scales[i] << ", drifting " << drifting;
                continue;
            }
            // Magnified, a hard edge is spread over the pixel beside it: every pixel still lies
            // within the colours the direct frame has around it, but for rounding (sampled
            // twice, a turned edge comes out a few values past them).
            int outside = 0;  // how far the furthest value lies outside them
            for (int y = 1; y + 1 < a.height; ++y)
                for (int x = 1; x + 1 < a.width; ++x)
                    for (int c = 0; c < 3; ++c) {
                        int lo = 255, hi = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int v = a.rgba[(size_t(y + dy) * size_t(a.width) + size_t(x + dx)) * 4 + size_t(c)];
                                lo = std::min(lo, v), hi = std::max(hi, v);
                            }
                        const int v = b.rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4 + size_t(c)];
                        outside = std::max(outside, std::max(lo - v, v - hi));
                    }
            EXPECT_LE(outside, 10) << "frame " << i << ", scale " << scales[i] << ", drifting " << drifting;
        }
    }
}
