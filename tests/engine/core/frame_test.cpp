// The frame loop: lifecycle order, fixed steps and time scale, deferred destruction and loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"

using namespace engine;

namespace {

// Components write their callbacks into this shared journal while the tests advance the engine by
// hand, one Frame call at a time, and then compare the journal, the step counts or the handles.
// What shows up before a Frame call ran at once; what shows up after it was put off to the frame
// or to its end. The journal outlives a single test, so the fixture empties it before each one.
// Several tests define small behaviours of their own that act from inside Update, because
// destroying, loading or switching objects in the middle of a pass is what they examine.
std::vector<std::string> journal;

// tagName is read when a callback runs. On an active object outside a build, Awake and OnEnable
// have already written "r" by the time AddComponent returns, so a name set afterwards shows up
// from Start onwards.
struct Recorder : Behaviour {
    std::string tagName = "r";
    int fixedSteps = 0;
    int updates = 0;
    void Awake() override { journal.push_back(tagName + ".Awake"); }
    void OnEnable() override { journal.push_back(tagName + ".OnEnable"); }
    void Start() override { journal.push_back(tagName + ".Start"); }
    void FixedUpdate() override { ++fixedSteps; }
    // Just the first Update is written, so running more frames does not lengthen the expected
    // journal.
    void Update() override {
        if (updates++ == 0) journal.push_back(tagName + ".Update");
    }
    void OnDisable() override { journal.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tagName + ".OnDestroy"); }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    // The engine is built with the fixture, before SetUp, and ends after the test body, so
    // anything its end writes to the journal is wiped by the next SetUp.
    Engine engine;
};

}  // namespace

TEST_F(FrameTest, LifecycleRunsAwakeEnableStartThenUpdate) {
    // No frame has run when the journal is first compared: Awake and OnEnable happen inside
    // AddComponent, and Start waits for the frame.
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    // Switching off and on calls OnDisable and OnEnable at once, without a frame between, and does
    // not repeat Awake.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    EXPECT_EQ(journal.back(), "r.OnEnable");
    EXPECT_EQ(journal[journal.size() - 2], "r.OnDisable");
}

TEST_F(FrameTest, ObjectsMadeDuringABuildWakeWhenItEnds) {
    Prefab prefab;
    prefab.name = "thing";
    prefab.build = [](GameObject& go) {
        // Outside a build this call would wake the component before returning and write "r.Awake"
        // ahead of "built".
        auto* r = go.AddComponent<Recorder>();
        journal.push_back("built");
        r->tagName = "configured";  // fields set by the builder are seen by Awake
    };
    Instantiate(prefab);
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "configured.Awake", "configured.OnEnable"}));
}

TEST_F(FrameTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    // A component added to an inactive object does not wake, and a frame passing does not change
    // that. The later SetActive(true) brings Awake and OnEnable, and the frame after it Start and
    // Update.
    go->AddComponent<Recorder>();
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// expectedSteps is frames * frameSeconds * timeScale divided by the 0.02 s step: 60 frames of 1/60
// s at scale 0.5 are 0.5 s of scaled time, so 25 steps.
struct StepCase {
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase; without it a failing case is printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frameSeconds << " s at time scale " << c.timeScale;
}

// WithParamInterface adds GetParam without a second Test base, which FrameTest already brings.
class FixedStepTest : public FrameTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowTheTimeScale) {
    const StepCase c = GetParam();
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Time::timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) engine.Frame(c.frameSeconds);
    EXPECT_EQ(r->fixedSteps, c.expectedSteps);
}

// A 1/60 s frame is shorter than a step, so some frames run none, while a 0.1 s frame must run
// five: ten of them give 50.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(StepCase{1, 1 / 60.f, 60, 50},   // one second at 60 Hz
                                           StepCase{0.5f, 1 / 60.f, 60, 25},
                                           StepCase{0, 1 / 60.f, 60, 0},
                                           StepCase{1, 0.1f, 10, 50},      // slow frames catch up
                                           StepCase{2, 1 / 30.f, 30, 100}));

TEST_F(FrameTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            // The test runs a single frame, so this Update is called once and the victim is still
            // alive when it is handed over.
            Destroy(victim.get());
            sawVictimAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject* victim = GameObject::Create("victim");
    auto* child = GameObject::Create("child", victim->transform())->AddComponent<Recorder>();
    child->tagName = "child";
    // The handle is taken before the frame because the raw child pointer dangles after it. Its
    // reading empty shows that destroying the parent takes the child along.
    Ref<Recorder> childRef(child);
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(killer->victim);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "child.OnDestroy");
}

TEST_F(FrameTest, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> go(GameObject::Create("a"));
    Destroy(go.get(), 0.5f);
    // 29 frames are about 0.483 s, short of the delay, and two more make about 0.517 s. The test
    // steps over frame 30, where rounding would decide the result.
    for (int i = 0; i < 29; ++i) engine.Frame(1 / 60.f);
    EXPECT_TRUE(go);
    for (int i = 0; i < 2; ++i) engine.Frame(1 / 60.f);
    EXPECT_FALSE(go);
}

TEST_F(FrameTest, RefNeverResurrectsOnSlotReuse) {
    Ref<GameObject> old(GameObject::Create("old"));
    Destroy(old.get());
    engine.Frame(1 / 60.f);
    GameObject* fresh = GameObject::Create("fresh");  // likely reuses the freed slot
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    // Comparing handles must look at more than the slot: if the new object took the old one's
    // place, the two still have to differ.
    EXPECT_NE(Ref<GameObject>(fresh), old);
}

TEST_F(FrameTest, SceneLoadHappensAtEndOfFrameAndKeepsSurvivors) {
    engine.sceneManager().Add("First", 0, [] {
        GameObject::Create("first")->AddComponent<Recorder>()->tagName = "first";
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>()->tagName = "keeper";
        DontDestroyOnLoad(keeper);
    });
    engine.sceneManager().Add("Second", 1, [] { GameObject::Create("second")->AddComponent<Recorder>()->tagName = "second"; });
    engine.LoadFirstScene("First");
    engine.Frame(1 / 60.f);
    // The keeper has written its Start and first Update by now, so any keeper line after this
    // point would mean that the load disturbed it.
    journal.clear();

    struct Loader : Behaviour {
        bool stillThere = false;
        void Update() override {
            SceneManager::LoadScene(1);
            // LoadScene has just returned and the old scene can still be found, which shows that
            // the call merely books the load for the end of the frame.
            stillThere = GameObject::Find("first") != nullptr;
        }
    };
    Ref<Loader> loader(GameObject::Find("keeper")->AddComponent<Loader>());
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(loader->stillThere);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    // The old scene is gone before the new one wakes; the survivor saw no OnDestroy.
    std::vector<std::string> expected{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameTest, BackgroundLoadIsHeldUntilActivationIsAllowed) {
    engine.sceneManager().Add("Menu", 0, [] { GameObject::Create("menu"); });
    engine.sceneManager().Add("Game", 1, [] { GameObject::Create("game")->AddComponent<Recorder>()->tagName = "game"; });
    engine.LoadFirstScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    // However many frames pass, a held load stops at 0.9 and leaves the old scene in place.
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    EXPECT_TRUE(journal.empty()) << "the held scene must not wake";
    op->allowSceneActivation = true;
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);
    // The frame before this one swapped the scenes and woke the new object; its Start and Update
    // need a frame of their own.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Awake", "game.OnEnable", "game.Start", "game.Update"}));
}

TEST_F(FrameTest, LoadingAnUnknownSceneLogsAndStays) {
    engine.sceneManager().Add("Menu", 0, [] { GameObject::Create("menu"); });
    engine.LoadFirstScene("Menu");
    SceneManager::LoadScene("Nowhere");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(LogBuffer::Contains("Nowhere"));
}

TEST_F(FrameTest, TimeInsideAFixedStepIsTheStepsOwn) {
    struct StepClock : Behaviour {
        std::vector<double> times;
        void FixedUpdate() override { times.push_back(Time::time); }
    };
    auto* c = GameObject::Create("clock")->AddComponent<StepClock>();
    engine.Frame(0.1f);  // one long frame: five steps, each at its own time
    ASSERT_EQ(c->times.size(), 5u);
    // The steps read 0.02, 0.04 and so on up to 0.10; a clock that moved once per frame would give
    // five equal values.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(c->times[i], 0.02 * static_cast<double>(i + 1), 1e-6);
    EXPECT_NEAR(Time::time, 0.1, 1e-6);
}

TEST_F(FrameTest, UpdatesFollowAttachOrderAsBehavioursComeAndGoDuringThePass) {
    // "a" switches others on and off from its Update; what comes later in attach order answers
    // in the same pass, what is made during the pass waits for the next frame.
    struct Switcher : Behaviour {
        std::string name;
        Ref<GameObject> wake, silence;
        bool spawn = false;
        void Update() override {
            journal.push_back(name);
            if (wake) wake->SetActive(true);
            if (silence) silence->SetActive(false);
            if (spawn) {
                // The name is set after AddComponent but before the newcomer's first Update, which
                // is where it is written.
                GameObject::Create("late")->AddComponent<Switcher>()->name = "late";
                spawn = false;
            }
        }
    };
    auto make = [](const std::string& name) {
        auto* s = GameObject::Create(name)->AddComponent<Switcher>();
        s->name = name;
        return s;
    };
    Switcher* a = make("a");
    Switcher* b = make("b");
    Switcher* c = make("c");
    Switcher* d = make("d");
    make("graphic-like");  // turns out to have work every frame too
    engine.Frame(1 / 60.f);
    c->gameObject()->SetActive(false);
    journal.clear();
    a->wake = Ref<GameObject>(c->gameObject());
    a->silence = Ref<GameObject>(d->gameObject());
    a->spawn = true;
    engine.Frame(1 / 60.f);
    // c was off when the frame began but runs in its old place after b, because a woke it before
    // its turn came. d was silenced before its turn, and "late" has to wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "graphic-like"}));
    a->wake = nullptr;
    a->silence = nullptr;
    b->wake = Ref<GameObject>(d->gameObject());
    journal.clear();
    engine.Frame(1 / 60.f);
    // d is back between c and "graphic-like", so switching off and on keeps a behaviour's place,
    // while "late" joins at the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d", "graphic-like", "late"}));
}
