// Drives the user interface the way a thumb does, for scripts and tests: finds a control by its
// object path ("Canvas/GameCompletePanel/next") and taps its centre by queueing a real pointer
// press and release, so the tap goes through the event system like any other (a covered or
// disabled button does not click). The tap lands over the next two frames.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"

namespace engine {

class Button;
class Component;

class UIDriver {
public:
    /// The component T on the active object at `path`, or nullptr. Transient — do not store.
    template <class T>
    static T* Find(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// The button at `path`, or nullptr.
    static Button* FindButton(const std::string& path);
    /// The canvas point at the centre of a UI object's rectangle (where a finger would tap it).
    static Vector2 CenterOf(const Component& control);
    /// Queues a press and release at a canvas point.
    static void Tap(Vector2 canvasPoint);
    /// Queues a tap at the centre of the object at `path`. False, with a log line naming the path,
    /// when there is no such active user-interface object.
    static bool Click(const std::string& path);
    /// Queues a tap at the centre of a control. False when it is not on screen (inactive or not UI).
    static bool Click(const Component& control);
};

}  // namespace engine
