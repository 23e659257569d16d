/*
 * Ties each object's lifetime to a slot in the current table: construction requires a table, while
 * destruction and counting tolerate having none.
 */
#include "engine/object/Object.h"

#include <cassert>

#include "engine/object/ObjectTable.h"

namespace engine {

Object::Object() {
    ObjectTable* t = ObjectTable::current();
    assert(t && "objects are made inside a running engine");
    id_ = t->Add(this);
}

Object::~Object() {
    if (ObjectTable* t = ObjectTable::current()) t->Remove(id_);
}

Object* Object::Find(ObjectId id) { return ObjectTable::Resolve(id); }

size_t Object::LiveCount() {
    const ObjectTable* t = ObjectTable::current();
    return t ? t->live() : 0;
}

}  // namespace engine
