// Ordered lists that lose members in constant time: a member keeps its slot number, leaving
// clears that slot, and the list is closed up (in order, slot numbers renewed) the next time it is
// read. Tearing down n objects then costs O(n) instead of a find-and-erase per object.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::holes {

template <class T>
T* Raw(T* p) { return p; }
template <class T>
T* Raw(const std::unique_ptr<T>& p) { return p.get(); }

/// Clears the slot of `item` (found at `slot` if it is still there, else looked for) and notes
/// the hole. For a list of owners, clearing the slot frees the item. False when it is not listed.
template <class P, class T>
bool Punch(std::vector<P>& list, size_t slot, const T* item, bool& hasHoles) {
    if (slot >= list.size() || Raw(list[slot]) != item) {
        auto it = std::find_if(list.begin(), list.end(), [item](const P& p) { return Raw(p) == item; });
        if (it == list.end()) return false;
        slot = static_cast<size_t>(it - list.begin());
    }
    hasHoles = true;
    list[slot] = nullptr;  // after this line an owned item is gone
    return true;
}

/// Closes the holes, keeping the order, and hands each member its new slot: setSlot(member, i).
template <class P, class SetSlot>
void Close(std::vector<P>& list, bool& hasHoles, SetSlot setSlot) {
    if (!hasHoles) return;
    hasHoles = false;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        if (w != r) list[w] = std::move(list[r]);
        setSlot(*list[w], w);
        ++w;
    }
    list.resize(w);
}

}  // namespace engine::holes
