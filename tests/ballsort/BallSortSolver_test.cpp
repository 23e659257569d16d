/*
 * Holds the ball-sort solver to its own rules and to an independent search. A board is a list of
 * tubes, and the last ball in a tube is the one that moves. The rule tests pin down Legal, Apply
 * and Clear first, because the later tests lean on those three to replay the solver's move lists
 * and to drive the breadth-first search it is compared with. Random boards come from generators
 * with fixed seeds, so a failing board number can be reproduced.
 */
#include "ballsort/BallSortSolver.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "ballsort/BallPlacement.h"

namespace {

using game::BallSortSolver;
using Board = BallSortSolver::Board;
using Move = BallSortSolver::Move;

// Plays the moves on a copy of the board, failing at the first illegal one.
Board Play(Board board, const std::vector<Move>& moves) {
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_TRUE(BallSortSolver::Legal(board, moves[i])) << "move " << i << ": " << moves[i].from << " -> " << moves[i].to;
        BallSortSolver::Apply(board, moves[i]);
    }
    return board;
}

struct LegalCase {
    const char* what;
    Move move;
    bool legal;
};

TEST(BallSortSolverRules, MoveRule) {
    // The balls free to move are 2, 2, 1, none and 1. Tube 2 holds four, which is the capacity,
    // and with five tubes the index 5 is the first one off the board.
    const Board board = {{1, 2}, {2}, {1, 1, 2, 1}, {}, {1}};
    const LegalCase cases[] = {
        {"onto its own colour", {0, 1}, true},
        {"onto an empty tube", {0, 3}, true},
        {"onto another colour", {0, 4}, false},
        {"onto a full tube", {1, 2}, false},
        {"back onto its own tube", {0, 0}, false},
        {"out of an empty tube", {3, 0}, false},
        {"off the board", {0, 5}, false},
    };
    for (const LegalCase& c : cases) EXPECT_EQ(BallSortSolver::Legal(board, c.move), c.legal) << c.what;
}

TEST(BallSortSolverRules, TheFourthBallClearsItsTube) {
    Board b = {{3, 3, 3}, {3}, {}};
    // Apply returns whether the move cleared a tube, not whether it was made: the fourth 3 empties
    // tube 0 and gives true.
    EXPECT_TRUE(BallSortSolver::Apply(b, {1, 0}));
    EXPECT_TRUE(b[0].empty()) << "a tube of four of one colour is cleared";
    EXPECT_TRUE(BallSortSolver::Clear(b));

    Board c = {{3, 3, 2}, {2}, {}};
    EXPECT_FALSE(BallSortSolver::Apply(c, {1, 0}));
    EXPECT_EQ(c[0].size(), 4u) << "four balls of two colours stay";
    // False here means that no tube was cleared, so the result alone does not tell a plain move
    // from one out of an empty tube. Callers ask Legal for that.
    EXPECT_FALSE(BallSortSolver::Apply(c, {1, 0})) << "nothing left to move from tube 1";
}

TEST(BallSortSolver, TutorialTakesOneMove) {
    auto r = BallSortSolver().Solve(game::BallPlacement::Tutorial(2));
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.moves, (std::vector<Move>{{1, 0}}));
}

// The true shortest length by plain breadth-first search (small boards only).
int Shortest(const Board& start) {
    std::vector<Board> frontier{start};
    // Boards are marked when first reached, so none enters a frontier twice. The same tubes in
    // another order count as a different board, which is one reason this suits small boards.
    std::set<Board> seen{start};
    for (int depth = 0; depth < 40 && !frontier.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& b : frontier) {
            // The boards in the frontier are exactly depth moves from the start, so the first
            // clear one gives the shortest length.
            if (BallSortSolver::Clear(b)) return depth;
            for (int f = 0; f < static_cast<int>(b.size()); ++f)
                for (int t = 0; t < static_cast<int>(b.size()); ++t) {
                    Board n = b;
                    if (!BallSortSolver::Legal(n, {f, t})) continue;
                    BallSortSolver::Apply(n, {f, t});
                    if (seen.insert(n).second) next.push_back(n);
                }
        }
        frontier = std::move(next);
    }
    // Reached when no new board is left, or when 40 layers held no clear one.
    return -1;
}

TEST(BallSortSolver, ListsAreShortOrNearlySo) {
    std::mt19937 rng(5);
    game::BallPlacement::Pick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int exact = 0, boards = 0;
    for (int i = 0; i < 40; ++i) {
        Board b = game::BallPlacement::Draw(i % 2 ? 4 : 5, 3, pick);
        int best = Shortest(b);
        auto r = BallSortSolver().Solve(b);
        ASSERT_EQ(r.solved, best >= 0) << "board " << i << ": the solver and the full search disagree on whether it can be cleared";
        if (!r.solved) continue;
        ++boards;
        EXPECT_TRUE(BallSortSolver::Clear(Play(b, r.moves))) << "board " << i;
        // The solver may miss the shortest list by up to two moves; the count below limits how
        // often.
        EXPECT_LE(static_cast<int>(r.moves.size()), best + 2) << "board " << i;
        exact += static_cast<int>(r.moves.size()) == best;
    }
    // Compares in whole numbers that at least three quarters are exact: 40 solved boards need 30,
    // as 30 * 4 = 40 * 3.
    EXPECT_GE(exact * 4, boards * 3) << "most lists are the shortest there is";
}

TEST(BallSortSolver, SaysNoSolutionWhenStuck) {
    // Two full tubes of alternating colours and nowhere to put anything.
    Board stuck = {{1, 2, 1, 2}, {2, 1, 2, 1}};
    auto r = BallSortSolver().Solve(stuck);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.moves.empty());

    // A budget too small for a real board gives up rather than running on.
    std::mt19937 rng(3);
    game::BallPlacement::Pick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Board hard = game::BallPlacement::Draw(6, 5, pick);
    auto small = BallSortSolver(3).Solve(hard);
    EXPECT_FALSE(small.solved);
    // Leaves room for one board beyond the budget of 3.
    EXPECT_LE(small.searched, 4);
}

TEST(BallSortSolver, RefusesBoardsOutsideTheRules) {
    const Board bad[] = {
        {{1, 1, 1, 1, 1}, {}},      // five balls in a tube
        {{0}, {}},                  // colour 0
        Board(9),                   // nine tubes
    };
    for (const Board& b : bad) EXPECT_FALSE(BallSortSolver().Solve(b).solved);
    EXPECT_TRUE(BallSortSolver().Solve(Board(3)).solved) << "an empty board is already clear";
}

TEST(BallSortSolver, ClearsEveryDealtBoardItCallsSolved) {
    std::mt19937 rng(11);
    game::BallPlacement::Pick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 200; ++i) {
        Board b = game::BallPlacement::Draw(7, 5, pick);
        auto r = BallSortSolver().Solve(b);
        // An unsolved result is accepted here, since a dealt board may have no solution; the test
        // is about the lists that are returned.
        if (r.solved) {
            EXPECT_TRUE(BallSortSolver::Clear(Play(b, r.moves))) << "board " << i;
        }
    }
}

}  // namespace
