/*
 * Each object remembers its own index in the scene's lists, so it is found without a search.
 * Closing up a list rewrites the indexes of the objects that remain.
 */
#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Holes.h"

namespace engine {

Scene::~Scene() = default;

void Scene::AddObject(std::unique_ptr<GameObject> go) {
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::TakeObject(GameObject* go) {
    size_t slot = go->sceneSlot_;
    // The slot counts only if it still holds this very object; otherwise the list is closed up and
    // searched, and an object not in it gives null.
    if (slot >= objects_.size() || objects_[slot].get() != go) {
        CloseObjects();
        slot = 0;
        while (slot < objects_.size() && objects_[slot].get() != go) ++slot;
        if (slot == objects_.size()) return nullptr;
    }
    // The move leaves a null entry, which objects() would hand out if this flag were not set.
    objectHoles_ = true;
    return std::move(objects_[slot]);
}

void Scene::FreeObject(GameObject* go) { holes::Punch(objects_, go->sceneSlot_, go, objectHoles_); }

void Scene::AddRoot(GameObject* go) {
    go->transform_->slot_ = roots_.size();
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { holes::Punch(roots_, go->transform_->slot_, go, rootHoles_); }

void Scene::Clear() {
    objects_.clear();
    roots_.clear();
    objectHoles_ = rootHoles_ = false;
}

void Scene::CloseRoots() const {
    holes::Close(roots_, rootHoles_, [](GameObject& g, size_t i) { g.transform_->slot_ = i; });
}

void Scene::CloseObjects() const {
    holes::Close(objects_, objectHoles_, [](GameObject& g, size_t i) { g.sceneSlot_ = i; });
}

}  // namespace engine
