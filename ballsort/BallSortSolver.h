// Finds a way to clear a ball-sort board: from the tubes as they stand, a short list of moves
// (one top ball from one tube to another) after which every colour has been gathered four to a
// tube and cleared, or "no solution" when none turns up within a budget of searched positions.
// It knows nothing of scenes or physics, so the bot, the deal check and a hint button share it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class BallSortSolver {
public:
    static constexpr int kCapacity = 4;          // balls a tube holds
    static constexpr int kMaxTubes = 8;          // tubes a board can have
    static constexpr int kMaxColours = 7;        // colours a position can tell apart (3 bits a ball)
    static constexpr int kDefaultBudget = 60000; // positions searched before giving up

    /// One tube: colours from the bottom ball to the top one (colours are 1..kMaxColours).
    using Tube = std::vector<int>;
    using Board = std::vector<Tube>;

    /// Moving the top ball of tube `from` onto tube `to` (indices into the board as given).
    struct Move {
        int from = 0;
        int to = 0;
        bool operator==(const Move&) const = default;
    };

    struct Result {
        bool solved = false;        // a move list was found (empty when the board is already clear)
        std::vector<Move> moves;    // in order; each one is legal on the board the previous left
        int searched = 0;           // positions taken off the search front
    };

    explicit BallSortSolver(int budget = kDefaultBudget) : budget_(budget) {}

    /// A short (usually shortest) move list that clears every colour, or solved = false when the
    /// board has no solution or none was found within the budget. A board that breaks the rules
    /// (too many tubes or balls, a colour out of range, a tube over capacity) is not solvable.
    Result Solve(const Board& board) const;

    /// Whether moving the top ball of `from` onto `to` is allowed: another tube, a ball to move,
    /// room at the target and the same colour on top there (or nothing).
    static bool Legal(const Board& board, Move move);
    /// Makes a legal move and clears the target when it then holds four balls of one colour;
    /// returns whether it cleared a tube. An illegal move changes nothing and returns false.
    static bool Apply(Board& board, Move move);
    /// Whether a tube holds four balls of one colour.
    static bool Complete(const Tube& tube);
    /// No ball is left on the board.
    static bool Clear(const Board& board);

private:
    int budget_;
};

}  // namespace game
