#include "engine/object/ObjectTable.h"

#include <cassert>

namespace engine {

static uint32_t NextSerial() {
    // Numbers only go up, so ids of two engines made one after the other never match.
    static uint32_t last = 0;
    return ++last;
}

ObjectTable::ObjectTable() : serial_(NextSerial()) {}

ObjectId ObjectTable::Add(Object* object) {
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    ++live_;
    return ObjectId{index, slots_[index].generation, serial_};
}

void ObjectTable::Remove(ObjectId id) {
    assert(id.engine == serial_ && "an object outlived the engine that made it");
    Slot& s = slots_[id.index];
    s.object = nullptr;
    ++s.generation;
    freeList_.push_back(id.index);
    --live_;
}

}  // namespace engine
