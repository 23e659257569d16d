/*
 * Forwards enabling, sequences and timed calls to the current engine, passing this behaviour as
 * their owner. Only the enabled flag is written here, so the other calls need a running engine to
 * hold their state.
 */
#include "engine/object/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool e) {
    // Setting the same value again returns early, so the engine hears of real changes only.
    if (enabled_ == e) return;
    enabled_ = e;
    Engine::current().BehaviourEnabledChanged(this);
}

// Reads the delivered state, so it stays false while an enabled behaviour sits on an inactive
// object.
bool Behaviour::isActiveAndEnabled() const { return live_; }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return Engine::current().StartSequence(this, std::move(sequence));
}
void Behaviour::StopSequence(SequenceHandle handle) { Engine::current().StopSequence(this, handle); }
void Behaviour::StopAllSequences() { Engine::current().StopAllSequences(this); }

void Behaviour::Invoke(std::function<void()> fn, float delay, std::string name) {
    // The period of -1 stands for a single call.
    Engine::current().AddInvoke(this, std::move(fn), delay, -1, std::move(name));
}
void Behaviour::InvokeRepeating(std::function<void()> fn, float first, float period, std::string name) {
    Engine::current().AddInvoke(this, std::move(fn), first, period, std::move(name));
}
// A null name means every call of this behaviour.
void Behaviour::CancelInvoke() { Engine::current().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Engine::current().CancelInvokes(this, &name); }
bool Behaviour::IsInvoking() const { return Engine::current().HasInvokes(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Engine::current().HasInvokes(this, &name); }

}  // namespace engine
