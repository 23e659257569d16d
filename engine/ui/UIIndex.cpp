#include "engine/ui/UIIndex.h"

#include <algorithm>

namespace engine {

const UIIndex::Entry* UIIndex::Find(const GameObject* go) {
    auto it = entries_.find(go);
    return it == entries_.end() ? nullptr : &it->second;
}

void UIIndex::Prune(const GameObject* go) {
    auto it = entries_.find(go);
    if (it != entries_.end() && it->second.empty()) entries_.erase(it);
}

template <class T>
static void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

template <class T>
static void RemoveFrom(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

void UIIndex::Add(const GameObject* go, Graphic* g) { AddOnce(entries_[go].graphics, g); }
void UIIndex::Add(const GameObject* go, Selectable* s) { AddOnce(entries_[go].selectables, s); }

void UIIndex::Remove(const GameObject* go, Graphic* g) {
    auto it = entries_.find(go);
    if (it == entries_.end()) return;
    RemoveFrom(it->second.graphics, g);
    Prune(go);
}

void UIIndex::Remove(const GameObject* go, Selectable* s) {
    auto it = entries_.find(go);
    if (it == entries_.end()) return;
    RemoveFrom(it->second.selectables, s);
    Prune(go);
}

void UIIndex::SetMask(const GameObject* go, Mask* m) {
    if (m) { entries_[go].mask = m; return; }
    auto it = entries_.find(go);
    if (it == entries_.end()) return;
    it->second.mask = nullptr;
    Prune(go);
}

void UIIndex::SetCanvas(const GameObject* go, Canvas* c) {
    if (c) { entries_[go].canvas = c; return; }
    auto it = entries_.find(go);
    if (it == entries_.end()) return;
    it->second.canvas = nullptr;
    Prune(go);
}

}  // namespace engine
