// Ref<T>: the one way a component keeps another object or component between calls. It stores a
// generation-checked id, so after its target is destroyed it reads as empty and never dangles.
#pragma once

#include <type_traits>

#include "engine/object/Object.h"
#include "engine/object/ObjectTable.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` clear a handle
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: derived to base, like pointers

    /// The target, or nullptr once it was destroyed. Transient — do not store the pointer.
    T* get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId id_;
};

/// A Ref of another type to the same object, or empty when it is not one (like dynamic_cast).
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
