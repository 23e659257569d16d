#include "engine/scene/DeferredParts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

void DeferredParts::Defer(std::string name, Transform* parent, std::function<void()> build, std::function<void()> after) {
    Engine& e = Engine::current();
    DeferredParts& self = e.System<DeferredParts>();
    if (!self.deferring) {
        e.BeginBuild();
        build();
        e.EndBuild();
        if (after) after();
        return;
    }
    Part p;
    p.name = std::move(name);
    p.scene = &e.targetScene();
    p.parent = Ref<Transform>(parent);
    if (parent && parent->childCount() > 0) {
        p.behind = Ref<Transform>(parent->GetChild(parent->childCount() - 1));
        p.hasBehind = true;
    }
    p.build = std::move(build);
    p.after = std::move(after);
    self.parts_.push_back(std::move(p));
}

void DeferredParts::BuildAll() {
    if (!Engine::exists()) return;
    DeferredParts* self = Engine::current().FindSystem<DeferredParts>();
    if (!self || self->parts_.empty()) return;
    while (self->BuildNext()) {
    }
}

size_t DeferredParts::Pending() {
    if (!Engine::exists()) return 0;
    DeferredParts* self = Engine::current().FindSystem<DeferredParts>();
    if (!self) return 0;
    return static_cast<size_t>(std::count_if(self->parts_.begin(), self->parts_.end(),
                                             [&](const Part& p) { return p.scene == &Engine::current().activeScene(); }));
}

bool DeferredParts::Ready(const Part& p) const { return p.scene == &Engine::current().activeScene(); }

bool DeferredParts::ReadyPart() const {
    return std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return Ready(p); });
}

void DeferredParts::AskNext() {
    Ref<Transform> next = toAsk_.back();
    toAsk_.pop_back();
    Transform* t = next.get();
    if (!t) return;  // gone since
    if (onBuilt) onBuilt(t->gameObject());
    const auto& kids = t->children();
    for (auto c = kids.rbegin(); c != kids.rend(); ++c) toAsk_.emplace_back(*c);
}

bool DeferredParts::BuildNext() {
    Engine& e = Engine::current();
    if (building_ || e.building()) return false;  // a part asking for objects mid-build waits its turn
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return Ready(p); });
    if (it == parts_.end()) return false;
    Part part = std::move(*it);
    parts_.erase(it);
    Transform* parent = part.parent.get();
    if (!parent) {
        LogWarning("A part built later (", part.name, ") lost its parent before its turn; skipped");
        return true;
    }

    // The part's objects are what it adds after the parent's last child (and any it moves to
    // the end, like a notice raised over everything); they go back to where the part stands.
    const Transform* lastBefore = parent->childCount() > 0 ? parent->GetChild(parent->childCount() - 1) : nullptr;
    auto started = FramePhases::Clock::now();
    building_ = true;
    e.BeginBuild();
    part.build();
    e.EndBuild();
    building_ = false;

    std::vector<Transform*> made;
    {
        const auto& kids = parent->children();
        auto from = lastBefore ? std::find(kids.begin(), kids.end(), lastBefore) : kids.begin();
        if (from != kids.end() && lastBefore) ++from;
        made.assign(from, kids.end());
    }
    int at = 0;
    if (part.hasBehind) {
        Transform* behind = part.behind.get();
        at = behind && behind->parent() == parent ? behind->GetSiblingIndex() + 1 : parent->childCount();
    }
    for (Transform* t : made) {
        int now = t->GetSiblingIndex();
        t->SetSiblingIndex(now < at ? at - 1 : at);  // taking it out first shifts what follows
        if (now >= at) ++at;
    }
    for (auto t = made.rbegin(); t != made.rend(); ++t) toAsk_.emplace_back(*t);
    // Later parts that were to follow the same child now follow this part's objects.
    if (!made.empty()) {
        for (Part& later : parts_) {
            if (later.parent == part.parent && later.hasBehind == part.hasBehind && later.behind == part.behind) {
                later.behind = Ref<Transform>(made.back());
                later.hasBehind = true;
            }
        }
    }
    if (part.after) part.after();
    LogDebug("Built ", part.name, " (", made.size(), " objects under ", parent->gameObject()->name, ") in ",
             std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - started).count(), " ms");
    return true;
}

void DeferredParts::OnEndOfFrame() {
    // Only once the live scene has shown its first frame, and no more than the budget allows:
    // parts first, at least one a frame (so every part is built within as many frames as there
    // are parts), then the built objects' art requests in what time is left.
    if ((parts_.empty() && toAsk_.empty()) || drawn_ != &Engine::current().activeScene()) return;
    auto started = FramePhases::Clock::now();
    auto over = [&] {
        return std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - started).count() >= frameBudgetMs;
    };
    bool built = false;
    while (ReadyPart() && (!built || !over())) {
        if (!BuildNext()) break;
        built = true;
    }
    while (!toAsk_.empty() && !over()) AskNext();
}

void DeferredParts::OnRender() { drawn_ = &Engine::current().activeScene(); }

void DeferredParts::OnSceneUnloading(Scene& scene) {
    std::erase_if(parts_, [&](const Part& p) { return p.scene == &scene; });
    toAsk_.clear();
    if (drawn_ == &scene) drawn_ = nullptr;
}

}  // namespace engine
