// The base of everything a Ref can point at (game objects and components). Each gets a
// generation-checked id from the running engine's slot table (ObjectTable); a destroyed object's
// slot gets a new generation, so old handles read as empty instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // slot in the table; 0 is never used
    uint32_t generation = 0;  // bumped every time the slot is freed
    uint32_t engine = 0;      // the engine that made it (ids of another engine never resolve)
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable handle of this object; stays unique after the object is gone.
    ObjectId id() const { return id_; }

    /// The live object behind an id, or nullptr when it was destroyed (or belongs to an engine
    /// that is gone). Transient — do not store.
    static Object* Find(ObjectId id);
    /// How many objects the running engine holds (for tests and leak checks).
    static size_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace engine
