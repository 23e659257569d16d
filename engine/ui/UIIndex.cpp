/*
 * Stores entries in a vector addressed by the slot index of the object's id, with the full id kept
 * in the entry to tell the present owner from an earlier one. Make creates or takes over a slot
 * for additions, while At only looks, so removals and queries do not grow the table. With no
 * running engine the static calls change nothing and Find gives nullptr.
 */
#include "engine/ui/UIIndex.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"

namespace engine {

UIIndex* UIIndex::running() { return Engine::exists() ? &Engine::current().uiIndex() : nullptr; }

UIIndex::Entry* UIIndex::At(const GameObject* go) {
    ObjectId id = go->id();
    if (id.index >= entries_.size()) return nullptr;
    Entry& e = entries_[id.index];
    // A slot index can pass to a later object, so the whole id has to match; a stale entry counts
    // as absent.
    return e.owner == id ? &e : nullptr;
}

UIIndex::Entry& UIIndex::Make(const GameObject* go) {
    ObjectId id = go->id();
    // Growing may move the entries, which is why pointers from Find and At must not be kept across
    // an Add.
    if (id.index >= entries_.size()) entries_.resize(id.index + 1);
    Entry& e = entries_[id.index];
    if (e.owner != id) e = Entry{id};  // the slot's last owner is gone
    return e;
}

size_t UIIndex::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.owner && !e.empty();
    }));
}

const UIIndex::Entry* UIIndex::Find(const GameObject* go) {
    UIIndex* ui = running();
    const Entry* e = ui ? ui->At(go) : nullptr;
    // Removals leave the entry in place with empty lists, so an emptied entry is reported as none.
    return e && !e->empty() ? e : nullptr;
}

template <class T>
static void AddOnce(std::vector<Ref<T>>& v, T* x) {
    if (std::find(v.begin(), v.end(), Ref<T>(x)) == v.end()) v.push_back(Ref<T>(x));
}

template <class T>
static void RemoveFrom(std::vector<Ref<T>>& v, T* x) {
    Ref<T> r(x);
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

void UIIndex::Add(const GameObject* go, Graphic* g) {
    if (UIIndex* ui = running()) AddOnce(ui->Make(go).graphics, g);
}
void UIIndex::Add(const GameObject* go, Selectable* s) {
    if (UIIndex* ui = running()) AddOnce(ui->Make(go).selectables, s);
}

void UIIndex::Remove(const GameObject* go, Graphic* g) {
    UIIndex* ui = running();
    if (Entry* e = ui ? ui->At(go) : nullptr) RemoveFrom(e->graphics, g);
}

void UIIndex::Remove(const GameObject* go, Selectable* s) {
    UIIndex* ui = running();
    if (Entry* e = ui ? ui->At(go) : nullptr) RemoveFrom(e->selectables, s);
}

void UIIndex::SetMask(const GameObject* go, Mask* m) {
    UIIndex* ui = running();
    if (!ui) return;
    if (m) { ui->Make(go).mask = m; return; }
    if (Entry* e = ui->At(go)) e->mask = nullptr;
}

void UIIndex::SetCanvas(const GameObject* go, Canvas* c) {
    UIIndex* ui = running();
    if (!ui) return;
    if (c) { ui->Make(go).canvas = c; return; }
    if (Entry* e = ui->At(go)) e->canvas = nullptr;
}

}  // namespace engine
