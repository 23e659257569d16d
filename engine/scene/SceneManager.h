// The build list of scenes (by name and build index) and scene loading. A load takes effect at
// the end of the current frame; a background load builds the next scene while the current one
// stays on screen, and switches only once its activation is allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// Handle of a background load.
struct AsyncOperation {
    float progress = 0;                // 0.9 once built and held, 1 once switched
    bool isDone = false;               // true once the scene replaced the current one
    bool allowSceneActivation = true;  // false holds the built scene back
    bool cancelled = false;            // set when another load replaced this one
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Adds a scene to the build list; the builder makes its objects with GameObject::Create.
    void Add(std::string name, int buildIndex, Builder builder);
    bool Has(const std::string& name) const;
    /// Build index of a name, or -1.
    int IndexOf(const std::string& name) const;
    std::string NameOf(int buildIndex) const;
    std::vector<std::string> Names() const;

    // The calls game code makes (on the current engine).
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    const Entry* FindEntry(const std::string& name) const;
    const Entry* FindEntry(int buildIndex) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
