// Pointer routing: the top-most control across canvases gets the press, a click needs the release
// over the same control, a drag takes the gesture away from a button, and the game can ask
// whether a tap landed on the user interface.
#include <string>
#include <vector>

#include "engine/object/Prefab.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

class Routing : public UiTest {
protected:
    Canvas* canvas = Canvas::Create("Canvas");
    Transform* root = canvas->transform();
};

}  // namespace

TEST_F(Routing, TopMostControlGetsTheTap) {
    // Each case: which buttons are on screen and how; the tap at (360, 640) must click `expected`.
    struct Case {
        const char* name;
        bool lowerActive, upperActive, upperInteractable, upperOnLowerCanvas;
        int upperCanvasOrder;  // sorting order of the canvas holding the upper button (made first)
        const char* expected;  // "lower", "upper" or "none"
    };
    const Case cases[] = {
        {"later sibling is on top", true, true, true, true, 0, "upper"},
        {"inactive top button is skipped", true, false, true, true, 0, "lower"},
        {"disabled top button blocks and ignores", true, true, false, true, 0, "none"},
        {"higher canvas wins though made first", true, true, true, false, 5, "upper"},
        {"lower canvas loses though made first", true, true, true, false, -5, "lower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int lowerClicks = 0, upperClicks = 0;
        Canvas* upperCanvas = c.upperOnLowerCanvas ? nullptr : Canvas::Create("Other", c.upperCanvasOrder);
        Canvas* lowerCanvas = Canvas::Create("Main", 0);
        Ref<Button> lower = MakeButton("lower", lowerCanvas->transform(), {360, 640}, {300, 300}, &lowerClicks);
        Button* upper = MakeButton("upper", (upperCanvas ? upperCanvas : lowerCanvas)->transform(), {360, 640},
                                   {200, 200}, &upperClicks);
        upper->interactable = c.upperInteractable;
        upper->gameObject()->SetActive(c.upperActive);
        Tap({360, 640});
        std::string got = lowerClicks ? "lower" : upperClicks ? "upper" : "none";
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(lowerClicks + upperClicks, got == "none" ? 0 : 1);
        Destroy(lowerCanvas->gameObject());
        if (upperCanvas) Destroy(upperCanvas->gameObject());
        Frames();
        EXPECT_FALSE(lower);  // gone with its canvas
    }
}

TEST_F(Routing, RotatedAndScaledRectsHitWhereTheyAreDrawn) {
    int clicks = 0;
    Button* b = MakeButton("bar", root, {360, 640}, {400, 40}, &clicks);
    b->transform()->localEulerAngles.z = 90;  // now a tall thin bar
    Tap({360, 800});
    EXPECT_EQ(clicks, 1) << "inside the rotated bar";
    Tap({500, 640});
    EXPECT_EQ(clicks, 1) << "inside the unrotated rectangle only";

    b->transform()->localEulerAngles.z = 45;
    b->transform()->localScale = {0.5f, 1, 1};  // 200 long along the 45° diagonal
    Tap({360 + 60, 640 + 60});
    EXPECT_EQ(clicks, 2) << "on the diagonal, within the scaled length";
    Tap({360 + 90, 640 + 90});
    EXPECT_EQ(clicks, 2) << "beyond the scaled length";

    // A rotated parent carries its children with it.
    GameObject* panel = Place("panel", root, {360, 300}, {300, 300});
    panel->transform()->localEulerAngles.z = 180;
    int childClicks = 0;
    MakeButton("child", panel->transform(), {50, 50}, {100, 100}, &childClicks);  // bottom left before turning
    Tap({360 + 100, 300 + 100});
    EXPECT_EQ(childClicks, 1);
}

TEST_F(Routing, ClickNeedsTheReleaseOverTheSameControl) {
    int a = 0, b = 0;
    Button* left = MakeButton("left", root, {200, 640}, {200, 100}, &a);
    MakeButton("right", root, {520, 640}, {200, 100}, &b);

    Input::QueuePointerDown({200, 640});
    Frames();
    EXPECT_TRUE(left->isPressed());
    EXPECT_EQ(EventSystem::current().pressedGameObject(), left->gameObject());
    Input::QueuePointerMove({520, 640});
    Frames();
    EXPECT_FALSE(left->isPressed()) << "the finger left the button";
    Input::QueuePointerUp({520, 640});
    Frames();
    EXPECT_EQ(a + b, 0) << "pressed on one button, released on another";

    // Wandering off and coming back before the release still clicks.
    Input::QueuePointerDown({200, 640});
    Frames();
    Input::QueuePointerMove({200, 900});
    Frames();
    Input::QueuePointerMove({210, 650});
    Frames();
    EXPECT_TRUE(left->isPressed());
    Input::QueuePointerUp({210, 650});
    Frames();
    EXPECT_EQ(a, 1);

    // Pressed on empty space and released on a button: no click either.
    Input::QueuePointerDown({360, 100});
    Frames();
    Input::QueuePointerUp({200, 640});
    Frames();
    EXPECT_EQ(a, 1);
}

TEST_F(Routing, LabelAndIconOnAButtonRouteToIt) {
    int clicks = 0;
    Button* b = MakeButton("play", root, {360, 640}, {300, 120}, &clicks);
    GameObject* label = GameObject::CreateUI("Text", b->transform());
    Rect(label)->Stretch();
    label->AddComponent<Text>()->text = "PLAY";
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), b->gameObject());
    Tap({30, 30});  // empty space deselects
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
    EventSystem::current().SetSelectedGameObject(label);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), label);
}

TEST_F(Routing, DragInsideAScrollViewCancelsTheClick) {
    GameObject* view = Place("Scroll", root, {360, 640}, {400, 400});
    view->AddComponent<Image>()->color = Color::clear();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* contentGo = GameObject::CreateUI("Content", view->transform());
    Rect(contentGo)->SetAnchor({0.5f, 1}, {400, 1200});
    Rect(contentGo)->pivot = {0.5f, 1};
    scroll->content = Rect(contentGo);
    scroll->horizontal = false;
    int clicks = 0;
    Button* item = MakeButton("item", contentGo->transform(), {200, 900}, {300, 100}, &clicks);
    Frames();
    Vector2 at = UIDriver::CenterOf(*item);

    Drag(at, at + Vector2{0, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->isPressed());
    EXPECT_GT(Rect(contentGo)->anchoredPosition.y, 100) << "the view scrolled instead";

    // A wobble under the threshold is still a tap.
    scroll->StopMovement();
    at = UIDriver::CenterOf(*item);
    Drag(at, at + Vector2{0, 5}, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ClippedPartOfAScrollViewTakesNoTaps) {
    GameObject* viewport = Place("Viewport", root, {360, 640}, {400, 200});
    viewport->AddComponent<Mask>();
    int clicks = 0;
    MakeButton("hidden", viewport->transform(), {200, 400}, {200, 100}, &clicks);  // above the viewport
    Tap({360, 640 + 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(Routing, PointerOverUserInterface) {
    int clicks = 0;
    GameObject* panel = Place("panel", root, {360, 640}, {500, 500});
    panel->AddComponent<Image>();
    Button* close = MakeButton("close", panel->transform(), {250, 250}, {100, 100}, &clicks);
    close->onClick.AddListener([panel] { panel->SetActive(false); });

    // What a world script sees in Update during each frame of a tap.
    struct Probe : Behaviour {
        std::vector<bool> seen;
        void Update() override {
            if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
                seen.push_back(EventSystem::current().IsPointerOverGameObject());
        }
    };
    auto* probe = GameObject::Create("world")->AddComponent<Probe>();
    Frames();

    Tap({360, 640});  // closes its own panel: both frames still count as on the interface
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));

    probe->seen.clear();
    Tap({360, 640});  // the panel is gone: a world tap
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));

    // A non-raycast label does not block the world.
    GameObject* label = Place("label", root, {360, 640}, {300, 60});
    label->AddComponent<Text>()->raycastTarget = false;
    probe->seen.clear();
    Tap({360, 640});
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
}

TEST_F(Routing, ListenerMayDestroyItsOwnButton) {
    int clicks = 0, later = 0;
    Button* b = MakeButton("once", root, {360, 640}, {200, 100}, &clicks);
    Ref<Button> ref = b;
    b->onClick.AddListener([ref] {
        ref->onClick.RemoveAllListeners();
        Destroy(ref->gameObject());
    });
    b->onClick.AddListener([&] { ++later; });  // removed by the listener before it: not called
    std::vector<std::string> hooked;
    EventSystem::current().onAnyClick = [&](Button& btn) { hooked.push_back(btn.gameObject()->name); };
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(hooked, (std::vector<std::string>{"once"}));
    EXPECT_FALSE(ref);
    Tap({360, 640});  // nothing there any more
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ControlDeactivatedWhileHeldDoesNotClick) {
    int clicks = 0;
    Button* b = MakeButton("b", root, {360, 640}, {200, 100}, &clicks);
    Input::QueuePointerDown({360, 640});
    Frames();
    b->gameObject()->SetActive(false);
    Frames();
    b->gameObject()->SetActive(true);
    Input::QueuePointerUp({360, 640});
    Frames();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, ScriptedClickGoesThroughTheSameRoute) {
    int under = 0, top = 0;
    GameObject* panel = Place("Panel", root, {360, 640}, {400, 400});
    Button* next = MakeButton("next", panel->transform(), {200, 200}, {200, 100}, &under);
    EXPECT_EQ(UIDriver::FindButton("Canvas/Panel/next"), next);
    EXPECT_TRUE(UIDriver::Click("Canvas/Panel/next"));
    Frames(2);
    EXPECT_EQ(under, 1);

    // Covered by a popup: the scripted tap hits the popup like a finger would.
    MakeButton("popup", root, {360, 640}, {600, 600}, &top);
    EXPECT_TRUE(next->SimulateClick());
    Frames(2);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(top, 1);

    EXPECT_FALSE(UIDriver::Click("Canvas/Panel/missing"));
    EXPECT_TRUE(LogBuffer::Contains("Canvas/Panel/missing"));
    panel->SetActive(false);
    EXPECT_FALSE(next->SimulateClick());
}

TEST_F(Routing, DisabledOrRemovedGraphicTakesNoTaps) {
    int lower = 0, upper = 0;
    MakeButton("lower", root, {360, 640}, {300, 300}, &lower);
    Button* top = MakeButton("upper", root, {360, 640}, {200, 200}, &upper);
    auto* img = top->GetComponent<Image>();
    img->SetEnabled(false);  // the button has nothing the finger can hit now
    Tap({360, 640});
    EXPECT_EQ(lower, 1);
    img->SetEnabled(true);
    Tap({360, 640});
    EXPECT_EQ(upper, 1);
    Destroy(img);
    Frames();
    Tap({360, 640});
    EXPECT_EQ(lower, 2);
    // The object re-parented under another canvas keeps routing correctly.
    Canvas* over = Canvas::Create("Over", 3);
    top->gameObject()->AddComponent<Image>();
    top->transform()->SetParent(over->transform(), true);
    Tap({360, 640});
    EXPECT_EQ(upper, 2);
}
