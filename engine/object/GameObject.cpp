/*
 * Builds objects, keeps the links between object, transform, parent and scene consistent, and
 * searches the hierarchy by name or tag. Creation goes through the engine, while components are
 * owned here and announced to it once attached. Active state is stored per object and combined up
 * the parent chain on demand, so activation and reparenting tell the engine when something
 * changed. Searches build deferred parts first, then try the active scene before the persistent
 * one.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/DeferredParts.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}

GameObject::~GameObject() {
    // Components go in reverse order of attachment; the Transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::current().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Engine::current().CreateObject(std::move(name), parent, true);
}

// Puts the transform at the front of the component list, which makes it the last one destroyed. It
// bypasses Attach, so ComponentAttached is not called for it.
void GameObject::InitTransform(bool ui) {
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.insert(components_.begin(), std::move(t));
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
    // The back pointer is set before the engine is told, because transform() and destroyPending()
    // on the component dereference it.
    comp->gameObject_ = this;
    Component* raw = comp.get();
    components_.push_back(std::move(comp));
    Engine::current().ComponentAttached(raw);
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the result false, whatever this object's own flag
    // says.
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Sent even when an inactive ancestor means the effective state did not change.
    Engine::current().ActivationChanged(this);
}

void GameObject::Reparent(Transform* newParent) {
    Transform* t = transform_;
    // Taken before any link changes, since the answer depends on the old parent chain.
    bool wasActive = activeInHierarchy();
    // An object is listed either among its parent's children or among its scene's roots, so it
    // leaves the one list before joining the other.
    if (t->parent_) t->parent_->RemoveChild(t);
    else scene_->RemoveRoot(this);
    t->parent_ = newParent;
    if (newParent) newParent->AddChild(t);
    else scene_->AddRoot(this);
    // With a null parent the object becomes a root of the scene it is already in.
    if (newParent && newParent->gameObject()->scene_ != scene_) {
        // Follows its new parent's scene (e.g. into the objects kept across loads).
        Scene* target = newParent->gameObject()->scene_;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Ownership moves while scene_ still names the old scene, as that is where the object
            // is taken from. The stack carries the whole subtree along, so descendants never stay
            // owned by the scene they left.
            if (auto owned = g->scene_->TakeObject(g)) target->AddObject(std::move(owned));
            g->scene_ = target;
            for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
        }
    }
    // Moving between two active parents sends nothing; moving from an active parent to an inactive
    // one does.
    if (wasActive != activeInHierarchy()) Engine::current().ActivationChanged(this);
}

// Gives the number of roots when this object is not a root, because find then returns end.
int GameObject::RootIndex() const {
    auto& roots = scene_->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

static GameObject* FindIn(Scene& scene, const std::string& nameOrPath) {
    // Only the first slash splits the path: "Canvas/Panel/Title" compares "Canvas" with the root
    // and hands "Panel/Title" to Transform::Find.
    size_t slash = nameOrPath.find('/');
    for (GameObject* root : scene.rootObjects()) {
        if (slash == std::string::npos) {
            if (root->name == nameOrPath && root->activeInHierarchy()) return root;
            continue;
        }
        if (root->name != nameOrPath.substr(0, slash)) continue;
        // A missing or inactive match does not end the search, as another root may share the name.
        if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    // A failed path stops here; only bare names go on to the deep search, after roots have had
    // first chance.
    if (slash != std::string::npos) return nullptr;
    // A bare name matches an active object anywhere in the hierarchy.
    std::vector<Transform*> stack;
    for (GameObject* root : scene.rootObjects()) stack.push_back(root->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Dropping an inactive object drops its whole subtree, so whatever is reached has active
        // ancestors and activeSelf is enough.
        if (!t->gameObject()->activeSelf()) continue;
        if (t->gameObject()->name == nameOrPath) return t->gameObject();
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    DeferredParts::BuildAll();  // whoever looks a thing up by name finds it built
    Engine& e = Engine::current();
    if (GameObject* g = FindIn(e.activeScene(), nameOrPath)) return g;
    return FindIn(e.persistentScene(), nameOrPath);
}

static GameObject* FindTagIn(Scene& scene, const std::string& tag) {
    std::vector<Transform*> stack;
    // Pushed in reverse because the stack pops the last entry first: roots A, B go in as B, A and
    // A is visited first. Children get the same treatment below, giving hierarchy order.
    for (auto it = scene.rootObjects().rbegin(); it != scene.rootObjects().rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->activeSelf()) continue;
        if (t->gameObject()->tag == tag) return t->gameObject();
        for (auto c = t->children().rbegin(); c != t->children().rend(); ++c) stack.push_back(*c);
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    DeferredParts::BuildAll();
    Engine& e = Engine::current();
    if (GameObject* g = FindTagIn(e.activeScene(), tag)) return g;
    return FindTagIn(e.persistentScene(), tag);
}

Transform* Component::transform() const { return gameObject_->transform(); }

// Reads through gameObject_, so the component must already be attached.
bool Component::destroyPending() const { return destroyPending_ || gameObject_->destroyPending(); }

}  // namespace engine
