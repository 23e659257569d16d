// Timed sequences: C++20 coroutines that wait in scaled game time, in real time, for the next
// frame, for a condition, or for a child sequence. A sequence belongs to the Behaviour that
// started it and ends when that object is deactivated or destroyed.
//
//   engine::Sequence Panel::PopIn(float delay) {   // member function, parameters by value
//       co_await engine::Wait(delay);
//       co_await engine::WaitRealtime(0.1f);
//       co_await engine::NextFrame();
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Sequence {
public:
    enum class WaitKind { None, Scaled, Realtime, NextFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;               // Scaled / Realtime: resume when the clock reaches this
        uint64_t frame = 0;             // NextFrame: resume in a frame after this one
        std::function<bool()> condition;  // Until
        std::coroutine_handle<promise_type> child;  // Child: the sequence being awaited
        bool failed = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    /// Whether the innermost awaited step is over, so the sequence may be resumed now.
    static bool Ready(Handle h);
    /// Runs the sequence from where it stands until it waits again or ends; child sequences that
    /// finish are unwound in a loop, never by recursion.
    static void Step(Handle root);

    // Awaiting a child sequence runs it at once; if it ends without waiting the parent goes on in
    // the same step (await_ready short-circuits, so long chains cannot grow the stack).
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Sequence::ChildAwaiter {
    Sequence child;
    bool await_ready();
    void await_suspend(Handle parent) {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = child.handle();
    }
    void await_resume() noexcept {}
};
inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
struct Wait {
    constexpr Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (runs on while the game is paused).
struct WaitRealtime {
    constexpr WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame in which `condition` holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Names one started sequence so it can be stopped.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
