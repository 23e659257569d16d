// A scene object: a name, a tag, an active flag, a Transform and a list of components.
// Kept thin on purpose — features live in components. Objects belong to a Scene and are destroyed
// with it (unless kept with DontDestroyOnLoad); Destroy() removes one at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentCast.h"
#include "engine/object/Prefab.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    std::string name;              // path segment in dumps and scripts ("Canvas/GameCompletePanel")
    std::string tag = "Untagged";  // free-form label compared with CompareTag
    int layer = 0;                 // free-form group number for game code

    /// A new active object in the scene being built (or the active scene), under `parent` if given.
    /// Its lifecycle calls run at once, or when the surrounding build (scene load, Instantiate) ends.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The same with a RectTransform, for objects under a Canvas.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto comp = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }

    /// First component of type T (including the Transform), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first search of this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FirstBelow<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// An active object whose name, or path from a root ("Canvas/Panel"), matches; else nullptr.
    static GameObject* Find(const std::string& nameOrPath);
    /// The first active object (in hierarchy order) whose tag is `tag`, or nullptr.
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    GameObject(std::string n, Scene* s);
    void InitTransform(bool ui);
    void Attach(std::unique_ptr<Component> comp);
    void Reparent(Transform* newParent);
    int RootIndex() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow<T>(out, includeInactive);
    }
    template <class T>
    T* FirstBelow(bool includeInactive) const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children()) {
            GameObject* go = c->gameObject();
            if (includeInactive || go->activeSelf_)
                if (T* t = go->FirstBelow<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Below an active object a child is active exactly when it is switched on itself.
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* c : transform_->children()) {
            GameObject* go = c->gameObject();
            if (includeInactive || go->activeSelf_) go->CollectBelow<T>(out, includeInactive);
        }
    }

    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;  // where it sits in its scene's objects
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
