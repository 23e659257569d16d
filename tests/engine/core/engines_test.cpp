// Two engines made one after the other in one process: the second sees nothing of the first
// (objects, input, the user interface and its hooks).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UIIndex.h"

using namespace engine;

TEST(Engines, ASecondEngineSharesNoObjectInputOrUiStateWithTheFirst) {
    LogBuffer::echoToStderr = false;
    Ref<GameObject> fromFirst;
    int firstClicks = 0, hookCalls = 0;
    {
        Engine first;
        GameObject* go = GameObject::Create("Kept");
        fromFirst = go;
        GameObject::Create("Camera")->AddComponent<Camera>();
        Canvas* canvas = Canvas::Create("Canvas");
        GameObject* b = GameObject::CreateUI("Button", canvas->transform());
        static_cast<RectTransform*>(b->transform())->Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([&] { ++firstClicks; });
        EventSystem::current().onAnyClick = [&](Button&) { ++hookCalls; };
        Toast::Show("Hello");
        // The first engine ends with the finger down, a key held and a tap still queued.
        Input::QueuePointerDown({360, 640});
        Input::QueueKeyDown(KeyCode::Space);
        first.Frame(1 / 60.f);
        ASSERT_TRUE(Input::GetMouseButton(0));
        ASSERT_TRUE(Input::GetKey(KeyCode::Space));
        Input::QueuePointerUp({360, 640});
        ASSERT_TRUE(fromFirst);
        ASSERT_GT(first.uiIndex().size(), 0u);
    }
    EXPECT_FALSE(fromFirst) << "no engine: an old handle reads empty";
    EXPECT_FALSE(Input::GetMouseButton(0));

    Engine second;
    // The new engine's first object takes the same slot number the old one had.
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_EQ(fresh->id().index, fromFirst.id().index);
    EXPECT_FALSE(fromFirst) << "a handle of the first engine must not find the second's object";
    EXPECT_EQ(Object::LiveCount(), 2u) << "the new object and its transform, nothing else";

    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    second.Frame(1 / 60.f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the first engine's queued release stays with it";
    EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));

    EXPECT_TRUE(Canvas::Ordered().empty());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Toast::instance(), nullptr);
    EXPECT_EQ(second.uiIndex().size(), 0u);
    EXPECT_FALSE(EventSystem::current().onAnyClick);

    // A screen of the second engine at the same place gets its own clicks only.
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* b = GameObject::CreateUI("Button", canvas->transform());
    static_cast<RectTransform*>(b->transform())->Stretch();
    b->AddComponent<Image>();
    int secondClicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++secondClicks; });
    Input::QueuePointerDown({360, 640});
    second.Frame(1 / 60.f);
    Input::QueuePointerUp({360, 640});
    second.Frame(1 / 60.f);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(hookCalls, 0);
    LogBuffer::echoToStderr = true;
}
