// Pointer (mouse as touch) and keyboard state for the current frame. The front end (SDL window,
// script player or test harness) queues events; the engine applies them at the start of a frame,
// so "Down"/"Up" hold for exactly one frame. Positions are in reference screen units: 720 × 1280,
// origin at the bottom left, y up. The state belongs to the running engine (one InputState each);
// the statics read and feed that one, and do nothing between engines.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode { None, Space, Escape, Return, M, F11, F12, Left, Right, Up, Down, Backspace };

/// Key names used by scripts and --help ("space", "escape", ...); KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);

/// One engine's pointer and keys, and the events queued for its next frame.
class InputState {
public:
    /// Applies queued events; called by the engine once per frame.
    void BeginFrame();
    /// Whether a press or a key waits in the queue for the next frame.
    bool pressQueued() const;

private:
    friend class Input;
    struct Event {
        enum Kind { Move, Down, Up, KeyDown, KeyUp } kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    std::vector<Event> queue_;
    Vector2 position_;
    bool held_ = false, down_ = false, up_ = false;
    std::unordered_set<int> keys_, keysDown_, keysUp_;
};

class Input {
public:
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static int touchCount() { return GetMouseButton(0) ? 1 : 0; }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Event queue fed by the front end (applied at the next frame's input phase).
    static void QueuePointerMove(Vector2 screen);
    static void QueuePointerDown(Vector2 screen);
    static void QueuePointerUp(Vector2 screen);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);

private:
    static InputState* state();  // the running engine's, or nullptr
    static void Queue(InputState::Event e);
};

}  // namespace engine
