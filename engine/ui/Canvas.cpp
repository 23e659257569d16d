#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/LiveList.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIIndex.h"

namespace engine {

void Canvas::CoverScreen() {
    // A root canvas covers the whole screen with its origin at the bottom left.
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && !rt->parent()) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = Screen::size();
    }
}

void Canvas::Awake() {
    CoverScreen();
    Engine::current().System<EventSystem>();  // a screen with no router would ignore every tap
}

Canvas::~Canvas() { Leave(); }

void Canvas::Leave() {
    const UIIndex::Entry* e = UIIndex::Find(gameObject());
    if (e && e->canvas == this) UIIndex::SetCanvas(gameObject(), nullptr);
}

void Canvas::OnEnable() {
    CoverScreen();  // the window may have changed shape while it was away
    LiveList<Canvas>::Running().Add(this);
    UIIndex::SetCanvas(gameObject(), this);
}

void Canvas::OnDisable() {
    Leave();
    LiveList<Canvas>::Running().Remove(this);
}

std::vector<Canvas*> Canvas::Ordered() {
    if (!Engine::exists()) return {};
    std::vector<Canvas*> out = LiveList<Canvas>::Running().Items();
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas* Canvas::Create(const std::string& name, int order) {
    GameObject* go = GameObject::CreateUI(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->CoverScreen();  // at once, so a builder can lay out children before Awake
    Engine::current().System<EventSystem>();
    return c;
}

}  // namespace engine
