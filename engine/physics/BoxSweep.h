// Every pair among a set of boxes that overlap, exactly as Box2D's b2TestOverlap decides it
// (touching edges count), found by sorting the boxes along x and sweeping: a box is only compared
// with the ones that start before it ends. The trigger tracker runs it over the paths of the moving
// colliders each step, where comparing every pair cost n².
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class BoxSweep {
public:
    /// Calls `visit(i, j)` with i < j once for every pair of `boxes` (by index) that overlap. Pairs
    /// come in no fixed order. The scratch lists are kept, so a sweep each step allocates nothing.
    template <class Visit>
    void ForEachPair(const std::vector<b2AABB>& boxes, Visit&& visit) {
        const auto n = static_cast<uint32_t>(boxes.size());
        if (n <= kFew) {  // a handful (a fruit level's few blades and pieces): every pair costs less than a sort
            for (uint32_t i = 0; i < n; ++i)
                for (uint32_t j = i + 1; j < n; ++j)
                    if (b2TestOverlap(boxes[i], boxes[j])) visit(i, j);
            return;
        }
        order_.clear();
        loose_.clear();
        for (uint32_t i = 0; i < n; ++i) (Loose(boxes[i]) ? loose_ : order_).push_back(i);
        std::sort(order_.begin(), order_.end(), [&boxes](uint32_t a, uint32_t b) {
            float xa = boxes[a].lowerBound.x, xb = boxes[b].lowerBound.x;
            return xa < xb || (xa == xb && a < b);
        });
        for (size_t k = 0; k < order_.size(); ++k) {
            const b2AABB& a = boxes[order_[k]];
            for (size_t m = k + 1; m < order_.size(); ++m) {
                const b2AABB& b = boxes[order_[m]];
                // This box and every one after it start beyond a's end: none of them meets a.
                if (b.lowerBound.x > a.upperBound.x) break;
                if (b2TestOverlap(a, b)) visit(std::min(order_[k], order_[m]), std::max(order_[k], order_[m]));
            }
        }
        // A box whose left edge is not a number has no place in the order; b2TestOverlap finds
        // nothing clearly apart from it, so it is tried against every other box, as all pairs were.
        for (uint32_t i : loose_)
            for (uint32_t j = 0; j < n; ++j) {
                if (j == i || (j < i && Loose(boxes[j]))) continue;  // a loose pair once, from its lower index
                if (b2TestOverlap(boxes[i], boxes[j])) visit(std::min(i, j), std::max(i, j));
            }
    }

    static constexpr uint32_t kFew = 8;  // up to this many boxes, every pair is simply tried

private:
    static bool Loose(const b2AABB& box) { return std::isnan(box.lowerBound.x); }

    std::vector<uint32_t> order_;  // sortable boxes by left edge
    std::vector<uint32_t> loose_;  // boxes with no left edge to sort by
};

}  // namespace engine
