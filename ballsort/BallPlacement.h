// Where the balls of a new ball-sort board go: the tutorial layout, and the random draw of every
// other level (each ball in turn to a tube drawn at random, drawn again when that tube is full or
// would be completed by it), checked by the solver and dealt again until the board can be cleared.
#pragma once

#include <functional>
#include <string>

#include "ballsort/BallSortSolver.h"

namespace game {

class BallPlacement {
public:
    static constexpr int kMaxDeals = 40;  // deals tried before the built-from-solved fallback

    /// Picks a whole number from 0 to n − 1, uniformly (the game hands in engine::Random).
    using Pick = std::function<int(int n)>;

    struct Deal {
        BallSortSolver::Board board;   // ball colours 1..colours, tube by tube, bottom first
        int deals = 0;                 // draws made (1 when the first was solvable)
        bool fallback = false;         // no draw could be cleared; the board was built backwards
    };

    /// The rows a level table may hold: empty when (tubes, colours) is fine, else what is wrong.
    /// With no more tubes than colours the last ball can be left with only a tube it would
    /// complete, and the draw would go on for ever.
    static std::string RowProblem(int tubes, int colours);

    /// The tutorial: three balls of colour 1 in tube 0 and the fourth in tube 1.
    static BallSortSolver::Board Tutorial(int tubes);

    /// One draw by the level rules (no check of solvability). `tubes` and `colours` must pass
    /// RowProblem.
    static BallSortSolver::Board Draw(int tubes, int colours, const Pick& pick);

    /// Draws until the solver clears the board within its budget; after kMaxDeals failed draws
    /// the board is stirred up from a cleared one by random moves played backwards (and checked
    /// again), so even a row that is nearly always stuck gets a board that can be played out.
    static Deal DealSolvable(int tubes, int colours, const Pick& pick, const BallSortSolver& solver);
};

}  // namespace game
