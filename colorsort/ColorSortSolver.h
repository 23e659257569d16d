// Finds the fewest pours that sort a colour sort board, under the game's own pour rule: the top
// layers of one colour run from one tube into another while the target has room and is empty or
// shows that colour on top; a tube of four layers of one colour is capped and takes no part.
// The content test proves every shipped level with it, the bot plays by it.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

class ColorSortSolver {
public:
    static constexpr int kSlots = 4;      // layers a tube holds
    static constexpr int kMaxTubes = 16;  // tubes a board may have
    static constexpr int kMaxColor = 15;  // colours are 1..15; 0 is an empty slot

    /// A board: one list per tube of colour ids, bottom first (at most four each, none 0).
    using Board = std::vector<std::vector<int>>;

    struct Move {
        int from = 0, to = 0;  // tube indices of the board as given
        bool operator==(const Move&) const = default;
    };

    struct Result {
        bool solved = false;       // a sequence of pours sorts the board
        bool exhausted = false;    // the search gave up at its node limit (unknown, not unsolvable)
        std::vector<Move> moves;   // the pours, in order (empty for a board already sorted)
        int nodes = 0;             // boards looked at
    };

    struct Options {
        int maxNodes = 400000;     // boards to look at before giving up
    };

    /// Whether `board` is a board this solver (and the game) can hold: at most 16 tubes of at
    /// most four layers, colours 1..15. A board that is not well formed is never solved.
    static bool WellFormed(const Board& board);
    /// Every tube empty, or four layers of one colour.
    static bool Sorted(const Board& board);
    /// Whether a pour from `from` to `to` runs at least one layer.
    static bool CanPour(const Board& board, int from, int to);
    /// Pours as the game does and returns the number of layers that ran (0 when refused).
    static int Pour(Board& board, int from, int to);

    /// The shortest sequence of pours that sorts the board (A* over boards, tubes taken as a set).
    static Result Solve(const Board& board, Options options);
    static Result Solve(const Board& board) { return Solve(board, Options{}); }
};

}  // namespace game
