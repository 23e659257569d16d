// A piece of behaviour or data attached to a GameObject. Components are owned by their object
// and destroyed with it; keep other components through Ref<T>, never raw pointers.
#pragma once

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    /// The object this component is attached to. Transient — do not store.
    GameObject* gameObject() const { return gameObject_; }
    /// Shortcut for gameObject()->transform().
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    /// Whether Destroy was called on this component or its object (it goes at the end of the frame).
    bool destroyPending() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool destroyPending_ = false;
    bool isBehaviour_ = false;  // set once when attached, so the engine's walks need no dynamic_cast
};

}  // namespace engine
