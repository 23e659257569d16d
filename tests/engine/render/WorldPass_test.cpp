// The world pass: what is drawn, in which order, and where it lands on screen.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Each sprite gets its own red level, so the vertex colours tell the drawing order.
SpriteRenderer* Box(const std::string& name, int red, Vector3 pos = {}, int order = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite("box");
    sr->color = Color(red / 255.f, 0, 0);
    sr->sortingOrder = order;
    return sr;
}

class WorldPassTest : public RenderTest {
protected:
    WorldPassTest() { WriteArt("box", rendertest::BoxSvg(100, 100, "#ffffff")); }

    std::vector<int> DrawnReds() {
        std::vector<int> reds;
        for (const RenderVertex& v : Vertices()) {
            if (v.g != 0 || v.b != 0) continue;  // the background quad
            if (reds.empty() || reds.back() != v.r) reds.push_back(v.r);
        }
        return reds;
    }
};

}  // namespace

TEST_F(WorldPassTest, OrderIsSortingOrderThenFarthestZThenCreation) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> orderAndZ;  // in creation order, red = 10, 20, 30…
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"sortingOrder wins over creation", {{2, 0}, {0, 0}, {1, 0}}, {20, 30, 10}},
        {"larger z is farther, drawn first", {{0, -1}, {0, 5}, {0, 2}}, {20, 30, 10}},
        {"sortingOrder wins over z", {{1, 9}, {0, -9}}, {20, 10}},
        {"ties keep creation order", {{0, 0}, {0, 0}, {0, 0}}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        int red = 10;
        for (auto [order, z] : c.orderAndZ) {
            made.push_back(Box("b", red, {0, 0, z}, order)->gameObject());
            red += 10;
        }
        e.Frame(1 / 60.f);
        EXPECT_EQ(DrawnReds(), c.expected) << c.what;
        for (GameObject* go : made) Destroy(go);
        e.Frame(1 / 60.f);
    }
}

TEST_F(WorldPassTest, OnlyActiveEnabledDrawablesOutsideCanvasesAreDrawn) {
    Box("shown", 10);
    Box("inactive", 20)->gameObject()->SetActive(false);
    GameObject* parent = GameObject::Create("hidden parent");
    Box("child of inactive", 30, {}, 0, parent->transform());
    parent->SetActive(false);
    Box("disabled", 40)->SetEnabled(false);
    // Under a canvas it belongs to the canvas pass: drawn once, after the world, whatever its order.
    Canvas* canvas = Canvas::Create("Canvas");
    Box("under a canvas", 50, {}, -100, canvas->transform());
    Box("transparent", 60)->color.a = 0;

    e.Frame(1 / 60.f);
    EXPECT_EQ(DrawnReds(), (std::vector<int>{10, 50}));
    EXPECT_EQ(renderer->stats().sprites, 2);

    parent->SetActive(true);
    e.Frame(1 / 60.f);
    EXPECT_EQ(DrawnReds(), (std::vector<int>{10, 30, 50}));
}

TEST_F(WorldPassTest, SpritesOfOneAtlasPageBatchIntoOneDrawCall) {
    WriteArt("other", rendertest::BoxSvg(60, 40, "#00ff00"));
    for (int i = 0; i < 30; ++i) Box("b", 10 + i, {float(i % 6) - 3, float(i / 6) - 3, 0});
    for (int i = 0; i < 10; ++i) GameObject::Create("o")->AddComponent<SpriteRenderer>()->sprite = Sprite("other");
    e.Frame(1 / 60.f);
    RenderStats s = renderer->stats();
    EXPECT_EQ(s.sprites, 40);
    // The boxes and the others all sample the same page.
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(renderer->art().rasterisations(), 2);
}

// Where a sprite lands must agree with the conversions the mouse goes through, on every shape of
// window and wherever the camera's view is anchored.
TEST(WorldPassPlacement, SpriteCentreMatchesCameraAndScreenConversions) {
    for (PixelSize size : {PixelSize{720, 1280}, PixelSize{1000, 1000}, PixelSize{540, 1200}, PixelSize{1280, 720}})
    for (Vector2 anchor : {Vector2{0.5f, 0.5f}, Vector2{0.5f, 0}}) {
        Engine e(rendertest::NullServices(size));
        LogBuffer::echoToStderr = false;
        auto* backend = static_cast<NullRender*>(e.services().render.get());
        backend->recordGeometry = true;
        Renderer& r = e.System<Renderer>();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->localPosition = {0.5f, -1, -10};
        camObj->AddComponent<Camera>()->viewAnchor = anchor;
        GameObject* go = GameObject::Create("marker");
        go->transform()->localPosition = {2, 3, 0};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite("none-needed");  // missing art still draws its (magenta) box
        sr->size = {1, 1};
        e.Frame(1 / 60.f);

        ASSERT_FALSE(backend->batches.empty());
        const auto& b = backend->batches.back();
        ASSERT_GE(b.vertices.size(), 4u);
        float cx = 0, cy = 0;
        for (size_t i = b.vertices.size() - 4; i < b.vertices.size(); ++i) cx += b.vertices[i].x / 4, cy += b.vertices[i].y / 4;
        Vector3 screen = Camera::main()->WorldToScreenPoint({2, 3, 0});
        Vector2 pixel = r.screenFit().ScreenToPixel(screen.xy());
        EXPECT_NEAR(cx, pixel.x, 0.01f) << size.width << "x" << size.height;
        EXPECT_NEAR(cy, pixel.y, 0.01f) << size.width << "x" << size.height;
        // One world unit is 100 reference units, whatever the window.
        float side = std::abs(b.vertices[b.vertices.size() - 3].x - b.vertices[b.vertices.size() - 4].x);
        EXPECT_NEAR(side, 100 * r.screenFit().scale, 0.01f);
    }
}

TEST_F(WorldPassTest, SpriteFollowsRotationAndScale) {
    SpriteRenderer* sr = Box("b", 10, {1, 1, 0});
    sr->gameObject()->transform()->localEulerAngles.z = 90;
    sr->gameObject()->transform()->localScale = {2, 1, 1};
    e.Frame(1 / 60.f);
    auto v = Vertices();
    ASSERT_EQ(v.size(), 4u);  // the box (the camera's colour is the clear)
    // Natural size 1 × 1 unit, scaled 2 along the object's x, which the rotation turns upright:
    // 100 pixels wide, 200 high on the 720 × 1280 null surface.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (size_t i = 0; i < 4; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    EXPECT_NEAR(x1 - x0, 100, 0.01f);
    EXPECT_NEAR(y1 - y0, 200, 0.01f);
    EXPECT_NEAR((x0 + x1) / 2, 360 + 100, 0.01f);
    EXPECT_NEAR((y0 + y1) / 2, 640 - 100, 0.01f);
}

TEST_F(WorldPassTest, FlipMirrorsThePicture) {
    for (bool flip : {false, true}) {
        SpriteRenderer* sr = Box("b", 10);
        sr->flipX = flip;
        e.Frame(1 / 60.f);
        auto v = Vertices();
        ASSERT_EQ(v.size(), 4u);
        // The corner carrying the picture's left edge (smallest u) is on the left unless flipped.
        const RenderVertex* leftEdge = &v[0];
        for (size_t i = 0; i < 4; ++i)
            if (v[i].u < leftEdge->u) leftEdge = &v[i];
        EXPECT_EQ(leftEdge->x > 360, flip);
        Destroy(sr->gameObject());
        e.Frame(1 / 60.f);
    }
}
