// Pointer (mouse as touch) and keyboard state for the current frame. The front end (SDL window,
// script player or test harness) queues events; the engine applies them at the start of a frame,
// so "Down"/"Up" hold for exactly one frame. Positions are in reference screen units: 720 × 1280,
// origin at the bottom left, y up.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode { None, Space, Escape, Return, M, F11, F12, Left, Right, Up, Down, Backspace };

/// Key names used by scripts and --help ("space", "escape", ...); KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);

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

    /// Applies queued events; called by the engine once per frame.
    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        enum Kind { Move, Down, Up, KeyDown, KeyUp } kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    static inline std::vector<Event> queue_;
    static inline Vector2 position_;
    static inline bool held_ = false, down_ = false, up_ = false;
    static inline std::unordered_set<int> keys_, keysDown_, keysUp_;
};

}  // namespace engine
