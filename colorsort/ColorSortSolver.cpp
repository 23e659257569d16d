#include "colorsort/ColorSortSolver.h"

#include <algorithm>
#include <array>
#include <queue>
#include <tuple>

namespace game {

namespace {

// A tube packed into 16 bits: slot k (bottom 0) is the nibble at 4k, 0 when empty. Filled slots
// always sit below empty ones, so a tube's height is its count of non-zero nibbles.
using Tube = uint16_t;
using Tubes = std::array<Tube, ColorSortSolver::kMaxTubes>;

int Slot(Tube t, int k) { return (t >> (4 * k)) & 0xF; }

// What the search asks of a tube, worked out once for every possible tube.
struct TubeFacts {
    uint8_t height = 0;  // layers in it
    uint8_t top = 0;     // colour of the top layer, 0 when empty
    uint8_t topRun = 0;  // layers of the top colour that sit together at the top
    uint8_t runs = 0;    // runs of one colour: 0 for an empty tube, 1 for a tube of one colour
    bool capped = false; // four layers of one colour
};

const std::vector<TubeFacts>& Facts() {
    static const std::vector<TubeFacts> table = [] {
        std::vector<TubeFacts> t(1 << 16);
        for (uint32_t code = 0; code < t.size(); ++code) {
            TubeFacts& f = t[code];
            Tube tube = static_cast<Tube>(code);
            while (f.height < ColorSortSolver::kSlots && Slot(tube, f.height) != 0) ++f.height;
            for (int k = 0; k < f.height; ++k)
                if (k == 0 || Slot(tube, k) != Slot(tube, k - 1)) ++f.runs;
            if (f.height == 0) continue;
            f.top = static_cast<uint8_t>(Slot(tube, f.height - 1));
            while (f.topRun < f.height && Slot(tube, f.height - 1 - f.topRun) == f.top) ++f.topRun;
            f.capped = f.height == ColorSortSolver::kSlots && f.runs == 1;
        }
        return t;
    }();
    return table;
}

// Layers that a pour from `a` into `b` runs, 0 when the game refuses it.
int PourCount(const TubeFacts& a, const TubeFacts& b) {
    if (a.height == 0 || b.height == ColorSortSolver::kSlots || a.capped) return 0;
    if (b.height > 0 && b.top != a.top) return 0;
    return std::min<int>(a.topRun, ColorSortSolver::kSlots - b.height);
}

int PourCount(Tube a, Tube b) { return PourCount(Facts()[a], Facts()[b]); }

void ApplyPour(Tube& a, Tube& b, int n) {
    int ha = Facts()[a].height, hb = Facts()[b].height, c = Facts()[a].top;
    for (int i = 0; i < n; ++i) {
        a = static_cast<Tube>(a & ~(0xF << (4 * (ha - 1 - i))));
        b = static_cast<Tube>(b | (c << (4 * (hb + i))));
    }
}

uint64_t HashOf(const Tubes& t) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < ColorSortSolver::kMaxTubes; i += 4) {
        uint64_t w = uint64_t(t[i]) | uint64_t(t[i + 1]) << 16 | uint64_t(t[i + 2]) << 32 | uint64_t(t[i + 3]) << 48;
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
    }
    return h;
}

// Boards are searched with their tubes sorted: the order of the tubes does not change what can
// be done with them, so every arrangement of one board is looked at once.
struct Node {
    Tubes tubes;      // sorted
    int parent = -1;
    int g = 0;        // pours from the start
    int h = 0;        // estimate of the pours still needed
    int8_t from = -1, to = -1;  // the pour that made it, as places in the parent's sorted tubes
};

// Open addressing over the nodes: each board seen keeps the node that reached it first, and
// the node's g is lowered in place when a cheaper way is found.
class Seen {
public:
    explicit Seen(const std::vector<Node>& nodes) : nodes_(nodes), slots_(1 << 12, -1) {}

    /// The node holding `t`, or -1; `slot` is where it is, or where it would go.
    int Find(const Tubes& t, size_t& slot) const {
        size_t mask = slots_.size() - 1;
        for (slot = HashOf(t) & mask;; slot = (slot + 1) & mask) {
            int i = slots_[slot];
            if (i < 0 || nodes_[static_cast<size_t>(i)].tubes == t) return i;
        }
    }
    void Insert(size_t slot, int node) {
        slots_[slot] = node;
        if (++used_ * 2 > slots_.size()) Grow();
    }

private:
    void Grow() {
        std::vector<int> old(slots_.size() * 2, -1);
        old.swap(slots_);
        size_t mask = slots_.size() - 1;
        for (int i : old) {
            if (i < 0) continue;
            size_t s = HashOf(nodes_[static_cast<size_t>(i)].tubes) & mask;
            while (slots_[s] >= 0) s = (s + 1) & mask;
            slots_[s] = i;
        }
    }
    const std::vector<Node>& nodes_;
    std::vector<int> slots_;
    size_t used_ = 0;
};

Tubes Pack(const ColorSortSolver::Board& board) {
    Tubes t{};
    for (size_t i = 0; i < board.size(); ++i)
        for (size_t k = 0; k < board[i].size(); ++k) t[i] = static_cast<Tube>(t[i] | (board[i][k] << (4 * k)));
    return t;
}

// The pours of the path to `last`, as indices of the board as given: the search kept its tubes
// sorted, so the path is played again on the real board, matching each sorted place to a tube.
std::vector<ColorSortSolver::Move> Replay(Tubes board, int n, const std::vector<Node>& nodes, int last) {
    std::vector<int> path;
    for (int i = last; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent) path.push_back(i);
    std::reverse(path.begin(), path.end());
    std::vector<ColorSortSolver::Move> moves;
    for (int step : path) {
        const Node& node = nodes[static_cast<size_t>(step)];
        // Place p of the parent's sorted tubes is the p-th tube of the real board in sorted order.
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return board[x] < board[y]; });
        int from = order[static_cast<size_t>(node.from)], to = order[static_cast<size_t>(node.to)];
        ApplyPour(board[from], board[to], PourCount(board[from], board[to]));
        moves.push_back({from, to});
    }
    return moves;
}

}  // namespace

bool ColorSortSolver::WellFormed(const Board& board) {
    if (board.empty() || board.size() > static_cast<size_t>(kMaxTubes)) return false;
    for (const auto& tube : board) {
        if (tube.size() > static_cast<size_t>(kSlots)) return false;
        for (int c : tube)
            if (c < 1 || c > kMaxColor) return false;
    }
    return true;
}

bool ColorSortSolver::Sorted(const Board& board) {
    for (const auto& tube : board) {
        if (tube.empty()) continue;
        if (tube.size() != static_cast<size_t>(kSlots)) return false;
        for (int c : tube)
            if (c != tube.front()) return false;
    }
    return true;
}

bool ColorSortSolver::CanPour(const Board& board, int from, int to) {
    if (!WellFormed(board) || from == to) return false;
    int n = static_cast<int>(board.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return false;
    Tubes t = Pack(board);
    return PourCount(t[from], t[to]) > 0;
}

int ColorSortSolver::Pour(Board& board, int from, int to) {
    if (!CanPour(board, from, to)) return 0;
    Tubes t = Pack(board);
    int n = PourCount(t[from], t[to]);
    for (int i = 0; i < n; ++i) {
        board[to].push_back(board[from].back());
        board[from].pop_back();
    }
    return n;
}

ColorSortSolver::Result ColorSortSolver::Solve(const Board& board, Options options) {
    Result result;
    if (!WellFormed(board)) return result;
    const int n = static_cast<int>(board.size());

    // Each colour must fill whole tubes, or no sequence of pours can sort the board.
    std::array<int, kMaxColor + 1> count{};
    for (const auto& tube : board)
        for (int c : tube) ++count[c];
    int goalRuns = 0;  // runs left when sorted: one per full tube
    for (int c = 1; c <= kMaxColor; ++c) {
        if (count[c] % kSlots != 0) return result;
        goalRuns += count[c] / kSlots;
    }

    // A pour lowers the number of runs by one at best (its run lands on its own colour and the
    // source loses it), so runs above the goal never overestimate the pours still needed.
    const std::vector<TubeFacts>& facts = Facts();
    auto estimate = [&](const Tubes& t) {
        int runs = 0;
        for (int i = 0; i < n; ++i) runs += facts[t[i]].runs;
        return runs - goalRuns;
    };

    std::vector<Node> nodes;
    nodes.reserve(4096);
    Seen seen(nodes);
    // Open list by estimated total, then deeper first: among equal totals the deeper board is
    // nearer its end, which keeps the wide plateaus of pours into empty tubes from being swept.
    using Entry = std::tuple<int, int, int>;  // f, -g, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;

    const Tubes start = Pack(board);
    Node first{start, -1, 0, estimate(start)};
    std::sort(first.tubes.begin(), first.tubes.begin() + n);
    nodes.push_back(first);
    size_t slot = 0;
    seen.Find(first.tubes, slot);
    seen.Insert(slot, 0);
    open.emplace(first.h, 0, 0);

    while (!open.empty()) {
        auto [f, negG, index] = open.top();
        open.pop();
        if (-negG != nodes[static_cast<size_t>(index)].g) continue;  // reached more cheaply since
        if (++result.nodes > options.maxNodes) {
            result.exhausted = true;
            return result;
        }
        const Node node = nodes[static_cast<size_t>(index)];
        if (node.h == 0) {  // as many runs as full tubes: every tube is empty or capped
            result.solved = true;
            result.moves = Replay(start, n, nodes, index);
            return result;
        }
        for (int a = 0; a < n; ++a) {
            Tube src = node.tubes[a];
            const TubeFacts& fa = facts[src];
            if (fa.height == 0 || fa.capped) continue;
            bool oneColour = fa.runs == 1;
            bool triedEmpty = false;  // every empty tube is the same target
            for (int b = 0; b < n; ++b) {
                if (a == b) continue;
                Tube dst = node.tubes[b];
                if (dst == 0) {
                    // Moving a tube of one colour into an empty one only swaps two tubes.
                    if (triedEmpty || oneColour) continue;
                    triedEmpty = true;
                }
                const TubeFacts& fb = facts[dst];
                int moved = PourCount(fa, fb);
                if (moved == 0) continue;
                Node next{node.tubes, index, node.g + 1, node.h, static_cast<int8_t>(a), static_cast<int8_t>(b)};
                ApplyPour(next.tubes[a], next.tubes[b], moved);
                next.h += facts[next.tubes[a]].runs + facts[next.tubes[b]].runs - fa.runs - fb.runs;
                std::sort(next.tubes.begin(), next.tubes.begin() + n);
                int found = seen.Find(next.tubes, slot);
                if (found >= 0) {
                    Node& old = nodes[static_cast<size_t>(found)];
                    if (old.g <= next.g) continue;
                    old = next;  // a cheaper way to a board already seen: the stale entry is skipped
                    open.emplace(next.g + next.h, -next.g, found);
                    continue;
                }
                nodes.push_back(next);
                int id = static_cast<int>(nodes.size() - 1);
                seen.Insert(slot, id);
                open.emplace(next.g + next.h, -next.g, id);
            }
        }
    }
    return result;  // every reachable board looked at: no way to sort it
}

}  // namespace game
