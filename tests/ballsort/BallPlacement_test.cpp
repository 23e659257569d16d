/*
 * Checks how ball-sort boards are dealt: which tube and colour counts are accepted, what a draw
 * may contain, and that a dealt board can be solved. Random picks come from a generator with a
 * fixed seed, so a failing deal number can be reproduced. DealSolvable takes both the pick and a
 * solver, and the tests judge its board by solving it again. Boards are compared as tubes of
 * colour numbers starting at 1, with four balls to a colour.
 */
#include "ballsort/BallPlacement.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using game::BallPlacement;
using game::BallSortSolver;

// The pick holds a reference to rng, so the generator must outlive it. Both bounds are inclusive:
// n = 3 gives 0, 1 or 2, and n must be at least 1.
BallPlacement::Pick Seeded(std::mt19937& rng) {
    return [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
}

TEST(BallPlacement, RowsTheDrawCouldNeverFinishAreTurnedAway) {
    struct Row {
        int tubes, colours;
        bool ok;
    };
    const Row rows[] = {{2, 1, true}, {3, 2, true}, {8, 5, true}, {6, 5, true},
                        {5, 5, false}, {2, 2, false}, {1, 1, false}, {9, 5, false}, {8, 6, false}, {4, 0, false}};
    for (const Row& r : rows)
        EXPECT_EQ(BallPlacement::RowProblem(r.tubes, r.colours).empty(), r.ok) << r.tubes << " tubes, " << r.colours << " colours";
    EXPECT_NE(BallPlacement::RowProblem(5, 5).find("more tubes than colours"), std::string::npos);
}

TEST(BallPlacement, TutorialIsThreeAndOne) {
    auto b = BallPlacement::Tutorial(2);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], (BallSortSolver::Tube{1, 1, 1}));
    EXPECT_EQ(b[1], (BallSortSolver::Tube{1}));
}

TEST(BallPlacement, DrawFillsByTheRulesAndNeverDealsACompleteTube) {
    std::mt19937 rng(2);
    auto pick = Seeded(rng);
    bool sawThree = false;
    for (int i = 0; i < 2000; ++i) {
        // Twelve deals in a row cover every pairing of 2 to 5 colours with 1 to 3 spare tubes. For
        // i = 11 that is 5 colours and 5 + 1 + 2 = 8 tubes.
        int colours = 2 + i % 4, tubes = colours + 1 + i % 3;
        auto b = BallPlacement::Draw(tubes, colours, pick);
        ASSERT_EQ(static_cast<int>(b.size()), tubes);
        std::map<int, int> count;
        for (const auto& t : b) {
            ASSERT_LE(t.size(), 4u);
            EXPECT_FALSE(BallSortSolver::Complete(t)) << "deal " << i;
            for (int c : t) ++count[c];
            sawThree = sawThree || (t.size() == 3 && t[0] == t[1] && t[1] == t[2]);
        }
        for (int c = 1; c <= colours; ++c) EXPECT_EQ(count[c], 4) << "deal " << i << ", colour " << c;
    }
    EXPECT_TRUE(sawThree) << "three of a colour may stand together";
}

TEST(BallPlacement, DealsOnlyBoardsThatCanBeCleared) {
    std::mt19937 rng(4);
    auto pick = Seeded(rng);
    BallSortSolver solver;
    int redeals = 0;
    for (int i = 0; i < 300; ++i) {
        auto deal = BallPlacement::DealSolvable(6, 5, pick, solver);  // about half the draws are stuck
        EXPECT_TRUE(solver.Solve(deal.board).solved) << "deal " << i;
        redeals += deal.deals > 1;
    }
    EXPECT_GT(redeals, 0) << "a stuck draw is dealt again";
}

TEST(BallPlacement, FallsBackToAStirredBoardWhenEveryDrawFails) {
    std::mt19937 rng(6);
    auto pick = Seeded(rng);
    auto deal = BallPlacement::DealSolvable(5, 4, pick, BallSortSolver(0));  // a solver that never finds anything
    EXPECT_TRUE(deal.fallback);
    EXPECT_EQ(deal.deals, BallPlacement::kMaxDeals);
    std::map<int, int> count;
    for (const auto& t : deal.board) {
        EXPECT_LE(t.size(), 4u);
        EXPECT_FALSE(BallSortSolver::Complete(t));
        for (int c : t) ++count[c];
    }
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(count[c], 4);
    // A default solver has to judge this board, since the one passed in above cannot solve
    // anything.
    EXPECT_TRUE(BallSortSolver().Solve(deal.board).solved);
}

}  // namespace
