// Sliders and scroll bars: values from a press and a drag, whole numbers, directions, the fill
// and handle following the value, and values set from code.
#include <cmath>
#include <vector>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 400-wide slider centred on the screen (x 160..560): background, fill area with its fill, and a
// handle slide area with a 40-wide handle.
class Sliders : public UiTest {
protected:
    Canvas* canvas = Canvas::Create("Canvas");
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    Sliders() {
        GameObject* go = Place("Volume", canvas->transform(), {360, 640}, {400, 40});
        go->AddComponent<Image>()->color = Color::Hex(0x333333);
        GameObject* fillArea = GameObject::CreateUI("Fill Area", go->transform());
        Rect(fillArea)->Stretch();
        GameObject* fillGo = GameObject::CreateUI("Fill", fillArea->transform());
        fillGo->AddComponent<Image>();
        fill = Rect(fillGo);
        fill->sizeDelta = {};
        GameObject* area = GameObject::CreateUI("Handle Slide Area", go->transform());
        Rect(area)->Stretch();
        GameObject* handleGo = GameObject::CreateUI("Handle", area->transform());
        handleGo->AddComponent<Image>();
        handle = Rect(handleGo);
        handle->anchorMin = {0, 0};
        handle->anchorMax = {0, 1};
        handle->sizeDelta = {40, 0};
        slider = go->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->targetGraphic = handleGo->GetComponent<Image>();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        Frames();
    }
};

}  // namespace

TEST_F(Sliders, PressAndDragSetTheValue) {
    struct Case { float x; SliderDirection dir; float expected; };
    const Case cases[] = {
        {160, SliderDirection::LeftToRight, 0},   {360, SliderDirection::LeftToRight, 0.5f},
        {460, SliderDirection::LeftToRight, 0.75f}, {560, SliderDirection::LeftToRight, 1},
        {200, SliderDirection::RightToLeft, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        slider->direction = c.dir;
        slider->SetValueWithoutNotify(c.expected > 0.5f ? 0 : 1);  // start away from the answer
        Tap({c.x, 640});
        EXPECT_NEAR(slider->value(), c.expected, 1e-4);
    }

    // A drag follows the finger from the first movement, past the ends too.
    slider->direction = SliderDirection::LeftToRight;
    changes.clear();
    Drag({360, 640}, {800, 700}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_NEAR(changes.front(), 0.5f, 1e-4) << "the press itself jumps to the finger";
    EXPECT_FLOAT_EQ(changes.back(), 1);
    EXPECT_NEAR(handle->anchorMin.x, 1, 1e-6);
    EXPECT_NEAR(fill->anchorMax.x, 1, 1e-6);

    // Grabbing the handle off its centre keeps the grip instead of jumping.
    slider->SetValue(0.5f);  // handle centre at x 360
    Drag({370, 640}, {470, 640}, 4);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

TEST_F(Sliders, WholeNumbersAndRangeFromCode) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    changes.clear();
    Drag({160, 640}, {300, 640}, 8);  // 0.35 of the way: 3.5 rounds to 4
    EXPECT_FLOAT_EQ(slider->value(), 4);
    for (float v : changes) EXPECT_FLOAT_EQ(v, std::round(v));
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NE(changes[i], changes[i - 1]) << "only real changes are told";

    changes.clear();
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(std::nanf(""));  // a tampered setting
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValueWithoutNotify(7.4f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_EQ(changes, (std::vector<float>{10, 0}));
    Frames();
    EXPECT_NEAR(fill->anchorMax.x, 0.7f, 1e-6);

    slider->interactable = false;
    Tap({560, 640});
    EXPECT_FLOAT_EQ(slider->value(), 7) << "a disabled slider ignores the finger";
}

TEST_F(Sliders, ScrollbarHandleFollowsValueAndDrag) {
    GameObject* go = Place("Bar", canvas->transform(), {700, 640}, {20, 400});  // y 440..840
    GameObject* area = GameObject::CreateUI("Sliding Area", go->transform());
    Rect(area)->Stretch();
    GameObject* h = GameObject::CreateUI("Handle", area->transform());
    h->AddComponent<Image>();
    Rect(h)->anchorMin = {0, 0};
    Rect(h)->anchorMax = {1, 0};
    Rect(h)->sizeDelta = {};
    auto* bar = go->AddComponent<Scrollbar>();
    bar->handleRect = Rect(h);
    bar->direction = ScrollbarDirection::BottomToTop;
    bar->size = 0.25f;
    std::vector<float> seen;
    bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(Rect(h)->anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(Rect(h)->anchorMax.y, 1);

    // Grab the handle at its centre (y 790) and pull it down by half of the free travel (150).
    Drag({700, 790}, {700, 640}, 5);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    EXPECT_NEAR(Rect(h)->anchorMin.y, 0.375f, 1e-4);
    EXPECT_FALSE(seen.empty());

    bar->numberOfSteps = 3;
    bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->size = 1;  // everything in view: dragging does nothing
    Drag({700, 640}, {700, 440}, 3);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}
