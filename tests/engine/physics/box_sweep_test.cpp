// The sweep along x finds exactly the pairs that comparing every pair with b2TestOverlap finds, each
// once and lower index first: over random layouts on a coarse grid (so touching edges, equal and
// empty boxes are common), and with boxes whose coordinates are infinite or not a number; a few
// boxes are simply tried pair by pair, more are sorted and swept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BoxSweep.h"

using engine::BoxSweep;

namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

Pairs EveryPair(const std::vector<b2AABB>& boxes) {
    Pairs out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (b2TestOverlap(boxes[i], boxes[j])) out.insert({i, j});
    return out;
}

b2AABB Box(float x0, float y0, float x1, float y1) {
    b2AABB b;
    b.lowerBound.Set(x0, y0);
    b.upperBound.Set(x1, y1);
    return b;
}

struct Layout {
    const char* name;
    int boxes;
    int grid;         // coordinates are whole numbers below this, so edges often coincide
    int oddOnes;      // boxes given an infinite or not-a-number coordinate
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class BoxSweepLayouts : public ::testing::TestWithParam<Layout> {};

}  // namespace

TEST_P(BoxSweepLayouts, FindsThePairsEveryPairComparisonFinds) {
    const Layout& l = GetParam();
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> at(0, l.grid - 1), size(0, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    BoxSweep sweep;  // one sweeper over every round, as the tracker keeps one
    for (int round = 0; round < 50; ++round) {
        std::vector<b2AABB> boxes;
        for (int i = 0; i < l.boxes; ++i) {
            float x = static_cast<float>(at(rng)), y = static_cast<float>(at(rng));
            boxes.push_back(Box(x, y, x + static_cast<float>(size(rng)), y + static_cast<float>(size(rng))));
        }
        for (int k = 0; k < l.oddOnes && !boxes.empty(); ++k) {
            b2AABB& b = boxes[static_cast<size_t>(rng() % boxes.size())];
            switch (rng() % 4) {
                case 0: b.lowerBound.x = nan; break;
                case 1: b.upperBound.y = nan; break;
                case 2: b.lowerBound.x = -inf; break;
                default: b.upperBound.x = inf; break;
            }
        }
        Pairs found;
        int visits = 0;
        sweep.ForEachPair(boxes, [&](uint32_t i, uint32_t j) {
            ++visits;
            EXPECT_LT(i, j);
            found.insert({i, j});
        });
        ASSERT_EQ(found, EveryPair(boxes)) << "round " << round;
        EXPECT_EQ(visits, static_cast<int>(found.size())) << "a pair was visited twice in round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxSweepLayouts,
                         ::testing::Values(Layout{"nothing", 0, 4, 0}, Layout{"one box", 1, 4, 0},
                                           Layout{"crowded", 40, 6, 0}, Layout{"spread", 60, 40, 0},
                                           Layout{"with odd coordinates", 30, 8, 6},
                                           Layout{"mostly odd", 8, 4, 8}));

TEST(BoxSweep, TouchingEdgesAndCornersCountAndAGapDoesNot) {
    // A row of unit boxes, each touching the next at a corner only, and more of
    // them than are simply tried pair by pair, so the sweep itself decides; the last stands apart.
    std::vector<b2AABB> boxes;
    Pairs expected;
    for (uint32_t i = 0; i < 2 * BoxSweep::kFew; ++i) {
        float x = static_cast<float>(i), y = static_cast<float>(i % 2);
        boxes.push_back(Box(x, y, x + 1, y + 1));
        if (i > 0) expected.insert({i - 1, i});
    }
    boxes.push_back(Box(static_cast<float>(boxes.size()) + 0.001f, 0, 40, 2));
    Pairs found;
    BoxSweep().ForEachPair(boxes, [&](uint32_t i, uint32_t j) { found.insert({i, j}); });
    EXPECT_EQ(found, expected);
}
