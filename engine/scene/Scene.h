// One loaded scene: the objects it owns, in creation order, and its root objects in order.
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
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    /// Every object of the scene in creation order (the renderer's tie-break). Transient — do not store.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
