// One loaded scene: the objects it owns, in creation order, and its root objects in order.
// Objects and roots leave in constant time (their slot is cleared) and the lists are closed up
// the next time they are read, so tearing a scene down is linear in its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// Root objects in order. Transient — do not store the pointers.
    const std::vector<GameObject*>& rootObjects() const {
        if (rootHoles_) CloseRoots();
        return roots_;
    }
    size_t objectCount() const { return objects().size(); }
    /// Every object of the scene in creation order (the renderer's tie-break). Transient — do not store.
    const std::vector<std::unique_ptr<GameObject>>& objects() const {
        if (objectHoles_) CloseObjects();
        return objects_;
    }

private:
    friend class Engine;
    friend class GameObject;
    void AddObject(std::unique_ptr<GameObject> go);
    /// Hands over the object (it leaves this scene).
    std::unique_ptr<GameObject> TakeObject(GameObject* go);
    /// Frees the object and its components.
    void FreeObject(GameObject* go);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    /// Forgets every object (they are already destroyed or handed over).
    void Clear();
    void CloseRoots() const;
    void CloseObjects() const;

    std::string name_;
    int buildIndex_;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;  // may hold holes until read
    mutable std::vector<GameObject*> roots_;                    // may hold holes until read
    mutable bool objectHoles_ = false;
    mutable bool rootHoles_ = false;
};

}  // namespace engine
