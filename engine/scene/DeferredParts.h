// Parts of a scene that its first frame does not show (hidden panels, shops, maps), built after
// that frame a few at a time within a frame budget, or all at once the moment anything may reach
// them: a press or a key, a look-up by path (a script's click or waitfor, a test's click), a dump.
// A part keeps its place among its parent's children, so the scene ends up as if built whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class DeferredParts : public Subsystem {
public:
    /// Queues `build` to run later for the scene being built (or the live one), as one build
    /// (Awake and OnEnable wait for its end); `after` runs once that build is closed. The
    /// objects it makes under `parent` go where they would have gone had it run now, before
    /// anything the builder makes later. A part whose parent is gone by then is dropped.
    static void Defer(std::string name, Transform* parent, std::function<void()> build,
                      std::function<void()> after = {});
    /// Builds every part of the live scene still waiting, in order. Costs nothing when none
    /// wait; does nothing inside a build.
    static void BuildAll();
    /// Parts of the live scene still waiting.
    static size_t Pending();

    double frameBudgetMs = 2;  // building time a frame may spend after the first (at least one part)
    bool deferring = true;     // false: Defer builds at once (a scene built whole, to compare with)
    /// Called once for every object the parts made, a few a frame in what is left of the budget
    /// after building (the renderer asks it for its art, as it asks a scene's objects when the
    /// scene loads).
    std::function<void(GameObject*)> onBuilt;

    void OnEndOfFrame() override;
    void OnRender() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    struct Part {
        std::string name;
        const Scene* scene = nullptr;  // the scene it belongs to
        Ref<Transform> parent;
        Ref<Transform> behind;         // its objects go right after this child (empty: first)
        bool hasBehind = false;
        std::function<void()> build, after;
    };
    /// Builds the first waiting part of the live scene; false when there is none.
    bool BuildNext();
    bool Ready(const Part& p) const;
    bool ReadyPart() const;
    /// Hands the next built object to onBuilt (and queues its children).
    void AskNext();

    std::vector<Part> parts_;
    std::vector<Ref<Transform>> toAsk_;  // built objects not yet handed to onBuilt, next at the back
    const Scene* drawn_ = nullptr;  // the live scene once it has been drawn
    bool building_ = false;
};

}  // namespace engine
