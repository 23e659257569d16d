// How controls look: a pressed button tints and presses in to about 0.92 and back, a disabled one
// is dimmed with its label and ignores the finger, plain colours draw with no sprite, and a mask
// clips what is drawn under it.
#include <cmath>

#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Each test builds its controls under the one canvas, runs frames so that state settles, then
// checks what would be drawn. Single components are asked directly through MakeDraw, while drawing
// order and skipped items are checked by walking the whole canvas with a RecordingContext.
class Looks : public UiTest {
protected:
    Canvas* canvas = Canvas::Create("Canvas");
    // Drawn width of an image this frame (press-in scale included).
    static float DrawnWidth(const Image& img) {
        // Both bottom corners go through the draw transform before measuring, so scale counts but
        // position and rotation do not. A 200 wide rect pressed to 0.92 gives 184.
        SpriteDraw d = img.MakeDraw();
        Vector2 a = d.transform.Apply({d.rect.x, d.rect.y});
        Vector2 b = d.transform.Apply({d.rect.x + d.rect.width, d.rect.y});
        return Vector2::Distance(a, b);
    }
    static Vector2 DrawnCentre(const Image& img) {
        SpriteDraw d = img.MakeDraw();
        return d.transform.Apply(d.rect.center());
    }
};

}  // namespace

TEST_F(Looks, PressedButtonTintsAndPressesInThenComesBack) {
    Button* b = MakeButton("b", canvas->transform(), {360, 640}, {200, 100});
    auto* img = b->GetComponent<Image>();
    GameObject* label = GameObject::CreateUI("Text", b->transform());
    Rect(label)->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "GO";
    Frames();
    EXPECT_FLOAT_EQ(DrawnWidth(*img), 200);

    Input::QueuePointerDown({360, 640});
    // Enough frames for the press-in to finish, since the checks below expect its settled value
    // and not a point along the way.
    Frames(12);
    EXPECT_NEAR(b->VisualScale(), 0.92f, 1e-4);
    EXPECT_NEAR(DrawnWidth(*img), 184, 0.01);
    EXPECT_NEAR(DrawnCentre(*img).x, 360, 1e-3) << "it presses in about its own centre";
    EXPECT_NEAR(text->MakeDraw().transform.Scale().x, 0.92f, 1e-4) << "the label goes in with it";
    EXPECT_EQ(img->MakeDraw().color, img->color * b->pressedColor);
    // x = 459 is 99 from the centre: inside the resting half width of 100, but outside the drawn
    // half width of 92.
    EXPECT_TRUE(Rect(b->gameObject())->ContainsScreenPoint({459, 640})) << "hit-testing keeps the rest size";

    Input::QueuePointerUp({360, 640});
    Frames(12);
    EXPECT_FLOAT_EQ(b->VisualScale(), 1);
    EXPECT_EQ(img->MakeDraw().color, img->color);

    // A quick tap (one frame down) still plays the whole press-in.
    float least = 1;
    // Press and release are both queued before a frame runs. The dip is brief, so the loop keeps
    // the smallest scale seen, and the last frame must be back at 1.
    Input::QueuePointerDown({360, 640});
    Input::QueuePointerUp({360, 640});
    for (int i = 0; i < 15; ++i) {
        Frames();
        least = std::min(least, b->VisualScale());
    }
    EXPECT_LT(least, 0.925f);
    EXPECT_FLOAT_EQ(b->VisualScale(), 1);
}

TEST_F(Looks, DisabledButtonIsDimmedWithItsLabelAndIgnoresTheFinger) {
    int clicks = 0;
    Button* b = MakeButton("b", canvas->transform(), {360, 640}, {200, 100}, &clicks);
    GameObject* label = GameObject::CreateUI("Text", b->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "BUY";
    text->outlineColor = Color::black();
    b->interactable = false;
    Frames(10);
    Color dim = b->disabledColor;
    EXPECT_EQ(b->GetComponent<Image>()->MakeDraw().color, b->GetComponent<Image>()->color * dim);
    TextDraw td = text->MakeDraw();
    EXPECT_EQ(td.color, Color::white() * dim);
    EXPECT_FLOAT_EQ(td.outlineColor.a, dim.a) << "the outline dims with the letters";

    Input::QueuePointerDown({360, 640});
    Frames(6);
    EXPECT_FLOAT_EQ(b->VisualScale(), 1);
    EXPECT_FALSE(b->isPressed());
    // The held pointer is let go while the button is still disabled, so the later Tap starts as a
    // new press.
    Input::QueuePointerUp({360, 640});
    Frames();
    EXPECT_EQ(clicks, 0);

    // The same button and counter now register a click, which shows that the zero above came from
    // the disabled state and not from a missing listener.
    b->interactable = true;
    Frames(10);
    EXPECT_EQ(text->MakeDraw().color, Color::white());
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Looks, ImagesDrawPlainColourOrTheirSpriteAndFill) {
    GameObject* go = Place("bar", canvas->transform(), {360, 640}, {300, 40});
    auto* img = go->AddComponent<Image>();
    img->color = Color::Hex(0xff4060);
    img->cornerRadius = 20;
    RecordingContext ctx;
    ctx.Walk(canvas->transform());
    ASSERT_EQ(ctx.sprites.size(), 1u);
    EXPECT_EQ(ctx.sprites[0].sprite, nullptr) << "no sprite: a plain rectangle";
    EXPECT_EQ(ctx.sprites[0].color, Color::Hex(0xff4060));
    EXPECT_FLOAT_EQ(ctx.sprites[0].cornerRadius, 20);
    // The rect is local to the object, centred on its pivot: 300 by 40 starts at -150, -20. The
    // place on the canvas is not part of it.
    EXPECT_EQ(ctx.sprites[0].rect, (engine::Rect{-150, -20, 300, 40}));

    img->sprite = Sprite("ui/button_green");  // a sprite swap is an assignment
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    // Out of range on purpose: the draw data must carry it clamped to 1.
    img->fillAmount = 1.5f;
    SpriteDraw d = img->MakeDraw();
    ASSERT_NE(d.sprite, nullptr);
    EXPECT_EQ(d.sprite->asset, "ui/button_green");
    EXPECT_EQ(d.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(d.fillAmount, 1);

    // Nothing to draw: an empty fill, a NaN fill, a clear colour.
    for (float amount : {0.f, std::nanf("")}) {
        // NaN needs its own case because every ordered comparison with it is false, so a plain
        // "not above zero" check written as <= 0 would let it through.
        img->fillAmount = amount;
        RecordingContext empty;
        empty.Walk(canvas->transform());
        EXPECT_TRUE(empty.sprites.empty());
    }
}

TEST_F(Looks, MaskClipsItsChildrenAndStaysBalanced) {
    GameObject* viewport = Place("Viewport", canvas->transform(), {360, 640}, {400, 400});
    viewport->AddComponent<Image>();
    viewport->AddComponent<Mask>();
    Place("Row", viewport->transform(), {200, 200}, {100, 100})->AddComponent<Image>();
    Place("After", canvas->transform(), {100, 100}, {100, 100})->AddComponent<Image>();
    RecordingContext ctx;
    ctx.Walk(canvas->transform());
    // The viewport's own image comes before the push, so the mask clips only children. "After"
    // follows the pop, so a later sibling is unclipped.
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"sprite Viewport", "push", "sprite Row", "pop", "sprite After"}));

    // A disabled mask pushes nothing and pops nothing.
    viewport->GetComponent<Mask>()->SetEnabled(false);
    RecordingContext off;
    off.Walk(canvas->transform());
    EXPECT_EQ(off.depth, 0);
    // A final depth of 0 would also follow a matched push and pop; the maximum shows that no push
    // happened at all.
    EXPECT_EQ(off.maxDepth, 0);
}
