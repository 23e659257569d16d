// The backdrop fills the camera's view on every screen shape, with room for the strongest shake.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class BackdropTest : public rendertest::RenderTest {};

}  // namespace

TEST_F(BackdropTest, CoversTheViewPastTheStrongestShakeWithMirroredCopiesThatMeet) {
    WriteArt("sky", rendertest::BoxSvg(720, 1280));
    for (PixelSize window : {PixelSize{720, 1280}, PixelSize{720, 1560}, PixelSize{1080, 2400}, PixelSize{1280, 720},
                             PixelSize{3000, 600}}) {
        backend->size = window;
        e.System<Screen>().Refresh();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->localPosition = {0.3f, 0, -10};
        Camera* cam = camObj->AddComponent<Camera>();
        cam->viewAnchor = {0.5f, 0};
        auto* backdrop = GameObject::Create("Background")->AddComponent<Backdrop>();
        backdrop->sprite = Sprite("sky");

        std::vector<Backdrop::Tile> tiles = backdrop->Tiles(*renderer);
        ASSERT_FALSE(tiles.empty());
        const std::string shape = std::to_string(window.width) + "x" + std::to_string(window.height);
        Rect view = cam->VisibleWorld();
        const float m = Camera::kMaxShake;
        EXPECT_LE(tiles.front().rect.x, view.x - m + 1e-4f) << shape;
        EXPECT_GE(tiles.back().rect.x + tiles.back().rect.width, view.x + view.width + m - 1e-4f) << shape;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Rect& r = tiles[i].rect;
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
        EXPECT_FALSE(middle.mirrored);
        EXPECT_NEAR(middle.rect.center().x, 0.3f, 1e-4f);

        Destroy(camObj);
        Destroy(backdrop->gameObject());
        e.Frame(1 / 60.f);
    }
}
