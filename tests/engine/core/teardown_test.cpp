// Tearing objects down: the order of OnDisable and OnDestroy, what they still see of the tree
// (parents, siblings, roots), and the order of what is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Each Witness writes a line when it is disabled and another, with the tree around it, when it is
// destroyed. The tests build small trees, destroy parts of them or unload a scene, run the frames
// that carry this out and compare the journal with the exact sequence expected. Because the lines
// record parents, siblings and children as seen at that moment, they show both the order of the
// callbacks and when an object leaves its parent's list. The fixture clears the journal before
// each test.
std::vector<std::string> journal;

std::string Names(const std::vector<Transform*>& list) {
    std::string s;
    for (Transform* t : list) s += (s.empty() ? "" : ",") + t->gameObject()->name;
    return s;
}

std::string Roots() {
    std::string s;
    for (GameObject* g : Engine::current().activeScene().rootObjects()) s += (s.empty() ? "" : ",") + g->name;
    return s;
}

// Writes what it sees when it goes: "A.OnDestroy parent=P siblings=A,B children=A1".
struct Witness : Behaviour {
    void OnDisable() override { journal.push_back(gameObject()->name + ".OnDisable"); }
    // A root has no parent, so it writes "-" and leaves the siblings out. The lists are read
    // during the callback, so they show what is still attached then.
    void OnDestroy() override {
        Transform* p = transform()->parent();
        std::string line = gameObject()->name + ".OnDestroy parent=" + (p ? p->gameObject()->name : "-");
        if (p) line += " siblings=" + Names(p->children());
        line += " children=" + Names(transform()->children());
        journal.push_back(line);
    }
};

// The name is given to Create, before the Witness is attached, so its lines carry the right name
// from the start.
GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->AddComponent<Witness>();
    return g;
}

class Teardown : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        LogBuffer::echoToStderr = false;
    }
    void TearDown() override { LogBuffer::echoToStderr = true; }
    Engine engine;
};

TEST_F(Teardown, ASubtreeDisablesThenDestroysParentsFirstWhileTheTreeIsWhole) {
    GameObject* p = Make("P");
    GameObject* a = Make("A", p);
    Make("A1", a);
    Make("B", p);
    Make("Q");
    Destroy(p);
    engine.Frame(1 / 60.f);
    // The whole subtree is disabled before anything in it is destroyed, both times depth first, so
    // A1 comes before B. B still lists A as a sibling although A has had its OnDestroy: the tree
    // comes apart after the last callback.
    std::vector<std::string> expected{
        "P.OnDisable", "A.OnDisable", "A1.OnDisable", "B.OnDisable",
        "P.OnDestroy parent=- children=A,B",
        "A.OnDestroy parent=P siblings=A,B children=A1",
        "A1.OnDestroy parent=A siblings=A1 children=",
        "B.OnDestroy parent=P siblings=A,B children=",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Roots(), "Q");
    EXPECT_EQ(Object::LiveCount(), 3u) << "Q, its transform and its witness";
}

TEST_F(Teardown, SiblingsGoInTheOrderTheyWereDestroyedAndLaterOnesSeeTheEarlierGone) {
    GameObject* board = GameObject::Create("board");
    std::vector<Ref<GameObject>> balls;
    for (const char* n : {"b0", "b1", "b2", "b3", "b4"}) balls.push_back(Ref<GameObject>(Make(n, board)));
    Destroy(balls[3].get());
    Destroy(balls[1].get());
    engine.Frame(1 / 60.f);
    // Two separate Destroy calls are carried out one after the other, each through to its end: b3
    // goes first and still sees all five, then b1 finds b3 gone from the list.
    std::vector<std::string> expected{
        "b3.OnDisable", "b3.OnDestroy parent=board siblings=b0,b1,b2,b3,b4 children=",
        "b1.OnDisable", "b1.OnDestroy parent=board siblings=b0,b1,b2,b4 children=",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Names(board->transform()->children()), "b0,b2,b4");
    EXPECT_EQ(board->transform()->childCount(), 3);
    // b4 moves from index 4 to 2 as the two before it leave, so the indexes close up without gaps.
    EXPECT_EQ(balls[4]->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(board->transform()->GetChild(1)->gameObject(), balls[2].get());
    Make("b5", board);
    EXPECT_EQ(Names(board->transform()->children()), "b0,b2,b4,b5") << "new children go last";
}

TEST_F(Teardown, RootsAndTheSceneKeepTheirOrderAsObjectsLeaveAndCome) {
    std::vector<Ref<GameObject>> roots;
    for (const char* n : {"r0", "r1", "r2", "r3", "r4"}) roots.push_back(Ref<GameObject>(Make(n)));
    Destroy(roots[1].get());
    Destroy(roots[3].get());
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Roots(), "r0,r2,r4");
    Make("r5");
    // Moving r4 under r0 takes it out of the roots but not out of the scene, so it is missing from
    // Roots and still counted among the four objects.
    roots[4]->transform()->SetParent(roots[0]->transform());
    EXPECT_EQ(Roots(), "r0,r2,r5");
    EXPECT_EQ(roots[2]->transform()->GetSiblingIndex(), 1);
    std::string order;
    for (auto& g : engine.activeScene().objects()) order += g->name;
    EXPECT_EQ(order, "r0r2r4r5") << "creation order, the renderer's tie-break";
    EXPECT_EQ(engine.activeScene().objectCount(), 4u);
}

TEST_F(Teardown, UnloadingASceneDestroysItsRootsInOrderAndOnDestroyMayDestroyMore) {
    struct Chain : Witness {
        Ref<GameObject> next;
        // This runs while the scene is being unloaded, so the Destroy made here misses that round
        // and is carried out a frame later.
        void OnDestroy() override {
            Witness::OnDestroy();
            if (next) Destroy(next.get());
        }
    };
    engine.sceneManager().Add("Level", 0, [] {
        GameObject* r0 = Make("r0");
        Make("c0", r0);
        GameObject* r1 = GameObject::Create("r1");
        r1->AddComponent<Chain>()->next = Ref<GameObject>(Make("kept"));
        // "kept" is moved out of the scene's reach, so the unload does not take it and its end can
        // be due to the Chain alone.
        DontDestroyOnLoad(r1->GetComponent<Chain>()->next.get());
    });
    engine.sceneManager().Add("Empty", 1, [] {});
    engine.LoadFirstScene("Level");
    journal.clear();
    SceneManager::LoadScene("Empty");
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);  // what an OnDestroy destroyed goes at the end of the next frame
    // Here the roots are separate subtrees: r0 and its child are finished completely before r1 is
    // disabled.
    std::vector<std::string> expected{
        "r0.OnDisable", "c0.OnDisable", "r0.OnDestroy parent=- children=c0", "c0.OnDestroy parent=r0 siblings=c0 children=",
        "r1.OnDisable", "r1.OnDestroy parent=- children=",
        "kept.OnDisable", "kept.OnDestroy parent=- children=",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Roots(), "");
    EXPECT_TRUE(engine.persistentScene().rootObjects().empty());
}

}  // namespace
