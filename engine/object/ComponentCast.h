// The cast behind GetComponent<T> and its kin. A dynamic_cast costs more than all the rest of a
// walk over an object's components, and whether a component of one concrete type is a T (and
// where the T part sits in it) never changes, so the answer is worked out once per concrete type
// and T, then looked up by the component's type. Objects live on the main thread.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

template <class T>
T* ComponentCast(Component* c) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from the component to its T part
        bool is;
    };
    static std::vector<Known> known;  // a handful per T: the concrete types met so far
    const std::type_info* type = &typeid(*c);
    for (const Known& k : known)
        if (k.type == type) return k.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    known.push_back({type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0, t != nullptr});
    return t;
}

}  // namespace engine
