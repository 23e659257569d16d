/*
 * Routes static reads and queue calls to the running engine's InputState; with no engine, reads
 * give false or a zero position and queued events are dropped. Events change nothing when queued.
 * BeginFrame clears the previous frame's Down and Up marks, works through the queue and keeps back
 * the events that must wait a frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

KeyCode KeyFromName(const std::string& raw) {
    std::string n = raw;
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold in non-ASCII text.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, KeyCode> names[] = {
        {"space", KeyCode::Space}, {"escape", KeyCode::Escape}, {"esc", KeyCode::Escape},
        {"return", KeyCode::Return}, {"enter", KeyCode::Return}, {"m", KeyCode::M},
        {"f11", KeyCode::F11}, {"f12", KeyCode::F12}, {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"up", KeyCode::Up}, {"down", KeyCode::Down},
        {"backspace", KeyCode::Backspace}};
    for (auto& [name, key] : names)
        if (n == name) return key;
    // Names are matched whole, so one that is not in the table, a single letter other than "m" for
    // example, ends here.
    return KeyCode::None;
}

InputState* Input::state() { return Engine::exists() ? &Engine::current().input() : nullptr; }

// There is one pointer and it answers as button 0; other button numbers read as false.
bool Input::GetMouseButton(int button) { InputState* s = state(); return s && button == 0 && s->held_; }
bool Input::GetMouseButtonDown(int button) { InputState* s = state(); return s && button == 0 && s->down_; }
bool Input::GetMouseButtonUp(int button) { InputState* s = state(); return s && button == 0 && s->up_; }
Vector2 Input::mousePosition() { InputState* s = state(); return s ? s->position_ : Vector2{}; }
bool Input::GetKey(KeyCode key) { InputState* s = state(); return s && s->keys_.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { InputState* s = state(); return s && s->keysDown_.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { InputState* s = state(); return s && s->keysUp_.count(static_cast<int>(key)) > 0; }

void Input::Queue(InputState::Event e) {
    if (InputState* s = state()) s->queue_.push_back(e);
}
void Input::QueuePointerMove(Vector2 p) { Queue({InputState::Event::Move, p}); }
void Input::QueuePointerDown(Vector2 p) { Queue({InputState::Event::Down, p}); }
void Input::QueuePointerUp(Vector2 p) { Queue({InputState::Event::Up, p}); }
void Input::QueueKeyDown(KeyCode k) { Queue({InputState::Event::KeyDown, {}, k}); }
void Input::QueueKeyUp(KeyCode k) { Queue({InputState::Event::KeyUp, {}, k}); }

// Events held over by BeginFrame count too, since they sit in the same queue. Moves and releases
// do not.
bool InputState::pressQueued() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind == Event::Down || e.kind == Event::KeyDown; });
}

void InputState::BeginFrame() {
    // Only the one-frame marks are cleared; position, the held button and the held keys carry over
    // until an event changes them.
    down_ = up_ = false;
    keysDown_.clear();
    keysUp_.clear();
    // A press and release queued for the same frame both count: the press is seen this frame
    // and the release is held over to the next, so a quick tap is never lost.
    std::vector<Event> later;
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Move: position_ = e.position; break;
            case Event::Down:
                // The mirror of the release below: a press behind a release applied this frame
                // waits, so down_ and up_ are not both set in one frame.
                if (up_) { later.push_back(e); break; }
                position_ = e.position; held_ = true; down_ = true; break;
            case Event::Up:
                if (down_) { later.push_back(e); break; }
                position_ = e.position; held_ = false; up_ = true; break;
            case Event::KeyDown:
                // Tested before the insert below, so a repeated key-down for a key already held
                // does not count as a new press.
                if (!keys_.count(static_cast<int>(e.key))) keysDown_.insert(static_cast<int>(e.key));
                keys_.insert(static_cast<int>(e.key)); break;
            case Event::KeyUp:
                // Keys are held over one by one: a release waits only if that same key went down
                // this frame.
                if (keysDown_.count(static_cast<int>(e.key))) { later.push_back(e); break; }
                keys_.erase(static_cast<int>(e.key)); keysUp_.insert(static_cast<int>(e.key)); break;
        }
    }
    // The held-over events become the start of the next frame's queue, ahead of whatever is queued
    // after this.
    queue_ = std::move(later);
}

}  // namespace engine
