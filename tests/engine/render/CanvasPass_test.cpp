// The canvas pass and the drawing calls drawables make: hierarchy order, clips, fills, overlays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Probe components hang in small object trees, a frame is run, and the outcome is read back either
// as the order in which the probes' hooks fired or as the coloured geometry and clips the null
// backend kept. Drawing tests give each probe a lambda that issues the draw calls, in a colour
// that the checks then search for. The hook order goes through this pointer, since probes are made
// by AddComponent and have no other link to the running test. The fixture points it at its own
// list and resets it to null, and while it is null probes still draw but log nothing.
std::vector<std::string>* gCalls = nullptr;

// Logs its Draw/DrawAfterChildren calls and, if given, draws whatever `draw` says. The walk that
// only gathers a new scene's art is not a drawing pass and is not logged.
class Probe : public Behaviour, public Drawable {
public:
    std::function<void(DrawContext&, Probe&)> draw;
    void Draw(DrawContext& ctx) override {
        if (gCalls && !ctx.prewarming()) gCalls->push_back(gameObject()->name);
        // Runs on the gathering walk too, so a lambda may be called more often than frames are
        // drawn and should not count its calls.
        if (draw) draw(ctx, *this);
    }
    void DrawAfterChildren(DrawContext& ctx) override {
        // The slash marks the closing call, so nesting can be read from a flat list: b, b1, /b1,
        // /b means b1 was drawn inside b.
        if (gCalls) gCalls->push_back("/" + gameObject()->name);
        if (after) after(ctx);
    }
    std::function<void(DrawContext&)> after;
};

Probe* UI(const std::string& name, Transform* parent) {
    return GameObject::CreateUI(name, parent)->AddComponent<Probe>();
}

class CanvasPassTest : public RenderTest {
protected:
    CanvasPassTest() { gCalls = &calls; }
    // Runs before the list and the base fixture are destroyed, so a probe torn down later cannot
    // reach a dead list through the pointer.
    ~CanvasPassTest() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

}  // namespace

// Top is created before Low but has the higher order, so creation order alone would fail here. The
// plain world object has no closing entry, because only the canvas walk calls DrawAfterChildren.
TEST_F(CanvasPassTest, CanvasesDrawAfterTheWorldInOrderAndTreesParentFirst) {
    Canvas* top = Canvas::Create("Top", 5);
    Canvas* low = Canvas::Create("Low", -1);
    UI("a", low->transform());
    Probe* b = UI("b", low->transform());
    UI("b1", b->transform());
    UI("b2", b->transform());
    UI("t", top->transform());
    // Neither this inactive object nor the disabled component below may leave an entry in the log.
    UI("hidden", top->transform())->gameObject()->SetActive(false);
    UI("off", top->transform())->SetEnabled(false);
    GameObject::Create("world")->AddComponent<Probe>();

    e.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "a", "/a", "b", "b1", "/b1", "b2", "/b2", "/b", "t", "/t"}));
}

TEST_F(CanvasPassTest, NestedCanvasDrawsInItsOwnTurn) {
    Canvas* outer = Canvas::Create("Outer", 0);
    UI("o", outer->transform());
    GameObject* innerObj = GameObject::CreateUI("Inner", outer->transform());
    // Inner sits between o and o2 in the tree, but its order 3 puts it after the whole of Outer,
    // so i comes after o2 and not before it.
    innerObj->AddComponent<Canvas>()->sortingOrder = 3;
    UI("i", innerObj->transform());
    UI("o2", outer->transform());
    e.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"o", "/o", "o2", "/o2", "i", "/i"}));
}

TEST_F(CanvasPassTest, ClipsNestAndCullWhatLiesOutside) {
    Canvas* c = Canvas::Create("Canvas");
    Probe* view = UI("view", c->transform());
    // A 200 × 100 window at the bottom left of the screen.
    view->draw = [](DrawContext& ctx, Probe&) { ctx.PushClip(Affine2{}, {0, 0, 200, 100}); };
    // The pop waits for the closing call so that the clip is still in force while the children
    // draw.
    view->after = [](DrawContext& ctx) { ctx.PopClip(); };
    Probe* inner = UI("inner", view->transform());
    inner->draw = [](DrawContext& ctx, Probe&) {
        ctx.PushClip(Affine2{}, {100, 50, 300, 300});  // intersects to 100..200 × 50..100
        SpriteDraw inside;
        inside.rect = {120, 60, 10, 10};
        inside.color = Color(0, 1, 0);
        ctx.DrawSprite(inside);
        SpriteDraw outside = inside;
        // Lies beyond both clips, so blue showing up at all means that culling failed.
        outside.rect = {500, 500, 10, 10};
        outside.color = Color(0, 0, 1);
        ctx.DrawSprite(outside);
        ctx.PopClip();
    };
    Probe* after = UI("after", c->transform());
    after->draw = [](DrawContext& ctx, Probe&) {
        SpriteDraw d;
        // Far outside the 200 × 100 clip of the earlier sibling, so this sprite would vanish if
        // that clip were still active.
        d.rect = {600, 1200, 10, 10};
        d.color = Color(1, 1, 0);
        ctx.DrawSprite(d);
    };
    e.Frame(1 / 60.f);

    EXPECT_GT(AreaOf(0, 255, 0), 0);
    EXPECT_EQ(AreaOf(0, 0, 255), 0) << "a sprite outside the clip is not drawn";
    EXPECT_GT(AreaOf(255, 255, 0), 0) << "the clip is gone once the view popped it";
    // The clip check in the loop runs only on green batches; without this flag the test would pass
    // when there were none.
    bool sawInner = false;
    for (const auto& b : backend->batches) {
        bool green = !b.vertices.empty() && b.vertices[0].g == 255 && b.vertices[0].r == 0;
        if (green) {
            sawInner = true;
            // Pixels are y down: canvas y 50..100 is 1180..1230.
            EXPECT_EQ(b.clip, (PixelRect{100, 1180, 100, 50}));
        }
        if (!b.vertices.empty() && b.vertices[0].r == 255 && b.vertices[0].g == 255) {
            // With no clip pushed, a batch carries the whole surface as its clip.
            EXPECT_EQ(b.clip, (PixelRect{0, 0, 720, 1280}));
        }
    }
    EXPECT_TRUE(sawInner);
}

TEST_F(CanvasPassTest, UnbalancedClipsAreDroppedAtTheEndOfTheirCanvas) {
    Canvas* c = Canvas::Create("Leaky", 0);
    UI("leak", c->transform())->draw = [](DrawContext& ctx, Probe&) { ctx.PushClip(Affine2{}, {0, 0, 10, 10}); };
    Canvas* next = Canvas::Create("Next", 1);
    UI("n", next->transform())->draw = [](DrawContext& ctx, Probe&) {
        SpriteDraw d;
        // Outside the leaked 10 × 10 clip, so green appears only if that clip ended with its
        // canvas.
        d.rect = {300, 300, 20, 20};
        d.color = Color(0, 1, 0);
        ctx.DrawSprite(d);
        ctx.PopClip();  // nothing of its own to pop
    };
    e.Frame(1 / 60.f);
    EXPECT_GT(AreaOf(0, 255, 0), 0);
    EXPECT_TRUE(LogBuffer::Contains("left 1 clip(s) pushed"));
}

TEST_F(CanvasPassTest, OverlaysDrawAfterEveryCanvasUntilRemoved) {
    Canvas::Create("Canvas", 100);
    UI("ui", GameObject::Find("Canvas")->transform());
    // The last argument orders overlays among themselves; even order 0 comes after a canvas of
    // order 100. The returned id is what removal needs.
    int id = renderer->AddOverlay([this](DrawContext&) { calls.push_back("overlay"); }, 0);
    renderer->AddOverlay([this](DrawContext&) { calls.push_back("overlay-late"); }, 1);
    e.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "/ui", "overlay", "overlay-late"}));
    // The log grows across frames, so it is emptied before the second one is compared.
    calls.clear();
    renderer->RemoveOverlay(id);
    e.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "/ui", "overlay-late"}));
}

// ---------------------------------------------------------------- fills

namespace {

struct FillCase {
    FillMethod method;
    float amount;
    // The side the fill starts from, read per method: 0 is left and 1 right for Horizontal, 0
    // bottom and 1 top for Vertical, and for Radial360 0 is bottom, 1 right and 2 top.
    int origin;
    bool clockwise;
    // Checked together with the bounds, since a fill of the right size on the wrong side would
    // pass on area alone.
    double area;           // fraction of the rectangle covered
    float minX, maxX;      // bounds of the drawn part, fractions of the rectangle (x right)
    float minY, maxY;      // (y up)
};

}  // namespace

TEST_F(CanvasPassTest, FillsCoverTheRightPartOfThePicture) {
    const FillCase cases[] = {
        {FillMethod::None, 0.3f, 0, true, 1, 0, 1, 0, 1},
        {FillMethod::Horizontal, 0.3f, 0, true, 0.3, 0, 0.3f, 0, 1},
        {FillMethod::Horizontal, 0.3f, 1, true, 0.3, 0.7f, 1, 0, 1},
        {FillMethod::Vertical, 0.25f, 0, true, 0.25, 0, 1, 0, 0.25f},
        {FillMethod::Vertical, 0.25f, 1, true, 0.25, 0, 1, 0.75f, 1},
        // Clockwise from the bottom: down → left → up → right.
        {FillMethod::Radial360, 0.25f, 0, true, 0.25, 0, 0.5f, 0, 0.5f},
        {FillMethod::Radial360, 0.25f, 0, false, 0.25, 0.5f, 1, 0, 0.5f},
        {FillMethod::Radial360, 0.125f, 0, true, 0.125, 0, 0.5f, 0, 0.5f},
        {FillMethod::Radial360, 0.5f, 2, true, 0.5, 0.5f, 1, 0, 1},
        {FillMethod::Radial360, 0.5f, 1, false, 0.5, 0, 1, 0.5f, 1},
        {FillMethod::Radial360, 0.75f, 3, true, 0.75, 0, 1, 0, 1},
        {FillMethod::Radial360, 1, 0, true, 1, 0, 1, 0, 1},
        {FillMethod::Radial360, 0, 0, true, 0, 0, 0, 0, 0},
        {FillMethod::Horizontal, -1, 0, true, 0, 0, 0, 0, 0},
    };
    WriteArt("ring", rendertest::BoxSvg(100, 100, "#ffffff"));
    Canvas* c = Canvas::Create("Canvas");
    Probe* p = UI("filled", c->transform());
    const Rect rect{100, 200, 400, 200};  // not square: the radial sweep stretches with it
    const Sprite ring("ring");
    // The lambda reads the case through this pointer, so it must be set before a frame runs. One
    // probe then serves every case.
    const FillCase* current = nullptr;
    p->draw = [&](DrawContext& ctx, Probe&) {
        SpriteDraw d;
        d.sprite = &ring;
        d.rect = rect;
        d.color = Color(0, 1, 0);
        d.fill = current->method;
        d.fillAmount = current->amount;
        d.fillOrigin = current->origin;
        d.fillClockwise = current->clockwise;
        ctx.DrawSprite(d);
    };
    for (const FillCase& fc : cases) {
        current = &fc;
        e.Frame(1 / 60.f);
        std::string what = "method " + std::to_string(int(fc.method)) + " amount " + std::to_string(fc.amount) + " origin " +
                           std::to_string(fc.origin) + (fc.clockwise ? " cw" : " ccw");
        // The rectangle is 80000 square units, so 0.3 gives 24000. A radial 0.125 gives 10000: the
        // stretched sweep ends at the bottom left corner, leaving the triangle of centre, bottom
        // middle and that corner, half of one quarter.
        EXPECT_NEAR(AreaOf(0, 255, 0), fc.area * rect.width * rect.height, 0.5) << what;
        // An empty fill has no green vertices, and the bounds below would keep their starting
        // extremes.
        if (fc.area == 0) continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        // A vertex at pixel (300, 980) becomes (300 - 100) / 400 = 0.5 across and (1280 - 980 -
        // 200) / 200 = 0.5 up, the centre.
        for (const RenderVertex& v : Vertices()) {
            if (v.g != 255 || v.r != 0) continue;
            // Back to the rectangle's fractions, y up (the null surface is 1280 high).
            float fx = (v.x - rect.x) / rect.width, fy = (1280 - v.y - rect.y) / rect.height;
            x0 = std::min(x0, fx), x1 = std::max(x1, fx), y0 = std::min(y0, fy), y1 = std::max(y1, fy);
        }
        EXPECT_NEAR(x0, fc.minX, 1e-3) << what;
        EXPECT_NEAR(x1, fc.maxX, 1e-3) << what;
        EXPECT_NEAR(y0, fc.minY, 1e-3) << what;
        EXPECT_NEAR(y1, fc.maxY, 1e-3) << what;
    }
}

TEST_F(CanvasPassTest, PlainRectanglesRoundTheirCornersAndRideTheArtBatch) {
    WriteArt("icon", rendertest::BoxSvg(50, 50));
    Canvas* c = Canvas::Create("Canvas");
    const Sprite icon("icon");
    UI("panel", c->transform())->draw = [&](DrawContext& ctx, Probe&) {
        SpriteDraw art;
        art.sprite = &icon;
        art.rect = {0, 0, 50, 50};
        ctx.DrawSprite(art);
        SpriteDraw pill;
        pill.rect = {100, 100, 300, 100};
        pill.color = Color(0, 1, 0);
        // Half the height, so each end is a full half circle.
        pill.cornerRadius = 50;
        ctx.DrawSprite(pill);
        // Art is drawn on both sides of the pill, so a pill on a page of its own would break the
        // run and raise the draw call count above one.
        SpriteDraw art2 = art;
        art2.rect = {400, 400, 50, 50};
        ctx.DrawSprite(art2);
    };
    e.Frame(1 / 60.f);
    // Coverage is half at the true edge: the area matches a stadium of 300 × 100.
    double stadium = 200 * 100 + 3.14159265 * 50 * 50;
    double solid = AreaOf(0, 255, 0);
    // 20000 for the straight part plus about 7854 for the two ends is 27854, and one percent
    // allows for the soft edge.
    EXPECT_NEAR(solid, stadium, stadium * 0.01);
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "art and the plain pill share one page";
}

TEST_F(CanvasPassTest, RoundedBarFillsByGrowingWithItsEndsRound) {
    Canvas* c = Canvas::Create("Canvas");
    float amount = 0.5f;
    UI("bar", c->transform())->draw = [&](DrawContext& ctx, Probe&) {
        SpriteDraw bar;
        bar.rect = {100, 100, 400, 40};
        bar.color = Color(0, 1, 0);
        bar.cornerRadius = 20;
        bar.fill = FillMethod::Horizontal;
        bar.fillAmount = amount;
        ctx.DrawSprite(bar);
    };
    e.Frame(1 / 60.f);
    double pi = 3.14159265;
    // The straight part is 6400 and the ends add about 1257, in all 7657. A full bar cut off
    // square at half its length would give about 7828, well outside the tolerance of 30.
    EXPECT_NEAR(AreaOf(0, 255, 0), 160 * 40 + pi * 20 * 20, 30);  // 200 long, ends rounded
    float x1 = -1e9f;
    for (const RenderVertex& v : Vertices())
        if (v.g == 255 && v.r == 0) x1 = std::max(x1, v.x);
    // The left edge at 100 plus half of 400; one unit of slack covers the soft edge.
    EXPECT_NEAR(x1, 300, 1);
    // The lambda holds this by reference, so the next frame sees the change. At zero even the
    // round ends must be gone.
    amount = 0;
    e.Frame(1 / 60.f);
    EXPECT_EQ(AreaOf(0, 255, 0), 0);
}

TEST_F(CanvasPassTest, PreserveAspectFitsTheArtInsideTheRectangle) {
    WriteArt("wide", rendertest::BoxSvg(200, 100));
    Canvas* c = Canvas::Create("Canvas");
    const Sprite wide("wide");
    UI("img", c->transform())->draw = [&](DrawContext& ctx, Probe&) {
        SpriteDraw d;
        d.sprite = &wide;
        d.rect = {100, 100, 300, 300};
        d.color = Color(0, 1, 0);
        d.preserveAspect = true;
        ctx.DrawSprite(d);
    };
    e.Frame(1 / 60.f);
    // The 2:1 art is limited by the width, so it is scaled by 1.5 to 300 × 150.
    EXPECT_NEAR(AreaOf(0, 255, 0), 300 * 150, 0.5);
    float y0 = 1e9f, y1 = -1e9f;
    for (const RenderVertex& v : Vertices())
        if (v.g == 255 && v.r == 0) y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    // The 150 units left over are split evenly, so the art spans 175 to 325 up from the bottom,
    // pixels 955 to 1105, with its middle at 1030.
    EXPECT_NEAR((y0 + y1) / 2, 1280 - 250, 0.01f) << "centred in the rectangle";
}
