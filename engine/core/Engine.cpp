/*
 * Runs the game loop and drives scenes, behaviours, sequences, scheduled calls and destruction.
 * Frame moves the clock on, then runs its stages in a fixed order. Destroying an object or loading
 * a scene in the middle of a stage only queues the work, which is done late in the frame when no
 * pass is walking the lists. Notify turns active and enabled state into Awake, OnEnable and
 * OnDisable; it also queues behaviours for RunStarts and marks the call lists stale, so that
 * RunCalls draws them again.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Holes.h"
#include "engine/scene/DeferredParts.h"
#include "engine/object/ObjectTable.h"
#include "engine/ui/UIIndex.h"
#include "engine/services/AdMediation.h"

namespace engine {

// A static inside a function is built at first use, so hooks can be added even while other static
// objects are still being initialised.
static std::vector<void (*)()>& StartHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// Adding the same hook twice keeps one entry, so it runs once for each engine constructed.
void Engine::AddStartHook(void (*hook)()) {
    auto& hooks = StartHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

Engine::Engine(Services services)
    : objects_(std::make_unique<ObjectTable>()),
      input_(std::make_unique<InputState>()),
      uiIndex_(std::make_unique<UIIndex>()),
      services_(std::move(services)) {
    assert(!current_ && "only one engine at a time");
    current_ = this;
    ObjectTable::SetCurrent(objects_.get());
    services_.FillMissing();
    Time::Reset();
    // Hooks find the object table, the services and a reset clock ready, but no scene exists yet,
    // so they cannot create objects.
    for (auto hook : StartHooks()) hook();
    // A nameless scene stands in until the first load, so active_ is not null and CreateObject has
    // somewhere to put things.
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still reach subsystems and services), then the rest.
    if (staged_) DestroySceneObjects(*staged_);
    DestroySceneObjects(*active_);
    DestroySceneObjects(*persistent_);
    sequences_.clear();
    scheduled_.clear();
    systems_.clear();
    systemsByType_.clear();
    // Cleared only after the objects are gone, because their OnDisable and OnDestroy may still
    // look up objects or call Engine::current().
    ObjectTable::SetCurrent(nullptr);
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no engine is running");
    return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::Frame(float realSeconds) {
    // A negative step counts as zero, so the clocks cannot run backwards.
    realSeconds = std::max(0.f, realSeconds);
    // Only the scaled clock is clamped. With maximumDeltaTime 0.1 and timeScale 0.5, a 2 s hitch
    // gives deltaTime 0.05 while unscaledTime grows by the full 2.
    float clamped = std::min(realSeconds, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = realSeconds;
    Time::unscaledTime += realSeconds;
    Time::deltaTime = clamped * Time::timeScale;
    Time::time += Time::deltaTime;
    ++Time::frameCount;  // this frame's number, from 1
    phases_.toTimeline = Time::frameCount == 1;  // the first frame's phases end the start's timeline
    phases_.Begin();

    // 1. input (advert notices arrive here too, on the main thread); a press may reach any part
    // of the scene, so the parts still waiting to be built are built first
    if (input_->pressQueued()) DeferredParts::BuildAll();
    input_->BeginFrame();
    services_.ads->Tick(realSeconds);
    // Walked by index with the size read each time, so the loop stays valid if a callback appends
    // a system.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    phases_.Mark("input");

    // 2. fixed steps (new components start first, so nothing steps before its Start)
    RunStarts();
    RunFixedSteps();
    phases_.Mark("fixed steps");

    // 3. Start, then Update
    RunStarts();
    // Worked out again because a fixed step or a Start may have changed timeScale; Update then
    // sees the new scale at once, though Time::time has already moved by the old one.
    Time::deltaTime = clamped * Time::timeScale;
    RunCalls(kUpdateCalls, &Behaviour::Update, &Behaviour::noUpdate_);
    phases_.Mark("update");

    // 4. scheduled calls and sequences
    RunScheduled();
    RunSequences();
    phases_.Mark("sequences");

    // 5. tweens
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens();
    phases_.Mark("tweens");

    // 6. LateUpdate
    RunCalls(kLateUpdateCalls, &Behaviour::LateUpdate, &Behaviour::noLateUpdate_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    phases_.Mark("late update");

    // 7. destruction, then a scene load
    ProcessDestroyQueue();
    phases_.Mark("destroy");
    // Comes after the destroy queue, so objects asked to go this frame are gone before a new scene
    // wakes.
    ProcessSceneLoad();
    phases_.Mark("scene load");
    // Closing holes moves behaviours to new indexes, so it waits until the passes are over, and
    // each one moved is told its new slot.
    holes::Close(behaviours_, behavioursDirty_, [](Behaviour& b, size_t i) { b.updateSlot_ = i; });
    CloseCallLists();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    phases_.Mark("end of frame");

    // 8. render
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
}

// Calls one method on the live, started behaviours in attach order. The list may change under the
// loop: a behaviour that leaves turns into a null entry, and one that goes live marks the list
// stale.
void Engine::RunCalls(CallPhase phase, void (Behaviour::*call)(), bool Behaviour::*none) {
    CallList& list = calls_[phase];
    const uint64_t limit = nextAttachOrder_;  // behaviours attached during the pass wait for the next
    if (list.stale) RebuildCalls(phase, none);
    uint64_t last = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        if (!b) continue;
        // The list is in attach order, so everything after this one is also too new for this pass.
        if (b->attachOrder_ >= limit) break;
        last = b->attachOrder_;
        // Live behaviours are listed before their Start has run; they are passed over here until
        // RunStarts has reached them.
        if (!b->live_ || !b->started_) continue;
        (b->*call)();
        if (b->*none) LeaveCalls(b, phase);  // the base form ran: it has no such work
        if (list.stale) {
            // Someone went live during the call: draw the list again and go on after this one,
            // so one that comes later in attach order still gets its call in this pass.
            RebuildCalls(phase, none);
            // Indexes from the old list mean nothing in the new one, so the place is found again
            // by attach order. If 3 was just called and the new list holds 1, 3, 4, the search
            // stops at 4.
            i = 0;
            while (i < list.items.size() && list.items[i]->attachOrder_ <= last) ++i;
            // Makes up for the loop's own ++i. At index 0 this wraps round, and the increment
            // brings it back to 0.
            --i;
        }
    }
}

// Builds the list of one phase from behaviours_, leaving out those already known to have only the
// base form of the method. The old members lose their bit first, so inCalls_ matches the new list
// even for those that do not return.
void Engine::RebuildCalls(CallPhase phase, bool Behaviour::*none) {
    CallList& list = calls_[phase];
    // Each phase has its own bit in inCalls_: phase 0 is 1, phase 1 is 2, phase 2 is 4.
    const unsigned char bit = static_cast<unsigned char>(1u << phase);
    for (Behaviour* b : list.items)
        if (b) b->inCalls_ &= static_cast<unsigned char>(~bit);
    list.items.clear();
    list.holes = false;
    list.stale = false;
    for (Behaviour* b : behaviours_) {
        if (!b || !b->live_ || b->*none) continue;
        b->inCalls_ |= bit;
        b->callSlot_[phase] = list.items.size();
        list.items.push_back(b);
    }
}

void Engine::LeaveAllCalls(Behaviour* b) {
    for (int p = 0; p < kCallPhases; ++p) LeaveCalls(b, static_cast<CallPhase>(p));
}

// Takes a behaviour off one list without moving the others, so their callSlot_ stays right and a
// pass under way can go on. The bit tells whether callSlot_ is valid; without it a second call
// could clear an entry that now belongs to another behaviour.
void Engine::LeaveCalls(Behaviour* b, CallPhase phase) {
    unsigned char bit = static_cast<unsigned char>(1u << phase);
    if (!(b->inCalls_ & bit)) return;
    b->inCalls_ &= static_cast<unsigned char>(~bit);
    calls_[phase].items[b->callSlot_[phase]] = nullptr;
    calls_[phase].holes = true;
}

void Engine::CloseCallLists() {
    for (int p = 0; p < kCallPhases; ++p)
        holes::Close(calls_[p].items, calls_[p].holes, [p](Behaviour& b, size_t i) { b.callSlot_[p] = i; });
}

void Engine::RunStarts() {
    // Only behaviours that went live since the last pass are looked at; a Start may make more,
    // and those start in this same pass.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // The batch is taken out first, so a Start that queues more does not change the vector
        // being walked.
        batch.swap(pendingStart_);
        for (const Ref<Behaviour>& r : batch) {
            Behaviour* b = r.get();
            // One that was disabled meanwhile is dropped here; Notify queues it again when it next
            // goes live. The started_ test also covers a behaviour queued twice by being switched
            // off and on before its Start.
            if (b && b->live_ && !b->started_ && b->registered_) {
                b->started_ = true;
                b->Start();
            }
        }
    }
}

// Runs as many whole fixed steps as the scaled time gathered so far allows and keeps the rest.
// With a step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over. A fixedDeltaTime
// of zero or less runs none, as the loop would otherwise not end.
void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    double frameTime = Time::time;
    // Float sums drift; a hair of slack keeps 0.02 + 0.02 + ... from losing a step.
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        // Inside a step, time is the step's own, so work timed per step follows the steps, not
        // the frames (a long frame runs several steps at their own times).
        Time::fixedTime += Time::fixedDeltaTime;
        Time::time = Time::fixedTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        RunCalls(kFixedUpdateCalls, &Behaviour::FixedUpdate, &Behaviour::noFixedUpdate_);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
    }
    // The slack in the loop test can let a step through a hair early, which leaves a tiny negative
    // rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    // The steps borrowed deltaTime and time for their own values; the stages that follow need the
    // frame's.
    Time::deltaTime = frameDelta;
    Time::time = frameTime;
}

void Engine::RunScheduled() {
    // Calls added by a callback lie past this count and wait for the next frame. Each call is held
    // by pointer, so it stays put when the vector grows.
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduledCall* call = scheduled_[i].get();
        if (call->cancelled) continue;
        // The owner is looked up by id, so a call whose owner has been destroyed is dropped
        // instead of run.
        if (!Object::Find(call->owner)) { call->cancelled = true; continue; }
        if (Time::time + 1e-9 < call->due) continue;
        // A negative period means once only. A repeating call moves on from its due time, not from
        // now, so it does not drift: due at 2.0 with period 0.5, it is next due at 2.5 even if it
        // ran at 2.1. It runs at most once a frame, and the smallest period is 0.0001.
        if (call->period >= 0) call->due += std::max(call->period, 1e-4f);
        else call->cancelled = true;
        // The state was updated before the call, so a callback that cancels its own repetition is
        // not overruled afterwards.
        auto fn = call->fn;  // the call may cancel or add calls
        fn();
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const auto& c) { return c->cancelled; }),
                     scheduled_.end());
}

void Engine::RunSequences() {
    // A sequence started during this pass has already run to its first wait in StartSequence, so
    // it is left for the next frame.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningSequence* rs = sequences_[i].get();
        if (rs->stopped) continue;
        auto* owner = static_cast<Behaviour*>(Object::Find(rs->owner));
        // An inactive object ends its sequences for good; they do not resume when it is activated
        // again. Disabling only the behaviour does not end them.
        if (!owner || !owner->gameObject()->activeInHierarchy()) { rs->stopped = true; continue; }
        if (!Sequence::Ready(rs->sequence.handle())) continue;
        Sequence::Step(rs->sequence.handle());
        if (rs->sequence.done()) rs->stopped = true;
    }
    // Frames are destroyed here, never while running (a sequence may stop itself).
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const auto& s) { return s->stopped; }),
                     sequences_.end());
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent, bool ui) {
    // The parent's scene wins, then the scene being built, then the active one. This is how
    // objects made by a scene builder land in the new scene while the old one is still active.
    Scene* scene = parent ? parent->gameObject()->scene() : (building_ ? building_ : active_.get());
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    scene->AddObject(std::move(go));
    raw->InitTransform(ui);
    scene->AddRoot(raw);
    if (parent) raw->Reparent(parent);
    return raw;
}

// Collects the behaviours of a whole subtree, parents before children and siblings in order. It
// returns a copy, so callers can run callbacks that change the hierarchy while they walk the
// result.
std::vector<Behaviour*> Engine::BehavioursIn(GameObject* root) {
    std::vector<Behaviour*> out;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            if (c->isBehaviour_) out.push_back(static_cast<Behaviour*>(c.get()));
        const auto& kids = g->transform_->children();
        // Pushed last to first, because the stack hands back the newest: for children A and B, A
        // and all below it come out before B.
        for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]->gameObject());
    }
    return out;
}

// Registers a new behaviour at the end of behaviours_ with the next attach number, which puts the
// list in the order RunCalls relies on. Components of other kinds need nothing here. Outside a
// build the behaviour wakes at once; inside one it waits in pendingAwake_.
void Engine::ComponentAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    c->isBehaviour_ = true;
    b->registered_ = true;
    b->updateSlot_ = behaviours_.size();
    b->attachOrder_ = nextAttachOrder_++;
    behaviours_.push_back(b);
    if (buildDepth_ > 0) pendingAwake_.push_back(Ref<Behaviour>(b));
    else Notify(b);
}

// Brings a behaviour in line with its current state. It can be called at any time and as often as
// needed: Awake runs once, and OnEnable and OnDisable run only when live_ changes.
void Engine::Notify(Behaviour* b) {
    GameObject* go = b->gameObject();
    bool activeObj = go->activeInHierarchy() && !go->destroyPending() && !b->destroyPending();
    if (activeObj && !b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    // The active state is read again because Awake may have switched the object or the behaviour
    // off; OnEnable is then skipped.
    bool want = activeObj && b->enabled_ && go->activeInHierarchy();
    if (want && !b->live_) {
        // Set before OnEnable runs, so a nested Notify from inside it does not enable the
        // behaviour a second time.
        b->live_ = true;
        // All phases are marked, since a behaviour going live may belong in each of them. Going
        // off needs no redraw, as LeaveAllCalls only leaves holes.
        for (CallList& list : calls_) list.stale = true;
        if (!b->started_) pendingStart_.push_back(Ref<Behaviour>(b));
        b->OnEnable();
    } else if (!want && b->live_) {
        b->live_ = false;
        LeaveAllCalls(b);
        b->OnDisable();
    }
    if (!go->activeInHierarchy()) StopAllSequences(b);
}

void Engine::ActivationChanged(GameObject* root) {
    if (buildDepth_ > 0) {
        // Inside a build only objects already awake react now; the rest wait for EndBuild.
        for (Behaviour* b : BehavioursIn(root))
            if (b->awoken_) Notify(b);
        return;
    }
    for (Behaviour* b : BehavioursIn(root)) Notify(b);
}

void Engine::BehaviourEnabledChanged(Behaviour* b) {
    // During a build an unawakened behaviour is only noted as changed; the Notify after the build
    // reads its final enabled state.
    if (buildDepth_ > 0 && !b->awoken_) return;
    Notify(b);
}

void Engine::BeginBuild() { ++buildDepth_; }

// Builds nest, and only the outermost end wakes what was added, when the whole structure stands.
void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    // Awake and OnEnable in the order the components were added; an Awake may add more.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        // A nested flush may already have handled an entry; Notify does not wake it a second time.
        if (Behaviour* b = pendingAwake_[i].get()) Notify(b);
    }
    pendingAwake_.clear();
}

// Marks an object or component for destruction and queues its id; the work itself is done by
// ProcessDestroyQueue. The pending flag keeps one target from being queued twice. A delay counts
// in scaled time, and until it runs out the target is not marked and works as usual.
void Engine::RequestDestroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroys_.push_back({target->id(), Time::time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // A component that is no Transform casts to null and so does not match; only the object's
        // own transform is refused.
        if (dynamic_cast<Transform*>(c) == c->gameObject()->transform()) {
            LogWarning("Destroy: a Transform cannot be removed from its object (", c->gameObject()->name, ")");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(target->id());
}

void Engine::ProcessDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> due;
        // Those still waiting move to the front and the due ones to the back, both in their old
        // order. At time 5, dues of 4, 7 and 5 become 7 followed by 4 and 5, and the last two are
        // taken off.
        auto waiting = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                             [](const DelayedDestroy& d) { return Time::time + 1e-9 < d.due; });
        due.assign(waiting, delayedDestroys_.end());
        delayedDestroys_.erase(waiting, delayedDestroys_.end());
        for (const DelayedDestroy& d : due)
            if (Object* o = Object::Find(d.target)) RequestDestroy(o, 0);
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* o = Object::Find(id);
            // Already gone, for instance freed together with a parent earlier in the queue.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
}

// Cuts a behaviour out of every engine list before it is freed. The slot becomes a hole, so the
// indexes of the others still hold. A second call does nothing.
void Engine::Unregister(Behaviour* b) {
    if (!b->registered_) return;
    holes::Punch(behaviours_, b->updateSlot_, b, behavioursDirty_);  // closed up at the end of the frame
    LeaveAllCalls(b);
    b->registered_ = false;
    StopAllSequences(b);
    CancelInvokes(b, nullptr);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) { b->live_ = false; b->OnDisable(); }
        // OnDestroy pairs with Awake: a behaviour that never woke gets neither.
        if (b->awoken_) b->OnDestroy();
        Unregister(b);
    }
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so this comes last.
    if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyObjectNow(GameObject* go) {
    // The whole subtree: OnDisable for everything first, then OnDestroy, then free children first.
    std::vector<Behaviour*> all = BehavioursIn(go);
    for (Behaviour* b : all) {
        // live_ is cleared before the callback, so OnDisable cannot be triggered again from inside
        // itself.
        if (b->live_) { b->live_ = false; b->OnDisable(); }
    }
    for (Behaviour* b : all) {
        if (b->awoken_) b->OnDestroy();
        Unregister(b);
    }
    // Built with a stack that remembers the next child to visit. If go has children A and B, and A
    // has C, the order is C, A, B, go.
    std::vector<GameObject*> order;  // post-order: children before parents
    std::vector<std::pair<GameObject*, size_t>> stack{{go, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < node->transform()->children().size()) {
            // The child is read and next is advanced before the push, because growing the stack
            // may leave the references node and next dangling.
            GameObject* child = node->transform()->children()[next++]->gameObject();
            stack.push_back({child, 0});
        } else {
            order.push_back(node);
            stack.pop_back();
        }
    }
    if (go->transform()->parent()) go->Reparent(nullptr);
    go->scene_->RemoveRoot(go);  // the only root of the subtree; each slot is cleared in O(1)
    for (GameObject* g : order) {
        // The children were freed earlier in this loop, so the pointers to them are dropped before
        // the parent goes.
        g->transform_->children_.clear();
        g->transform_->childHoles_ = false;
        g->transform_->parent_ = nullptr;
        g->scene_->FreeObject(g);  // frees the object and its components
    }
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Systems hear of it while the scene's objects still exist, so they can let go of them.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
    // Ids are gathered first, because destroying a root changes the scene's root list, and a root
    // that vanished meanwhile is simply not found.
    std::vector<ObjectId> roots;
    for (GameObject* r : scene.rootObjects()) roots.push_back(r->id());
    for (ObjectId id : roots)
        if (auto* go = static_cast<GameObject*>(Object::Find(id))) DestroyObjectNow(go);
    scene.Clear();
}

// Moves a root and everything below it into the persistent scene, which GoLive does not clear.
// Ownership moves object by object, but only the root enters the root list. Calling it again for
// the same root does nothing.
void Engine::KeepAcrossLoads(GameObject* root) {
    if (root->transform()->parent()) {
        LogWarning("DontDestroyOnLoad only works for root objects (", root->name, ")");
        return;
    }
    Scene* from = root->scene_;
    if (from == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    for (GameObject* g : subtree) {
        auto owned = from->TakeObject(g);
        if (!owned) continue;
        persistent_->AddObject(std::move(owned));
        g->scene_ = persistent_.get();
    }
    from->RemoveRoot(root);
    persistent_->AddRoot(root);
}

// ---------------------------------------------------------------- sequences and scheduled calls

SequenceHandle Engine::StartSequence(Behaviour* owner, Sequence seq) {
    if (!seq.valid()) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        LogWarning("StartSequence: ", owner->gameObject()->name, " is inactive; the sequence does not run");
        return {};
    }
    // Lets the stop and count methods skip their search for behaviours that have started none.
    owner->hasSequences_ = true;
    auto rs = std::make_unique<RunningSequence>(RunningSequence{nextSequenceId_++, owner->id(), std::move(seq)});
    // The first step may start further sequences and make the vector grow; the pointer holds, as
    // each entry is allocated on its own.
    RunningSequence* raw = rs.get();
    sequences_.push_back(std::move(rs));
    // It runs at once up to its first wait.
    Sequence::Step(raw->sequence.handle());
    // Only marked here; RunSequences removes it at the end of its next pass.
    if (raw->sequence.done()) raw->stopped = true;
    return {raw->id};
}

void Engine::StopSequence(Behaviour* owner, SequenceHandle h) {
    if (!owner->hasSequences_) return;
    // Both the id and the owner must match, so a behaviour cannot stop another's sequence with its
    // handle.
    for (auto& rs : sequences_)
        if (rs->id == h.id && rs->owner == owner->id()) rs->stopped = true;
}

void Engine::StopAllSequences(Behaviour* owner) {
    // Most behaviours never start one; skipping them keeps tearing a scene down linear.
    if (!owner->hasSequences_) return;
    for (auto& rs : sequences_)
        if (rs->owner == owner->id()) rs->stopped = true;
}

size_t Engine::RunningSequenceCount(const Behaviour* owner) const {
    if (!owner->hasSequences_) return 0;
    size_t n = 0;
    for (auto& rs : sequences_)
        if (rs->owner == owner->id() && !rs->stopped) ++n;
    return n;
}

// A negative delay counts as none, and a negative period means the call runs once. Even with no
// delay the call waits for RunScheduled and does not run here.
void Engine::AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float period, std::string name) {
    owner->hasInvokes_ = true;
    scheduled_.push_back(std::make_unique<ScheduledCall>(
        ScheduledCall{owner->id(), std::move(fn), Time::time + std::max(0.f, delay), period, std::move(name)}));
}

// A null name cancels all calls of the owner. Entries are only marked, because this may run from
// inside a scheduled call, while RunScheduled is walking the vector.
void Engine::CancelInvokes(Behaviour* owner, const std::string* name) {
    if (!owner->hasInvokes_) return;
    for (auto& c : scheduled_)
        if (c->owner == owner->id() && (!name || c->name == *name)) c->cancelled = true;
}

bool Engine::HasInvokes(const Behaviour* owner, const std::string* name) const {
    if (!owner->hasInvokes_) return false;
    for (auto& c : scheduled_)
        if (!c->cancelled && c->owner == owner->id() && (!name || c->name == *name)) return true;
    return false;
}

// ---------------------------------------------------------------- scenes

void Engine::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async) {
    if (!scenes_.Has(name)) {
        LogWarning("LoadScene: no scene named \"", name, "\" in the build list");
        if (async) async->cancelled = true;
        return;
    }
    pendingLoads_.push_back({name, std::move(async)});
}

std::vector<Ref<Behaviour>> Engine::BuildScene(const std::string& name, Scene& into) {
    // Everything the builder adds waits for its Awake until the scene goes live; the caller gets
    // that list back (a background load holds it until activation).
    const SceneManager::Entry* e = scenes_.FindEntry(name);
    std::vector<Ref<Behaviour>> saved;
    // The list of any build already under way is set aside, so the behaviours of the two do not
    // mix; it is put back below.
    saved.swap(pendingAwake_);
    Scene* previous = building_;
    building_ = &into;
    // The depth is changed directly because EndBuild would wake the new behaviours on reaching
    // zero, while the old scene is still live.
    ++buildDepth_;
    if (e && e->builder) e->builder();
    --buildDepth_;
    building_ = previous;
    std::vector<Ref<Behaviour>> collected;
    collected.swap(pendingAwake_);
    pendingAwake_.swap(saved);
    return collected;
}

void Engine::GoLive(std::unique_ptr<Scene> next, std::vector<Ref<Behaviour>> awake) {
    // The old scene's objects go first (OnDisable/OnDestroy), so they never see the new one's
    // Awake; survivors stay in the persistent scene.
    DestroySceneObjects(*active_);
    // Switched before the new behaviours wake, so objects they create in Awake go into the new
    // scene.
    active_ = std::move(next);
    for (auto& r : awake)
        if (Behaviour* b = r.get()) Notify(b);
}

// Throws away a scene that was built in the background but not yet activated, and marks its
// operation cancelled for whoever is waiting on it.
void Engine::DropStaged() {
    if (!staged_) return;
    DestroySceneObjects(*staged_);
    staged_.reset();
    stagedAwake_.clear();
    if (stagedOp_) stagedOp_->cancelled = true;
    stagedOp_.reset();
}

// Loads at once instead of at a frame's end, so Awake and OnEnable have run on return; Start waits
// for the first Frame.
void Engine::LoadFirstScene(const std::string& name) {
    RequestLoad(name, nullptr);
    ProcessSceneLoad();
}

void Engine::ProcessSceneLoad() {
    std::vector<PendingLoad> loads;
    // Taken out first, so a load requested by an Awake or OnDestroy during this one waits for the
    // next call.
    loads.swap(pendingLoads_);
    for (auto& load : loads) {
        DropStaged();  // any newer request replaces a held background load
        auto next = std::make_unique<Scene>(load.name, scenes_.IndexOf(load.name));
        auto awake = BuildScene(load.name, *next);
        if (!load.async) {
            GoLive(std::move(next), std::move(awake));
        } else {
            staged_ = std::move(next);
            stagedAwake_ = std::move(awake);
            stagedOp_ = load.async;
            // Built but not live: the progress stays at 0.9 until activation is allowed.
            stagedOp_->progress = 0.9f;
        }
    }
    // Checked in the same call that built the scene, so an operation that already allows
    // activation goes live without waiting a frame.
    if (staged_ && stagedOp_ && stagedOp_->allowSceneActivation) {
        auto op = stagedOp_;
        stagedOp_.reset();
        GoLive(std::move(staged_), std::move(stagedAwake_));
        stagedAwake_.clear();
        op->progress = 1;
        // Set last, so anyone who sees isDone finds the scene live and its behaviours notified.
        op->isDone = true;
    }
}

}  // namespace engine
