// A named template for objects made at run time: a default pose plus a build function that adds
// the components and children. Instantiate builds a fresh copy each time.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class Object;

struct Prefab {
    std::string name;                               // name of every copy
    Vector3 position;                               // default local pose of a copy
    Vector3 eulerAngles;
    Vector3 scale = Vector3::one();
    bool ui = false;                                // copies get a RectTransform
    std::function<void(GameObject&)> build;         // adds components and children to a copy

    explicit operator bool() const { return static_cast<bool>(build) || !name.empty(); }
};

/// A copy of `prefab` at its default pose, under `parent` (world pose kept relative to it).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// A copy placed at a world position and z rotation (degrees).
GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotationZ, Transform* parent = nullptr);

/// Destroys a game object (with its children) or a component at the end of this frame, or after
/// `delay` seconds of scaled time. Destroying something already gone does nothing.
void Destroy(Object* target, float delay = 0);

/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
