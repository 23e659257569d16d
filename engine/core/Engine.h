// The engine of one run (or one test): services, the scene list, the loaded scenes, the update
// lists, sequences, scheduled calls and subsystems. Frame(dt) runs one frame in this order:
//  1 input  2 fixed steps of 0.02 s scaled time (FixedUpdate, physics, triggers)
//  3 Start for new components, then Update  4 scheduled calls and sequences  5 tweens
//  6 LateUpdate  7 destruction queue, then a pending scene load  8 render
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/services/Services.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class InputState;
class ObjectTable;
class Transform;
class UIIndex;

class Engine {
public:
    explicit Engine(Services services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run. Only one exists at a time.
    static Engine& current();
    static bool exists();
    /// Adds a function every engine made from now on calls first, before anything is built: the
    /// game's own statics (a live controller's `instance`, a shared flag or event) start fresh
    /// with each engine. Adding the same function again does nothing.
    static void AddStartHook(void (*hook)());

    /// One frame of `realSeconds` (scaled by Time::timeScale for game time).
    void Frame(float realSeconds);

    Services& services() { return services_; }
    /// This engine's object slots (every Ref resolves through them).
    ObjectTable& objects() { return *objects_; }
    /// This engine's pointer and keys (read through the Input statics).
    InputState& input() { return *input_; }
    /// This engine's index of live user-interface components by object.
    UIIndex& uiIndex() { return *uiIndex_; }
    SceneManager& sceneManager() { return scenes_; }
    /// Where this frame's time goes, phase by phase (off unless someone turns it on).
    FramePhases& phases() { return phases_; }
    /// The scene new objects go to (the one being built during a load).
    Scene& activeScene() { return *active_; }
    /// Objects kept by DontDestroyOnLoad.
    Scene& persistentScene() { return *persistent_; }
    /// Loads the first scene at once (before the first frame), by name.
    void LoadFirstScene(const std::string& name);

    /// The subsystem of type T, made on first use.
    template <class T>
    T& System() {
        auto it = systemsByType_.find(typeid(T));
        if (it != systemsByType_.end()) return *static_cast<T*>(it->second);
        auto sys = std::make_unique<T>();
        T* raw = sys.get();
        systemsByType_[typeid(T)] = raw;
        systems_.push_back(std::move(sys));
        return *raw;
    }
    template <class T>
    T* FindSystem() {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    bool quitRequested = false;   // set by Device::Quit; the front end ends the loop

    // ---- used by the object model (not by game code) ----
    GameObject* CreateObject(std::string name, Transform* parent, bool ui);
    void ComponentAttached(Component* c);
    void ActivationChanged(GameObject* root);
    void BehaviourEnabledChanged(Behaviour* b);
    void RequestDestroy(Object* target, float delay);
    void KeepAcrossLoads(GameObject* root);
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async);
    /// While a build is open (scene load, Instantiate) Awake/OnEnable wait for its end.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    /// Where CreateObject puts new objects now: the scene a load is building, else the live one.
    Scene& targetScene() { return building_ ? *building_ : *active_; }

    SequenceHandle StartSequence(Behaviour* owner, Sequence seq);
    void StopSequence(Behaviour* owner, SequenceHandle h);
    void StopAllSequences(Behaviour* owner);
    size_t RunningSequenceCount(const Behaviour* owner) const;
    void AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float period, std::string name);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool HasInvokes(const Behaviour* owner, const std::string* name) const;

    /// Every behaviour, in the order they were attached (entries may be null after destruction).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    struct RunningSequence {
        uint64_t id;
        ObjectId owner;
        Sequence sequence;
        bool stopped = false;
    };
    struct ScheduledCall {
        ObjectId owner;
        std::function<void()> fn;
        double due;
        float period;  // < 0: once
        std::string name;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> async;  // null: an immediate load
    };

    // Per-frame calls: one list per phase of the live behaviours, in the order they were
    // attached. An entry is cleared in O(1) when its behaviour stops being live or turns out to
    // have no such work (the lists close up at the end of the frame); a behaviour going live
    // makes the lists be drawn again from `behaviours_`. A frame so never walks the behaviours of
    // hidden screens or those with nothing to do, and calls the rest as a walk of every
    // behaviour in attach order would.
    enum CallPhase { kFixedUpdateCalls, kUpdateCalls, kLateUpdateCalls, kCallPhases };
    struct CallList {
        std::vector<Behaviour*> items;
        bool holes = false;
        bool stale = true;   // someone went live since it was drawn
    };
    void RunCalls(CallPhase phase, void (Behaviour::*call)(), bool Behaviour::*none);
    void RebuildCalls(CallPhase phase, bool Behaviour::*none);
    void LeaveCalls(Behaviour* b, CallPhase phase);
    void LeaveAllCalls(Behaviour* b);
    void CloseCallLists();

    void RunStarts();
    void RunFixedSteps();
    void RunScheduled();
    void RunSequences();
    void ProcessDestroyQueue();
    void ProcessSceneLoad();
    std::vector<Ref<Behaviour>> BuildScene(const std::string& name, Scene& into);
    void GoLive(std::unique_ptr<Scene> next, std::vector<Ref<Behaviour>> awake);
    void DropStaged();
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DestroySceneObjects(Scene& scene);
    void Notify(Behaviour* b);
    /// Every behaviour of the subtree, depth first, each object's in attach order (as
    /// GetComponentsInChildren<Behaviour>(true) finds them).
    static std::vector<Behaviour*> BehavioursIn(GameObject* root);
    void Unregister(Behaviour* b);
    void FlushPendingAwake();

    // The slot table comes first and goes last: every object of the members below lives in it.
    std::unique_ptr<ObjectTable> objects_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<UIIndex> uiIndex_;
    Services services_;
    SceneManager scenes_;
    FramePhases phases_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> staged_;   // a background load, built and held
    std::shared_ptr<AsyncOperation> stagedOp_;
    std::vector<Ref<Behaviour>> stagedAwake_;
    Scene* building_ = nullptr;       // where CreateObject puts new objects while a load builds

    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unordered_map<std::type_index, Subsystem*> systemsByType_;

    std::vector<Behaviour*> behaviours_;
    CallList calls_[kCallPhases];
    uint64_t nextAttachOrder_ = 1;
    bool behavioursDirty_ = false;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    uint64_t nextSequenceId_ = 1;
    std::vector<std::unique_ptr<ScheduledCall>> scheduled_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<PendingLoad> pendingLoads_;
    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingAwake_;
    std::vector<Ref<Behaviour>> pendingStart_;  // went live and have not started yet
    double fixedAccumulator_ = 0;

    static inline Engine* current_ = nullptr;
};

}  // namespace engine
