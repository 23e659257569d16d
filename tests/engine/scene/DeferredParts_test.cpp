// Parts of a scene built after its first frame: they keep their place among their parent's
// children, they are all built within as many frames as there are parts, and anything that may
// reach them (a press, a look-up by path) builds them first; a scene that goes takes its parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/object/Transform.h"
#include "engine/scene/DeferredParts.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Says when its Awake came, relative to the build that made it.
struct Waker : Behaviour {
    static inline int awakeCalls = 0;
    static inline bool fieldSetBeforeAwake = false;
    int field = 0;
    void Awake() override {
        ++awakeCalls;
        fieldSetBeforeAwake = field == 7;
    }
};

test::Harness::Options Bare() {
    test::Harness::Options o;
    o.registerGameScenes = false;
    return o;
}

// A root with parts A (ahead), B and C later, D ahead, E later: built whole it reads A..E.
void Build(bool deferred) {
    Transform* root = GameObject::Create("Root")->transform();
    auto part = [&](const char* name, bool later) {
        auto make = [root, n = std::string(name)] {
            GameObject::Create(n, root);
            GameObject::Create(n + "2", root);
        };
        if (later && deferred) DeferredParts::Defer(name, root, make);
        else make();
    };
    part("A", false);
    part("B", true);
    part("C", true);
    part("D", false);
    auto waker = [root] {
        GameObject* go = GameObject::Create("E", root);
        go->AddComponent<Waker>()->field = 7;  // filled after AddComponent, within the build
    };
    if (deferred) DeferredParts::Defer("E", root, waker);
    else waker();
}

const std::vector<std::string> kWhole = {"A", "A2", "B", "B2", "C", "C2", "D", "D2", "E"};

struct Rig {
    test::Harness h{Bare()};
    explicit Rig(bool deferred = true) {
        h.engine().sceneManager().Add("Parts", 0, [deferred] { Build(deferred); });
        h.engine().sceneManager().Add("Other", 1, [] { GameObject::Create("Other"); });
        Waker::awakeCalls = 0;
        Waker::fieldSetBeforeAwake = false;
    }
    // The root's children without a look-up by path (which would build everything).
    std::vector<std::string> Quiet() {
        std::vector<std::string> names;
        for (GameObject* r : h.engine().activeScene().rootObjects())
            if (r->name == "Root")
                for (Transform* c : r->transform()->children()) names.push_back(c->gameObject()->name);
        return names;
    }
};

}  // namespace

TEST(DeferredParts, BuiltAfterTheFirstFrameInTheirPlaceAsIfBuiltWhole) {
    {
        Rig ahead(false);
        ahead.h.Load("Parts");
        EXPECT_EQ(ahead.Quiet(), kWhole);
    }
    Rig later;
    later.h.Load("Parts");
    EXPECT_EQ(later.Quiet(), (std::vector<std::string>{"A", "A2", "D", "D2"})) << "only what shows is built before the first frame";
    EXPECT_EQ(DeferredParts::Pending(), 3u);
    later.h.Frames(1);  // the first frame is drawn with what was built ahead
    EXPECT_EQ(later.Quiet().size(), 4u) << "nothing is built on the scene's first frame";
    later.h.Frames(3);  // at least one part a frame after it
    EXPECT_EQ(DeferredParts::Pending(), 0u);
    EXPECT_EQ(later.Quiet(), kWhole);
    EXPECT_EQ(Waker::awakeCalls, 1);
    EXPECT_TRUE(Waker::fieldSetBeforeAwake) << "a part is one build: Awake waits for its end";
}

TEST(DeferredParts, WhateverMayReachThemBuildsThemAtOnce) {
    {
        Rig r;  // a look-up by path, before even the first frame
        r.h.Load("Parts");
        EXPECT_NE(GameObject::Find("Root/C2"), nullptr);
        EXPECT_EQ(r.Quiet(), kWhole);
    }
    {
        Rig r;  // a press on the first frame
        r.h.Load("Parts");
        Input::QueuePointerDown({10, 10});
        r.h.Frames(1);
        EXPECT_EQ(DeferredParts::Pending(), 0u);
        EXPECT_EQ(r.Quiet(), kWhole);
    }
    {
        Rig r;  // a key
        r.h.Load("Parts");
        Input::QueueKeyDown(KeyCode::Escape);
        r.h.Frames(1);
        EXPECT_EQ(r.Quiet(), kWhole);
    }
}

TEST(DeferredParts, GoWithTheirSceneAndSkipAParentThatWent) {
    {
        Rig r;
        r.h.Load("Parts");
        SceneManager::LoadScene("Other");
        r.h.Frames(5);
        EXPECT_EQ(DeferredParts::Pending(), 0u);
        EXPECT_EQ(Waker::awakeCalls, 0) << "a part of a scene that went is never built";
        EXPECT_NE(GameObject::Find("Other"), nullptr);
    }
    Rig gone;
    gone.h.Load("Parts");
    for (GameObject* root : gone.h.engine().activeScene().rootObjects())
        if (root->name == "Root") Destroy(root);
    gone.h.Frames(5);
    EXPECT_EQ(DeferredParts::Pending(), 0u);
    EXPECT_EQ(Waker::awakeCalls, 0);
    EXPECT_TRUE(gone.h.Logged("lost its parent"));
}
