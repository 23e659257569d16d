#include "ballsort/BallSortSolver.h"

#include <algorithm>
#include <array>
#include <queue>
#include <unordered_set>

namespace game {

namespace {

// A position packed small, so millions fit: each tube is one 16-bit word (its ball count in the
// low 3 bits, then 3 bits per ball from the bottom up), in the board's own tube order so that
// moves keep the tube indices the caller knows.
using Packed = std::array<uint16_t, BallSortSolver::kMaxTubes>;

constexpr int kBits = 3;
constexpr uint16_t kColourMask = 0x7;

int Count(uint16_t t) { return t & 0x7; }
int BallAt(uint16_t t, int i) { return (t >> (kBits + kBits * i)) & kColourMask; }
int Top(uint16_t t) { return Count(t) ? BallAt(t, Count(t) - 1) : 0; }

uint16_t Push(uint16_t t, int colour) {
    int n = Count(t);
    uint16_t balls = static_cast<uint16_t>((t & ~uint16_t{0x7}) | (colour << (kBits + kBits * n)));
    return static_cast<uint16_t>(balls | (n + 1));
}

uint16_t Pop(uint16_t t) {
    int n = Count(t);
    uint16_t balls = static_cast<uint16_t>(t & ~uint16_t{0x7} & ~(kColourMask << (kBits + kBits * (n - 1))));
    return static_cast<uint16_t>(balls | (n - 1));
}

bool Full(uint16_t t) {
    if (Count(t) != BallSortSolver::kCapacity) return false;
    int c = BallAt(t, 0);
    for (int i = 1; i < BallSortSolver::kCapacity; ++i)
        if (BallAt(t, i) != c) return false;
    return true;
}

bool Monochrome(uint16_t t) {
    for (int i = 1; i < Count(t); ++i)
        if (BallAt(t, i) != BallAt(t, 0)) return false;
    return true;
}

// Tubes are interchangeable, so two positions that differ only in which tube holds what are the
// same position: the key sorts the words.
struct Key {
    uint64_t lo = 0, hi = 0;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.lo * 0x9e3779b97f4a7c15ull ^ (k.hi + 0x632be59bd9b4e019ull)); }
};

// Words past the board's last tube stay 0 (an empty tube), so sorting all of them is the same.
Key KeyOf(const Packed& p) {
    Packed s = p;
    std::sort(s.begin(), s.end());
    Key k;
    for (size_t i = 0; i < 4; ++i) {
        k.lo |= uint64_t{s[i]} << (16 * i);
        k.hi |= uint64_t{s[i + 4]} << (16 * i);
    }
    return k;
}

// A lower bound on the moves still needed: every ball above the bottom run of its own colour has
// to move at least once, and of the runs of one colour standing at the bottom of several tubes
// all but the longest have to move too.
int LowerBound(const Packed& p, int tubes) {
    int h = 0;
    std::array<int, BallSortSolver::kMaxColours + 1> runs{}, longest{};
    for (int t = 0; t < tubes; ++t) {
        uint16_t w = p[static_cast<size_t>(t)];
        int n = Count(w);
        if (n == 0) continue;
        int c = BallAt(w, 0), run = 1;
        while (run < n && BallAt(w, run) == c) ++run;
        h += n - run;
        runs[static_cast<size_t>(c)] += run;
        longest[static_cast<size_t>(c)] = std::max(longest[static_cast<size_t>(c)], run);
    }
    for (size_t c = 1; c < runs.size(); ++c) h += runs[c] - longest[c];
    return h;
}

struct Node {
    Packed tubes{};
    int g = 0;                // moves from the start
    int parent = -1;          // index into the node list
    BallSortSolver::Move move;
};

struct Frontier {
    int f = 0, g = 0, node = 0;
    // The smallest estimate first; among equals the deepest, which finishes sooner.
    bool operator<(const Frontier& o) const { return f != o.f ? f > o.f : g < o.g; }
};

bool Valid(const BallSortSolver::Board& board) {
    if (board.size() > static_cast<size_t>(BallSortSolver::kMaxTubes)) return false;
    for (const auto& tube : board) {
        if (tube.size() > static_cast<size_t>(BallSortSolver::kCapacity)) return false;
        for (int c : tube)
            if (c < 1 || c > BallSortSolver::kMaxColours) return false;
    }
    return true;
}

}  // namespace

bool BallSortSolver::Legal(const Board& board, Move m) {
    int n = static_cast<int>(board.size());
    if (m.from < 0 || m.from >= n || m.to < 0 || m.to >= n || m.from == m.to) return false;
    const Tube& from = board[static_cast<size_t>(m.from)];
    const Tube& to = board[static_cast<size_t>(m.to)];
    if (from.empty() || static_cast<int>(to.size()) >= kCapacity) return false;
    return to.empty() || to.back() == from.back();
}

bool BallSortSolver::Complete(const Tube& tube) {
    return static_cast<int>(tube.size()) == kCapacity && std::all_of(tube.begin(), tube.end(), [&](int c) { return c == tube[0]; });
}

bool BallSortSolver::Apply(Board& board, Move m) {
    if (!Legal(board, m)) return false;
    Tube& to = board[static_cast<size_t>(m.to)];
    to.push_back(board[static_cast<size_t>(m.from)].back());
    board[static_cast<size_t>(m.from)].pop_back();
    if (!Complete(to)) return false;
    to.clear();
    return true;
}

bool BallSortSolver::Clear(const Board& board) {
    return std::all_of(board.begin(), board.end(), [](const Tube& t) { return t.empty(); });
}

BallSortSolver::Result BallSortSolver::Solve(const Board& board) const {
    Result result;
    if (!Valid(board)) return result;
    const int tubes = static_cast<int>(board.size());

    Node start;
    for (int t = 0; t < tubes; ++t)
        for (int c : board[static_cast<size_t>(t)]) start.tubes[static_cast<size_t>(t)] = Push(start.tubes[static_cast<size_t>(t)], c);
    // A board dealt with a complete tube clears it before the first move, as the game's sweep would.
    for (int t = 0; t < tubes; ++t)
        if (Full(start.tubes[static_cast<size_t>(t)])) start.tubes[static_cast<size_t>(t)] = 0;

    std::vector<Node> nodes;
    nodes.reserve(4096);
    nodes.push_back(start);
    std::unordered_set<Key, KeyHash> seen;
    seen.reserve(8192);
    seen.insert(KeyOf(start.tubes));
    std::priority_queue<Frontier> open;
    // The estimate counts twice: a little longer than shortest at times, found far sooner.
    constexpr int kWeight = 2;
    open.push({kWeight * LowerBound(start.tubes, tubes), 0, 0});

    while (!open.empty()) {
        Frontier top = open.top();
        open.pop();
        if (++result.searched > budget_) break;
        const Node here = nodes[static_cast<size_t>(top.node)];

        bool clear = true;
        for (int t = 0; t < tubes; ++t) clear = clear && Count(here.tubes[static_cast<size_t>(t)]) == 0;
        if (clear) {
            for (int i = top.node; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent)
                result.moves.push_back(nodes[static_cast<size_t>(i)].move);
            std::reverse(result.moves.begin(), result.moves.end());
            result.solved = true;
            return result;
        }

        for (int from = 0; from < tubes; ++from) {
            uint16_t src = here.tubes[static_cast<size_t>(from)];
            if (Count(src) == 0) continue;
            int colour = Top(src);
            bool triedEmpty = false;
            for (int to = 0; to < tubes; ++to) {
                if (to == from) continue;
                uint16_t dst = here.tubes[static_cast<size_t>(to)];
                if (Count(dst) >= kCapacity) continue;
                if (Count(dst) == 0) {
                    // Every empty tube is as good as the first, and a tube of one colour gains
                    // nothing by moving onto an empty one.
                    if (triedEmpty || Monochrome(src)) continue;
                    triedEmpty = true;
                } else if (Top(dst) != colour) {
                    continue;
                }
                Node next;
                next.tubes = here.tubes;
                next.tubes[static_cast<size_t>(from)] = Pop(src);
                uint16_t landed = Push(dst, colour);
                next.tubes[static_cast<size_t>(to)] = Full(landed) ? uint16_t{0} : landed;
                if (!seen.insert(KeyOf(next.tubes)).second) continue;
                next.g = here.g + 1;
                next.parent = top.node;
                next.move = {from, to};
                nodes.push_back(next);
                open.push({next.g + kWeight * LowerBound(next.tubes, tubes), next.g, static_cast<int>(nodes.size()) - 1});
            }
        }
    }
    return result;
}

}  // namespace game
