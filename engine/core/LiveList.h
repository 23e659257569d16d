// The live components of one kind in the running engine (canvases, cameras, the toast widget),
// in the order they joined. It is a subsystem, so it is made with the engine on first use and
// goes with it: a second engine of the same process starts with an empty list.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"

namespace engine {

template <class T>
class LiveList : public Subsystem {
public:
    /// The running engine's list of T.
    static LiveList& Running() { return Engine::current().System<LiveList>(); }

    void Add(T* item) { items_.push_back(Ref<T>(item)); }
    /// Drops `item`, and any entry whose component is gone.
    void Remove(const T* item) {
        items_.erase(std::remove_if(items_.begin(), items_.end(),
                                    [item](const Ref<T>& r) { return !r || r.get() == item; }),
                     items_.end());
    }
    /// The live items in the order they joined. Transient — do not store the pointers.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& r : items_)
            if (T* t = r.get()) out.push_back(t);
        return out;
    }
    /// The first live item, or nullptr. Transient.
    T* First() const {
        for (const Ref<T>& r : items_)
            if (T* t = r.get()) return t;
        return nullptr;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
