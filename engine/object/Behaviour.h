// A component with per-frame callbacks. Lifecycle, in order: Awake (once, when its object is
// first active), OnEnable (each time it becomes active and enabled), Start (once, before its first
// Update), Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
#pragma once

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Collider;
class Collider2D;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base forms only note that a class has none of its own, so the frame loop stops calling
    // them (most behaviours are graphics without per-frame work). An override must not call them.
    virtual void Update() { noUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger contacts, delivered after the physics step (so the body may be destroyed here).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    /// Enabled, and its object active in the hierarchy: the state in which callbacks run.
    bool isActiveAndEnabled() const;

    /// Starts a sequence owned by this behaviour; it runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    /// Calls `fn` after `delay` seconds of scaled time; `name` lets CancelInvoke(name) find it.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    /// Calls `fn` after `first` seconds, then every `period` seconds, until cancelled.
    void InvokeRepeating(std::function<void()> fn, float first, float period, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    /// A generation-checked handle to this behaviour as its concrete type.
    template <class T>
    Ref<T> SelfRef() { return Ref<T>(static_cast<T*>(this)); }

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable delivered and not yet matched by OnDisable
    bool registered_ = false;  // in the engine's update list
    bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false;  // no per-frame work of that kind
    bool hasSequences_ = false;  // has ever started a sequence (else there is none to stop)
    bool hasInvokes_ = false;    // has ever scheduled a call (else there is none to cancel)
    size_t updateSlot_ = 0;      // where it sits in the engine's list of behaviours
    // The engine's lists of what to call each phase (FixedUpdate, Update, LateUpdate): whether it
    // is in each, and where. Only live behaviours are listed, and one leaves a list once it turns
    // out to have no such work.
    unsigned char inCalls_ = 0;
    size_t callSlot_[3] = {};
    uint64_t attachOrder_ = 0;   // the order behaviours are called in
};

}  // namespace engine
