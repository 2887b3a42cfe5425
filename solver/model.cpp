/*
 * Turns the rule book's answers for one puzzle into index tables, so that a search can follow
 * steps from number to number. BuildModel works in stages that read the earlier ones: codes are
 * grouped into shapes, the shapes are placed at the origins clear of the wall, and the placements
 * are then linked by action. Key weights, backward links and lone-piece distances come last, from
 * those placements and links. The lookup by code serves the linking stage too, and gives kNone for
 * a place that does not exist.
 */
#include "solver/model.h"

#include "puzzle/catalogue.h"

#include <algorithm>
#include <deque>

namespace solver::detail {

uint16_t Model::Find(int piece, int shape, int row, int col) const {
    if (shape < 0 || shape >= shapeCount[piece] || row < 0 || row >= kBoardRows || col < 0 ||
        col >= kBoardCols)
        return kNone;
    // With 8 rows and 9 columns, shape 1 at row 2, column 3 is entry (1 * 8 + 2) * 9 + 3 = 93. An
    // origin on the board can still hold kNone, where the shape does not lie clear of the wall.
    return byShape[piece][(shape * kBoardRows + row) * kBoardCols + col];
}

uint16_t Model::FindCode(int piece, int32 code, int row, int col) const {
    if (piece < 0 || piece >= kPieceCount || code < 0 || code >= kCodeCount) return kNone;
    // A code outside the piece's family has shape -1, which Find answers with kNone.
    return Find(piece, shapeOfCode[piece][code], row, col);
}

namespace {
// The cells a code covers wherever it lies, compared between codes.
Cells Cover(int32 code) {
    return rules::Footprint(code, 0, 0);
}

// Where a placement lies clear of the wall: its cells, or 0.
Cells PlacedCells(int32 code, int row, int col) {
    const Cells cells = rules::Footprint(code, row, col);
    return (cells & kWallCells) ? 0 : cells;
}

// Two codes of the same cells may share a shape only if every action takes
// them, from every origin they can lie at, to the same origin and the same
// cells; otherwise a path found on shapes might not be playable with the
// code the piece really has.  A rotation's shift depends on the code after
// the turn, so codes alike in cells can differ here.
bool ActAlike(int32 a, int32 b) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            // Only the origins of `a` are tried, which relies on the caller having found that both
            // codes cover the same cells.
            if (PlacedCells(a, r, c) == 0) continue;
            for (rules::Action action : rules::kAllActions) {
                const auto ta = rules::Target({a, r, c}, action);
                const auto tb = rules::Target({b, r, c}, action);
                if (ta.has_value() != tb.has_value()) return false;
                // The codes after the action may differ, as long as they cover the same cells.
                if (ta && (ta->row != tb->row || ta->col != tb->col ||
                           Cover(ta->code) != Cover(tb->code)))
                    return false;
            }
        }
    return true;
}
} // namespace

Model BuildModel(int32 puzzle) {
    Model m;
    m.puzzle = puzzle;
    const PuzzleLayout& layout = *LayoutOf(puzzle);
    std::copy(layout.pieceCodes, layout.pieceCodes + kPieceCount, m.startCodes.begin());

    for (int p = 0; p < kPieceCount; ++p) {
        const std::vector<int32> family = rules::CodeFamily(m.startCodes[p]);
        m.shapeOfCode[p].fill(-1);
        bool merge = true;
        // Merging is all or nothing for a piece: one pair that covers the same cells but acts
        // differently gives every code of the piece its own shape.
        for (int32 a : family)
            for (int32 b : family)
                if (a < b && Cover(a) == Cover(b) && !ActAlike(a, b)) merge = false;
        m.merged[p] = merge;
        std::vector<int32>& shapeCode = m.shapeCode[p];
        for (int32 code : family) {
            int shape = -1;
            // The first code of each cover stands for the shape. Covers X, Y, X give shapes 0, 1,
            // 0, and shapeCode keeps the first two codes.
            if (merge)
                for (std::size_t s = 0; s < shapeCode.size(); ++s)
                    if (Cover(shapeCode[s]) == Cover(code)) shape = static_cast<int>(s);
            if (shape < 0) {
                shape = static_cast<int>(shapeCode.size());
                shapeCode.push_back(code);
            }
            m.shapeOfCode[p][code] = static_cast<int8_t>(shape);
        }
        m.shapeCount[p] = static_cast<int>(shapeCode.size());
        m.byShape[p].assign(m.shapeCount[p] * kBoardRows * kBoardCols, kNone);
        for (int s = 0; s < m.shapeCount[p]; ++s)
            for (int r = 0; r < kBoardRows; ++r)
                for (int c = 0; c < kBoardCols; ++c) {
                    const Cells cells = PlacedCells(shapeCode[s], r, c);
                    if (cells == 0) continue;
                    PieceSpot pl;
                    pl.piece = static_cast<uint8_t>(p);
                    pl.shape = static_cast<uint8_t>(s);
                    pl.row = static_cast<int8_t>(r);
                    pl.col = static_cast<int8_t>(c);
                    pl.cells = cells;
                    pl.side = (cells & ~kLeftHalfCells) == 0    ? Side::Left
                              : (cells & ~kRightHalfCells) == 0 ? Side::Right
                                                                : Side::Opening;
                    // Taken before the push below, so `local` is the placement's position in
                    // ofPiece. The keys and distance tables count on these numbers running from 0
                    // without gaps.
                    pl.local = static_cast<uint16_t>(m.ofPiece[p].size());
                    const auto index = static_cast<uint16_t>(m.placements.size());
                    m.byShape[p][(s * kBoardRows + r) * kBoardCols + c] = index;
                    m.ofPiece[p].push_back(index);
                    m.placements.push_back(pl);
                }
    }

    // Linking needs a second pass, because an action may lead to a placement numbered later.
    for (std::size_t i = 0; i < m.placements.size(); ++i) {
        PieceSpot& pl = m.placements[i];
        const int p = pl.piece;
        for (int a = 0; a < kDirections; ++a) {
            pl.next[a] = kNone;
            const auto to =
                rules::Target({m.shapeCode[p][pl.shape], pl.row, pl.col}, rules::kAllActions[a]);
            if (!to) continue;
            // A target that is no placement comes back as kNone and is stored as such, which marks
            // the action as refused.
            const uint16_t n = m.FindCode(p, to->code, to->row, to->col);
            // A turn or flip to the same cells changes nothing the search sees.
            if (n != i) pl.next[a] = n;
        }
        // A rotation that lands where the turn in place does is that step.
        const int turn = static_cast<int>(rules::Action::Turn);
        const int rotate = static_cast<int>(rules::Action::Rotate);
        if (pl.next[rotate] == pl.next[turn]) pl.next[rotate] = kNone;
    }

    StateKey product = 1;
    for (int p = 0; p < kPieceCount; ++p) {
        // Sizes 10 and 20 give weights 1, 10 and then 200, so locals 3 and 4 add 3 + 40 = 43. Each
        // local is below its piece's size, so no two boards share a sum.
        m.keyWeight[p] = product;
        product *= m.ofPiece[p].size();
    }

    m.previous.assign(m.placements.size(), {});
    for (std::size_t i = 0; i < m.placements.size(); ++i)
        for (uint16_t to : m.placements[i].next)
            if (to != kNone) m.previous[to].push_back(static_cast<uint16_t>(i));

    for (int p = 0; p < kPieceCount; ++p) {
        const std::vector<uint16_t>& own = m.ofPiece[p];
        const std::size_t n = own.size();
        std::vector<uint8_t>& d = m.distance[p];
        // One breadth-first search per starting placement fills one row, so entry from * n + to is
        // the distance in that direction. kUnreachable also marks what has not been visited yet,
        // so the first and shortest distance found stays.
        d.assign(n * n, kUnreachable);
        std::deque<uint16_t> queue;
        for (std::size_t from = 0; from < n; ++from) {
            uint8_t* row = &d[from * n];
            row[from] = 0;
            queue.assign(1, own[from]);
            while (!queue.empty()) {
                const uint16_t at = queue.front();
                queue.pop_front();
                const uint8_t here = row[m.placements[at].local];
                for (uint16_t to : m.placements[at].next)
                    if (to != kNone && row[m.placements[to].local] == kUnreachable) {
                        row[m.placements[to].local] = static_cast<uint8_t>(here + 1);
                        queue.push_back(to);
                    }
            }
        }
    }
    return m;
}

} // namespace solver::detail
