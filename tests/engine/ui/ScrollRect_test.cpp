// Scroll views: dragging, clamping at the ends, elastic edges and the glide after a flick,
// normalizedPosition both ways, onValueChanged, and a linked scroll bar.
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 400 × 400 view at the screen's centre (y 440..840) over a 400 × 1200 list hung from its top:
// it can scroll 800 units, anchoredPosition.y 0 at the top and 800 at the bottom.
class Scrolling : public UiTest {
protected:
    Canvas* canvas = Canvas::Create("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    Scrolling() {
        GameObject* view = Place("Shop", canvas->transform(), {360, 640}, {400, 400});
        view->AddComponent<Image>()->color = Color::clear();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = GameObject::CreateUI("Content", view->transform());
        content = Rect(c);
        content->SetAnchor({0.5f, 1}, {400, 1200});
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
        Frames();
    }
    float y() const { return content->anchoredPosition.y; }
};

}  // namespace

TEST_F(Scrolling, ClampedStopsAtBothEnds) {
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    Drag({360, 640}, {360, 500}, 5);  // pulling the list down past its top
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Drag({360, 460}, {360, 820}, 4);
    EXPECT_NEAR(y(), 360, 0.5f);
    Drag({360, 460}, {360, 830}, 2);
    Drag({360, 460}, {360, 830}, 2);
    Frames(60);
    EXPECT_FLOAT_EQ(y(), 800) << "never past the bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "a vertical list never moves sideways";
}

TEST_F(Scrolling, ElasticEdgeGivesThenSpringsBack) {
    scroll->inertia = false;
    Input::QueuePointerDown({360, 800});
    Frames();
    Input::QueuePointerMove({360, 700});
    Frames();
    Input::QueuePointerMove({360, 600});
    Frames();
    EXPECT_LT(y(), -20) << "pulled past the top";
    EXPECT_GT(y(), -200) << "but less than the finger went";
    Input::QueuePointerUp({360, 600});
    Frames(60);
    EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(Scrolling, FlickGlidesOnThenSettles) {
    Drag({360, 460}, {360, 700}, 4);  // 60 units a frame
    float atRelease = y();
    Frames(10);
    EXPECT_GT(y(), atRelease + 50) << "it keeps going after the finger lifts";
    EXPECT_GT(scroll->velocity().y, 0);
    Frames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_GE(y(), 0);
    EXPECT_LE(y(), 800.01f);

    // A touch in the middle of the list stops the glide where it is.
    scroll->SetVerticalNormalizedPosition(1);
    Drag({360, 460}, {360, 520}, 4);
    Frames(5);
    ASSERT_GT(scroll->velocity().y, 0);
    Input::QueuePointerDown({360, 640});
    Frames();
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float held = y();
    Frames(5);
    EXPECT_FLOAT_EQ(y(), held);
    Input::QueuePointerUp({360, 640});
    Frames();

    // Lists still scroll and glide while the game is paused.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Time::timeScale = 0;
    Drag({360, 460}, {360, 560}, 4);
    float released = y();
    EXPECT_GT(released, 490);
    Frames(5);
    EXPECT_GT(y(), released);
    Time::timeScale = 1;
}

TEST_F(Scrolling, NormalizedPositionAndChangeNotices) {
    changes.clear();
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 600);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0) << "no hidden width";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 0.25f);
    Frames(5);
    EXPECT_EQ(changes.size(), 1u) << "no notice while nothing moves";

    scroll->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(y(), 600);

    scroll->inertia = false;
    Drag({360, 640}, {360, 540}, 4);
    EXPECT_GE(changes.size(), 4u);
    EXPECT_NEAR(changes.back().y, 0.375f, 1e-3) << "100 of 800 back towards the top";

    // A list shorter than the view stays put.
    content->sizeDelta = {400, 300};
    content->anchoredPosition = {};
    Frames();
    Drag({360, 640}, {360, 540}, 4);
    Frames(60);
    EXPECT_NEAR(y(), 0, 0.01f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(Scrolling, LinkedScrollbarFollowsAndDrives) {
    GameObject* go = Place("Bar", canvas->transform(), {580, 640}, {20, 400});
    GameObject* h = GameObject::CreateUI("Handle", go->transform());
    h->AddComponent<Image>();
    Rect(h)->anchorMin = {0, 0};
    Rect(h)->anchorMax = {1, 0};
    Rect(h)->sizeDelta = {};
    auto* bar = go->AddComponent<Scrollbar>();
    bar->handleRect = Rect(h);
    bar->direction = ScrollbarDirection::BottomToTop;
    scroll->verticalScrollbar = bar;
    Frames();
    EXPECT_NEAR(bar->size, 1 / 3.f, 1e-5);
    EXPECT_FLOAT_EQ(bar->value(), 1);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);

    bar->SetValue(0);  // the bar drives the list
    EXPECT_FLOAT_EQ(y(), 800);
    Frames();
    EXPECT_FLOAT_EQ(bar->value(), 0);

    // Unlinking stops the bar from driving it.
    scroll->verticalScrollbar = nullptr;
    Frames();
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(y(), 800);
}
