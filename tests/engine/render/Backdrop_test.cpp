// The backdrop fills the camera's view on every screen shape, with room for the strongest shake.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ScreenRect.h"

using namespace engine;
using test::Shape;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class BackdropTest : public rendertest::RenderTest {};

}  // namespace

TEST_F(BackdropTest, CoversTheViewPastTheStrongestShakeWithMirroredCopiesThatMeet) {
    WriteArt("sky", rendertest::BoxSvg(720, 1280));
    // From narrower than the art (1080 / 2400 = 0.45 against 720 / 1280 = 0.5625) to far wider
    // (3000 / 600 = 5), where one copy cannot span the view.
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{720, 1560}, PixelSize{1080, 2400}, PixelSize{1280, 720},
                             PixelSize{3000, 600}}) {
        backend->size = window;
        // Comes before the camera and backdrop are made, so that everything measured below belongs
        // to this window's size.
        e.System<Screen>().Refresh();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        // Off centre on purpose: a backdrop centred on the world's origin instead of the camera
        // would fail the last check of the loop.
        camObj->transform()->localPosition = {0.3f, 0, -10};
        Camera* cam = camObj->AddComponent<Camera>();
        cam->viewAnchor = {0.5f, 0};
        auto* backdrop = GameObject::Create("Background")->AddComponent<Backdrop>();
        backdrop->sprite = Sprite("sky");

        std::vector<Backdrop::Tile> tiles = backdrop->Tiles(*renderer);
        ASSERT_FALSE(tiles.empty());
        const std::string shape = Shape(window);
        Rect view = cam->VisibleWorld();
        const float m = Camera::kMaxShake;
        // The tiles are taken to run from left to right, so the first and last alone settle the
        // width: the view grown by the shake on both sides. The 1e-4 allows for float rounding.
        EXPECT_LE(tiles.front().rect.x, view.x - m + 1e-4f) << shape;
        EXPECT_GE(tiles.back().rect.x + tiles.back().rect.width, view.x + view.width + m - 1e-4f) << shape;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Rect& r = tiles[i].rect;
            // There is a single row, so every copy must cover the full height, shake included, by
            // itself.
            EXPECT_LE(r.y, view.y - m + 1e-4f) << shape;
            EXPECT_GE(r.y + r.height, view.y + view.height + m - 1e-4f) << shape;
            EXPECT_NEAR(r.width / r.height, 720.f / 1280.f, 1e-4f) << "the art keeps its shape";
            if (i > 0) {
                EXPECT_NEAR(r.x, tiles[i - 1].rect.x + tiles[i - 1].rect.width, 1e-4f) << "copies meet edge to edge";
                EXPECT_NE(tiles[i].mirrored, tiles[i - 1].mirrored) << "each is its neighbour's mirror";
            }
        }
        // The middle copy, unmirrored, is centred on the camera.
        const Backdrop::Tile& middle = tiles[tiles.size() / 2];
        // size() / 2 is the true middle only for an odd count, as with 5 copies and index 2. Since
        // neighbours alternate, this one check fixes which way round all the others are.
        EXPECT_FALSE(middle.mirrored);
        EXPECT_NEAR(middle.rect.center().x, 0.3f, 1e-4f);

        // Both go before the next window's pass, which makes its own under the same names and tag;
        // the frame lets the removal go through first.
        Destroy(camObj);
        Destroy(backdrop->gameObject());
        e.Frame(1 / 60.f);
    }
}

// A recorder of what a drawable asks to draw, in order.
struct DrawLog : DrawContext {
    std::vector<std::pair<std::string, bool>> draws;  // asset, drawn mirrored
    // A negative a flips the picture's horizontal axis, which is how a mirrored copy is told from
    // a plain one.
    void DrawSprite(const SpriteDraw& d) override { draws.emplace_back(d.sprite->asset, d.transform.a < 0); }
    void DrawText(const TextDraw&) override {}
    void PushClip(const Affine2&, Rect) override {}
    void PopClip() override {}
    // A fixed size in the proportions of a 720 × 1280 picture, so this test needs no art files
    // written.
    Vector2 SpriteSize(const Sprite&) override { return {7.2f, 12.8f}; }
};

// Draws the same backdrop twice, with only the side picture set in between, so entry i of both
// logs is the same copy.
TEST_F(BackdropTest, CopiesBesideTheMiddleShowTheSidePictureWhenThereIsOne) {
    // A wide window, so that there are copies on both sides of the middle one to look at.
    backend->size = {1280, 720};
    e.System<Screen>().Refresh();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    auto* backdrop = GameObject::Create("Background")->AddComponent<Backdrop>();
    backdrop->sprite = Sprite("sky");

    DrawLog plain;
    backdrop->Draw(plain);
    ASSERT_GE(plain.draws.size(), 3u);
    for (const auto& d : plain.draws) EXPECT_EQ(d.first, "sky") << "no side picture: the picture itself, mirrored in turn";

    backdrop->sideSprite = Sprite("sky_side");
    DrawLog quiet;
    backdrop->Draw(quiet);
    // Stops the test on a mismatch, since the loop below indexes both logs with one counter.
    ASSERT_EQ(quiet.draws.size(), plain.draws.size());
    const size_t middle = quiet.draws.size() / 2;
    for (size_t i = 0; i < quiet.draws.size(); ++i) {
        EXPECT_EQ(quiet.draws[i].first, i == middle ? "sky" : "sky_side") << "copy " << i;
        EXPECT_EQ(quiet.draws[i].second, plain.draws[i].second) << "the copies still alternate, so their edges meet";
    }
}
