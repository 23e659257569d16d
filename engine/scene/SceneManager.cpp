/*
 * Keeps the build list and looks scenes up in it by linear search, while loads are passed on to
 * the current engine. The engine is asked by name, so an index is turned into a name first.
 * Builders are only stored here, not run.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Add(std::string name, int buildIndex, Builder builder) {
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// Add does not check for duplicates, so the first entry added wins. The pointer leads into
// entries_, and a later Add may invalidate it.
const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool SceneManager::Has(const std::string& name) const { return FindEntry(name) != nullptr; }

int SceneManager::IndexOf(const std::string& name) const {
    const Entry* e = FindEntry(name);
    return e ? e->buildIndex : -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string{};
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) { Engine::current().RequestLoad(name, nullptr); }

void SceneManager::LoadScene(int buildIndex) {
    Engine& e = Engine::current();
    std::string name = e.sceneManager().NameOf(buildIndex);
    // NameOf gives an empty name for an unknown index, and the request stops here.
    if (name.empty()) {
        LogWarning("LoadScene: no scene with build index ", buildIndex);
        return;
    }
    e.RequestLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // The caller and the request share this one handle, whereas LoadScene passes null in its
    // place.
    auto op = std::make_shared<AsyncOperation>();
    Engine::current().RequestLoad(name, op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::current().activeScene(); }

}  // namespace engine
