// The slot table of one engine: it hands out the generation-checked ids behind every Ref. A freed
// slot gets a new generation, and every id carries the number of the engine that made it, so a
// handle kept from an earlier engine of the same process reads as empty instead of finding
// whatever object now sits in its slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class ObjectTable {
public:
    ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    /// The live object behind an id of this table, or nullptr. Transient — do not store.
    Object* Find(ObjectId id) const {
        if (id.engine != serial_ || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t live() const { return live_; }
    /// One past the highest slot index handed out (for tables indexed by slot).
    size_t capacity() const { return slots_.size(); }

    /// The table of the running engine, or nullptr between engines. Set by the Engine only.
    static ObjectTable* current() { return current_; }
    /// The live object behind an id in the running engine, or nullptr. Transient — do not store.
    static Object* Resolve(ObjectId id) { return current_ && id ? current_->Find(id) : nullptr; }
    static void SetCurrent(ObjectTable* t) { current_ = t; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty so a zero id is always "none"
    std::vector<uint32_t> freeList_;
    size_t live_ = 0;
    uint32_t serial_;  // this engine's number in the process, from 1

    static inline ObjectTable* current_ = nullptr;
};

}  // namespace engine
