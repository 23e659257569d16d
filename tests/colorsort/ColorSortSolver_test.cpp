// The solver: the game's pour rule, the fewest pours on small boards, boards no pour sorts, and
// every shipped level solvable in the move count kept beside it, in order of rising difficulty.
#include <gtest/gtest.h>

#include <set>

#include "colorsort/ColorSortSolver.h"
#include "scenes/Content.h"
#include "scenes/colorsort/ColorSortData.h"
#include "tests/support/Harness.h"

namespace {

using game::ColorSortSolver;
using Board = ColorSortSolver::Board;

// The last number in a tube is its top layer. A pour moves the run of equal layers on top, as far
// as the target has room: {2, 1, 1, 1} onto {2, 1} has a run of three and room for two, so two
// layers go and one stays.
TEST(ColorSortSolver, PoursAsTheGameDoes) {
    struct Case {
        const char* what;
        Board board;
        int from, to, ran;
        Board after;
    } cases[] = {
        {"into an empty tube", {{1, 2}, {}}, 0, 1, 1, {{1}, {2}}},
        {"a run as far as there is room", {{2, 1, 1, 1}, {2, 1}}, 0, 1, 2, {{2, 1}, {2, 1, 1, 1}}},
        {"onto another colour: refused", {{1}, {2}}, 0, 1, 0, {{1}, {2}}},
        {"into a full tube: refused", {{1}, {2, 2, 2, 1}}, 0, 1, 0, {{1}, {2, 2, 2, 1}}},
        {"out of an empty tube: refused", {{}, {1}}, 0, 1, 0, {{}, {1}}},
        {"out of a capped tube: refused", {{1, 1, 1, 1}, {}}, 0, 1, 0, {{1, 1, 1, 1}, {}}},
    };
    // Taken by value because Pour changes the board it is given.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        // A refused pour returns 0, and the comparison below shows that it leaves the board
        // untouched.
        EXPECT_EQ(ColorSortSolver::Pour(c.board, c.from, c.to), c.ran);
        EXPECT_EQ(c.board, c.after);
    }
}

// The fewest pours by plain breadth-first search over every board reachable, for small boards.
int Fewest(const Board& start) {
    std::set<Board> seen{start};
    std::vector<Board> layer{start};
    // Needs no depth limit: pours only rearrange a fixed set of layers, so the boards are finite
    // in number and the layers run out once all have been seen.
    for (int depth = 0; !layer.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& b : layer) {
            if (ColorSortSolver::Sorted(b)) return depth;
            for (int from = 0; from < static_cast<int>(b.size()); ++from)
                for (int to = 0; to < static_cast<int>(b.size()); ++to) {
                    Board n = b;
                    // The order of the two tests matters: a refused pour is dropped before its
                    // board is looked up, and a board seen earlier is not queued again.
                    if (ColorSortSolver::Pour(n, from, to) > 0 && seen.insert(n).second) next.push_back(n);
                }
        }
        layer = std::move(next);
    }
    // Every reachable board was tried and none is sorted.
    return -1;
}

TEST(ColorSortSolver, FindsTheFewestPoursAndPlaysThemOnTheBoardAsGiven) {
    struct Case {
        const char* what;
        Board board;
        // The known fewest pours, or -1 where the search alone supplies the figure. For the first
        // level it is 2: the 2 on tube 0 completes tube 1, then the three 1s left join the one in
        // tube 2.
        int moves;
    } cases[] = {
        {"already sorted", {{1, 1, 1, 1}, {}}, 0},
        {"one pour", {{1, 1, 1}, {1}}, 1},
        {"the first level", {{1, 1, 1, 2}, {2, 2, 2}, {1}}, 2},
        {"two colours crossed", {{1, 2, 1, 2}, {2, 1, 2, 1}, {}}, 7},
        {"three colours, two spare", {{3, 1, 2, 1}, {2, 3, 3, 2}, {1, 2, 1, 3}, {}, {}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColorSortSolver::Result r = ColorSortSolver::Solve(c.board);
        ASSERT_TRUE(r.solved);
        int fewest = Fewest(c.board);
        if (c.moves >= 0) {
            EXPECT_EQ(fewest, c.moves);
        }
        // Holds the solver to the exact minimum, where the ball-sort solver is allowed a small
        // excess.
        EXPECT_EQ(static_cast<int>(r.moves.size()), fewest);
        // Replays on a fresh copy, so the tube numbers in the moves must refer to the board as the
        // caller passed it, whatever order the solver works in.
        Board b = c.board;
        for (const auto& m : r.moves) EXPECT_GT(ColorSortSolver::Pour(b, m.from, m.to), 0);
        EXPECT_TRUE(ColorSortSolver::Sorted(b));
    }
}

TEST(ColorSortSolver, SaysWhenNoPourSortsTheBoard) {
    Board stuck = {{1, 2, 1, 2}, {2, 1, 2, 1}};       // full, no room anywhere
    Board uneven = {{1, 1, 1}, {2, 2, 2, 2}, {}};     // three reds cannot fill a tube
    Board tooMany = Board(17, std::vector<int>{});    // more tubes than the game holds
    for (const Board& b : {stuck, uneven, tooMany}) {
        ColorSortSolver::Result r = ColorSortSolver::Solve(b);
        EXPECT_FALSE(r.solved);
        // Not exhausted means the answer is final: no solution exists or the board is refused, as
        // opposed to a search that was cut short.
        EXPECT_FALSE(r.exhausted);
    }
    // The crossed board from the test above, which has a solution in 7 pours. With two nodes the
    // search stops early, and exhausted tells the caller that unsolved proves nothing here.
    ColorSortSolver::Result cut = ColorSortSolver::Solve({{1, 2, 1, 2}, {2, 1, 2, 1}, {}}, {.maxNodes = 2});
    EXPECT_FALSE(cut.solved);
    EXPECT_TRUE(cut.exhausted);
}

// Every shipped level: solvable, in exactly the pours the file keeps beside it (the solver finds
// the fewest, so a level changed without its count is caught), and the curve rises from the first
// tenth of the levels to the last in colours, tubes and pours.
TEST(ColorSortLevels, EveryShippedLevelIsSolvableInItsKnownFewestPours) {
    test::Harness h;
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const scenes::ColorSortData& data = content->Table<scenes::ColorSortData>();
    // Compared with an empty list rather than tested for emptiness, so a failure prints the faults
    // themselves.
    EXPECT_EQ(content->Faults(), std::vector<std::string>{});
    // Stops the test on a short list; with 40 levels or more, a tenth is at least 4, so the means
    // below do not divide by zero.
    ASSERT_GE(data.levels.size(), 40u);
    // All three are doubles so that one pointer-to-member type can select any of them for the
    // mean.
    struct Size {
        double colours = 0, tubes = 0, moves = 0;
    };
    std::vector<Size> sizes;
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const auto& level = data.levels[i];
        ColorSortSolver::Result r = ColorSortSolver::Solve(level.tubes);
        ASSERT_TRUE(r.solved) << "level " << i + 1 << " cannot be sorted";
        EXPECT_EQ(static_cast<int>(r.moves.size()), level.moves) << "level " << i + 1 << ": the fewest pours are "
                                                                 << r.moves.size() << "; keep that beside it";
        int colours = 0;
        for (const auto& t : level.tubes) colours += static_cast<int>(t.size());
        // Each colour fills exactly one tube of four layers, so layers divided by four is the
        // number of colours: 8 layers make 2.
        sizes.push_back({colours / 4.0, static_cast<double>(level.tubes.size()), static_cast<double>(r.moves.size())});
    }
    // Rounds down, so 47 levels compare the first 4 with the last 4.
    size_t tenth = sizes.size() / 10;
    auto mean = [&](size_t from, double Size::*field) {
        double sum = 0;
        for (size_t i = from; i < from + tenth; ++i) sum += sizes[i].*field;
        return sum / static_cast<double>(tenth);
    };
    // The mean of the last tenth must be more than twice that of the first: if the first levels
    // average 2 colours, the last must average above 4.
    for (double Size::*field : {&Size::colours, &Size::tubes, &Size::moves})
        EXPECT_LT(mean(0, field) * 2, mean(sizes.size() - tenth, field)) << "the last levels should be far harder than the first";
}

TEST(ColorSortLevels, EveryColourHasAMarkOfItsOwn) {
    test::Harness h;
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const scenes::ColorSortData& data = content->Table<scenes::ColorSortData>();
    ASSERT_GE(data.colors.size(), 12u);
    for (size_t i = 0; i < data.colors.size(); ++i) {
        EXPECT_FALSE(data.colors[i].path.empty()) << data.colors[i].name;
        // Looking just at earlier colours compares each pair once and keeps a colour from being
        // compared with itself.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(data.colors[i].mark, data.colors[j].mark) << data.colors[i].name << " and " << data.colors[j].name;
            EXPECT_NE(data.colors[i].color, data.colors[j].color);
        }
    }
}

TEST(ColorSortLevels, ABrokenLevelIsToldAndLeftOutAndNothingPlayableFallsBackToAGentleOne) {
    test::Harness h;
    auto file = engine::DataFile::FromText(R"({
        "marks": { "ring": "M0,0" },
        "colors": [{ "name": "red", "color": "#ff0000", "dark": "#800000", "mark": "ring" },
                   { "name": "blue", "color": "blue", "dark": "#000080", "mark": "none" }],
        "levels": [{ "tubes": [["red", "pink"]] },
                   { "tubes": [["red", "red", "red"], ["blue"]] },
                   { "tubes": [["red", "red", "red", "red", "red"]] },
                   { "tubes": [["red", "red", "red", "blue"], ["blue", "blue", "blue", "red"], []], "moves": 3 }]
    })", "scenes/data/colorsort.json");
    scenes::ColorSortData data = scenes::ColorSortData::Read(file);
    // Three of the four levels are dropped: one names an unknown colour, one has three red layers,
    // and one puts five layers in a tube. The count of 3 checked next shows that the survivor is
    // the last one.
    ASSERT_EQ(data.levels.size(), 1u);
    EXPECT_EQ(data.levels[0].moves, 3);
    // A colour that cannot be read gets this grey and keeps its place in the list, which is why
    // the level that uses blue still loads.
    EXPECT_EQ(data.colors[1].color, "#9aa5b1");
    // Joined into one text so that the checks do not depend on the order of the errors, and a
    // failure prints them all. The paths count from 0: /levels/0/tubes/0/1 is the second layer of
    // the first tube in the first level.
    std::string all;
    for (const auto& e : file.errors()) all += e + "\n";
    EXPECT_NE(all.find("/levels/0/tubes/0/1: no colour \"pink\""), std::string::npos) << all;
    EXPECT_NE(all.find("/levels/1/tubes: \"red\" has 3 layers"), std::string::npos) << all;
    EXPECT_NE(all.find("/levels/2/tubes/0: expected a list of at most four"), std::string::npos) << all;
    EXPECT_NE(all.find("/colors/1/color: expected a colour"), std::string::npos) << all;
    EXPECT_NE(all.find("/colors/1/mark: no mark \"none\""), std::string::npos) << all;

    // Even a file with no levels yields one to play, so the game has something to show, and the
    // solver confirms that it can be sorted.
    scenes::ColorSortData none = scenes::ColorSortData::Read(engine::DataFile::FromText("{}", "scenes/data/colorsort.json"));
    ASSERT_EQ(none.levels.size(), 1u);
    EXPECT_TRUE(ColorSortSolver::Solve(none.levels[0].tubes).solved);
}

}  // namespace
