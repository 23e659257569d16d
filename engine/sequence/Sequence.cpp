#include "engine/sequence/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    // No exception may cross the frame loop: the sequence ends here and says why.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        LogError("Sequence ended by an error: ", e.what());
    } catch (...) {
        LogError("Sequence ended by an unknown error");
    }
}

static Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().wait == Sequence::WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

bool Sequence::Ready(Handle root) {
    if (!root || root.done()) return false;
    Handle h = Innermost(root);
    auto& p = h.promise();
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Scaled: return Time::time + 1e-9 >= p.until;
        case WaitKind::Realtime: return Time::unscaledTime + 1e-9 >= p.until;
        case WaitKind::NextFrame: return Time::frameCount > p.frame;
        case WaitKind::Until: return !p.condition || p.condition();
        case WaitKind::Child: return true;  // a child that is done
    }
    return true;
}

void Sequence::Step(Handle root) {
    if (!root || root.done()) return;
    // Resume the innermost waiting coroutine; when it ends, go on with its parent, and so on.
    for (;;) {
        Handle h = root;
        Handle parent{};
        while (h.promise().wait == WaitKind::Child && h.promise().child && !h.promise().child.done()) {
            parent = h;
            h = h.promise().child;
        }
        if (h.promise().wait == WaitKind::Child && h.promise().child && h.promise().child.done()) {
            // Its child is over: clear the wait and resume this one (it owns the child's frame).
            h.promise().child = {};
        }
        h.promise().wait = WaitKind::None;
        h.resume();
        if (!h.done()) return;      // waits again
        if (!parent) return;        // the root ended
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        // The parent continues in the same step.
        if (!Ready(root)) return;
    }
}

bool Sequence::ChildAwaiter::await_ready() {
    if (!child.valid()) return true;
    Sequence::Step(child.handle());
    return child.done();
}

void Wait::await_suspend(Sequence::Handle h) const {
    h.promise().wait = Sequence::WaitKind::Scaled;
    h.promise().until = Time::time + seconds;
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    h.promise().wait = Sequence::WaitKind::Realtime;
    h.promise().until = Time::unscaledTime + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().wait = Sequence::WaitKind::NextFrame;
    h.promise().frame = Time::frameCount;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    h.promise().wait = Sequence::WaitKind::Until;
    h.promise().condition = condition;
}

}  // namespace engine
