#include "ballsort/BallPlacement.h"

#include <algorithm>

namespace game {

namespace {

using Board = BallSortSolver::Board;
constexpr int kCap = BallSortSolver::kCapacity;
constexpr int kMaxColours = 5;  // the board has five ball colours

bool Completes(const BallSortSolver::Tube& tube, int colour) {
    return static_cast<int>(tube.size()) == kCap - 1 && std::all_of(tube.begin(), tube.end(), [&](int c) { return c == colour; });
}

bool HasCompleteTube(const Board& b) {
    return std::any_of(b.begin(), b.end(), [](const BallSortSolver::Tube& t) { return BallSortSolver::Complete(t); });
}

// A stirred-up board for the rare row whose draws keep failing: colour c stacked in tube c, then
// many random moves played backwards (a ball leaves a tube only where it sat on its own colour or
// on nothing, so the move back would be legal). Tubes clear as they complete when played forwards,
// which the backward walk does not know, so the solver still has the last word.
Board Scrambled(int tubes, int colours, const BallPlacement::Pick& pick) {
    Board b(static_cast<size_t>(tubes));
    for (int c = 0; c < colours; ++c) b[static_cast<size_t>(c)].assign(kCap, c + 1);
    for (int step = 0; step < 4000 && (step < 400 || HasCompleteTube(b)); ++step) {
        int from = pick(tubes), to = pick(tubes);
        auto& src = b[static_cast<size_t>(from)];
        auto& dst = b[static_cast<size_t>(to)];
        if (from == to || src.empty() || static_cast<int>(dst.size()) >= kCap) continue;
        int ball = src.back();
        if (src.size() > 1 && src[src.size() - 2] != ball) continue;
        src.pop_back();
        dst.push_back(ball);
    }
    return b;
}

}  // namespace

std::string BallPlacement::RowProblem(int tubes, int colours) {
    if (colours < 1 || colours > kMaxColours) return "colours must be 1 to " + std::to_string(kMaxColours);
    if (tubes > BallSortSolver::kMaxTubes) return "at most " + std::to_string(BallSortSolver::kMaxTubes) + " tubes fit the board";
    if (tubes <= colours)
        return "needs more tubes than colours (" + std::to_string(tubes) + " tubes for " + std::to_string(colours) +
               " colours): the last ball could be left with no tube but one it would complete, and the deal would never end";
    return {};
}

Board BallPlacement::Tutorial(int tubes) {
    Board b(static_cast<size_t>(std::max(tubes, 2)));
    b[0] = {1, 1, 1};
    b[1] = {1};
    return b;
}

Board BallPlacement::Draw(int tubes, int colours, const Pick& pick) {
    Board b(static_cast<size_t>(tubes));
    for (int ball = 0; ball < colours * kCap; ++ball) {
        int colour = ball / kCap + 1;
        for (;;) {
            auto& tube = b[static_cast<size_t>(pick(tubes))];
            if (static_cast<int>(tube.size()) >= kCap || Completes(tube, colour)) continue;
            tube.push_back(colour);
            break;
        }
    }
    return b;
}

BallPlacement::Deal BallPlacement::DealSolvable(int tubes, int colours, const Pick& pick, const BallSortSolver& solver) {
    Deal deal;
    while (deal.deals < kMaxDeals) {
        ++deal.deals;
        deal.board = Draw(tubes, colours, pick);
        if (solver.Solve(deal.board).solved) return deal;
    }
    deal.fallback = true;
    for (int tries = 0; tries < kMaxDeals; ++tries) {
        deal.board = Scrambled(tubes, colours, pick);
        if (!HasCompleteTube(deal.board) && solver.Solve(deal.board).solved) break;
    }
    return deal;
}

}  // namespace game
