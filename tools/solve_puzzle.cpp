// Finds a sequence of moves and direction changes that fills the right half
// of one of the five puzzles, by best-first search, and prints it as player
// actions for a test fixture: "step ROW COL DIR" (select the piece at the
// cell, press beside it) and "turn ROW COL" (double click on the cell).
//
//   solve_puzzle N
#include "layouts.h"
#include "puzzle_state.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {
struct Piece {
    int code, row, col;
};
using State = std::array<Piece, 9>;

// Packed form of a state, used for the visited check. Pieces keep their index, so swapping two of
// them gives a different key.
struct Key {
    unsigned long long a = 0, b = 0;
    bool operator==(const Key& o) const { return a == o.a && b == o.b; }
};
struct KeyHash {
    size_t operator()(const Key& k) const { return k.a * 1000003u ^ k.b; }
};
Key KeyOf(const State& s) {
    Key k;
    for (int i = 0; i < 9; ++i) {
        // Column takes bits 0-3, row bits 4-6 and the code the bits above: code 5 at row 2, column
        // 6 gives 640 + 32 + 6 = 678. Rows must stay below 8 or they would run into the code.
        const unsigned long long v = (s[i].code << 7) | (s[i].row << 4) | s[i].col; // 13 bits
        if (i < 4)
            k.a |= v << (13 * i);
        else
            k.b |= v << (13 * (i - 4));
    }
    return k;
}

// Borrowed from the unique_ptr in main; must be set and its tables loaded before the helpers below
// run.
PuzzleState* P;

void Build(const State& s, int grid[11][12]) {
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 12; ++c)
            grid[r][c] = 0;
    for (int r = 0; r < 8; ++r) {
        // The dividing wall is open only at rows 3 and 4, the one way into the right half.
        grid[r][4] = (r == 3 || r == 4) ? 0 : 127;
        grid[r][9] = 127;
    }
    for (int c = 0; c < 10; ++c)
        grid[8][c] = 127;
    for (const Piece& p : s)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (P->ShapeMasks[p.code][i][j]) grid[p.row + i][p.col + j] = p.code;
}

// Cells holding self count as free, so a piece can overlap its own old position. A turn passes the
// old code, since that is what the grid still holds.
bool Fits(const int grid[11][12], int code, int row, int col, int self) {
    if (row < 0 || col < 0) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (P->ShapeMasks[code][i][j]) {
                const int v = grid[row + i][col + j];
                if (v != 0 && v != self) return false;
            }
    return true;
}

// Accepts any full cover of columns 5-8, whether or not it matches target.
bool Solved(const int grid[11][12]) {
    for (int r = 0; r < 8; ++r)
        for (int c = 5; c < 9; ++c)
            if (grid[r][c] == 0) return false;
    return true;
}

State target;
// Sums distance to target plus 2 per clockwise turn still needed. With nine pieces five columns
// away and none turned, the start scores 45. The cap of 4 ends the loop when the target code is
// never reached.
int Heuristic(const State& s) {
    int h = 0;
    for (int i = 0; i < 9; ++i) {
        int turns = 0;
        for (int c = s[i].code; c != target[i].code && turns < 4; c = P->TurnClockwise[c])
            ++turns;
        h += std::abs(s[i].row - target[i].row) + std::abs(s[i].col - target[i].col) + 2 * turns;
    }
    return h;
}

struct Node {
    State s;
    int parent;
    char what; // 'D','U','R','L' step, 'T' turn
    int piece;
};
} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1;
    auto state = std::make_unique<PuzzleState>(0);
    P = state.get();
    P->LoadShapeMasks();
    P->LoadTurnClockwise();
    P->LoadPieceCodes(n);
    P->LoadShapeOrigins(n);
    State start;
    for (int i = 0; i < 9; ++i) {
        const int code = P->PieceCodes[i];
        start[i] = {code, P->ShapeOrigins[code][0], P->ShapeOrigins[code][1]};
        target[i] = {code, start[i].row, start[i].col + 5}; // the same tiling, one half over
    }

    std::vector<Node> nodes{{start, -1, 0, 0}};
    std::unordered_map<Key, int, KeyHash> seen{{KeyOf(start), 0}};
    using Entry = std::pair<int, int>; // priority, node
    // std::greater puts the lowest estimate on top, with ties going to the older node. Steps
    // already taken are not counted, so the path found need not be the shortest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({Heuristic(start), 0});
    int found = -1;
    while (!open.empty() && found < 0 && nodes.size() < 20'000'000) {
        const int at = open.top().second;
        open.pop();
        // A copy, because push_back in the lambda may reallocate nodes and leave a reference
        // dangling.
        const State s = nodes[at].s;
        int grid[11][12];
        Build(s, grid);
        if (Solved(grid)) {
            found = at;
            break;
        }
        for (int i = 0; i < 9; ++i) {
            const Piece p = s[i];
            auto push = [&](Piece q, char what) {
                State t = s;
                t[i] = q;
                const Key k = KeyOf(t);
                if (seen.count(k)) return;
                // Marked when queued rather than when expanded, so no state enters nodes twice.
                // The index is read before push_back and so names the new node.
                seen[k] = static_cast<int>(nodes.size());
                nodes.push_back({t, at, what, i});
                open.push({Heuristic(t), static_cast<int>(nodes.size()) - 1});
            };
            const int moves[4][3] = {{1, 0, 'D'}, {-1, 0, 'U'}, {0, 1, 'R'}, {0, -1, 'L'}};
            for (auto& m : moves)
                if (Fits(grid, p.code, p.row + m[0], p.col + m[1], p.code))
                    push({p.code, p.row + m[0], p.col + m[1]}, static_cast<char>(m[2]));
            const int turned = P->TurnClockwise[p.code];
            // A zero entry means no turn is tried.
            if (turned && Fits(grid, turned, p.row, p.col, p.code))
                push({turned, p.row, p.col}, 'T');
        }
    }
    if (found < 0) {
        std::fprintf(stderr, "no solution found after %zu states\n", nodes.size());
        return 1;
    }
    std::vector<int> path;
    // Node 0 is the start and has no action, so the walk stops there; a start that is already
    // solved prints nothing.
    for (int at = found; at > 0; at = nodes[at].parent)
        path.push_back(at);
    std::fprintf(stderr, "%zu actions, %zu states searched\n", path.size(), nodes.size());
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Node& node = nodes[*it];
        // The parent's state gives the piece's code and cell before the action, which is where it
        // has to be picked up.
        const Piece before = nodes[node.parent].s[node.piece];
        std::printf("%c %d %d %d\n", node.what, before.code, before.row, before.col);
    }
    return 0;
}
