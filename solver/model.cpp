#include "model.h"

#include "puzzle_state.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace solver::detail {

Cells HalfCells(Side side) {
    Cells cells = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const Side s = c < 4 ? Side::Left : c > 4 ? Side::Right : Side::Opening;
            if (s == side && (c != 4 || r == 3 || r == 4)) cells |= Bit(r, c);
        }
    return cells;
}

Cells WallCells() {
    Cells cells = 0;
    for (int r = 0; r < kBoardRows; ++r)
        if (r != 3 && r != 4) cells |= Bit(r, 4);
    return cells;
}

Cells Model::CodeCells(int32 code, int row, int col) const {
    Cells cells = 0;
    bool any = false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (masks[code][i][j] == 0) continue;
            const int r = row + i, c = col + j;
            if (r < 0 || r >= kBoardRows || c < 0 || c >= kBoardCols) return 0;
            if (c == 4 && r != 3 && r != 4) return 0;
            cells |= Bit(r, c);
            any = true;
        }
    return any ? cells : 0;
}

uint16_t Model::Find(int piece, int shape, int row, int col) const {
    if (shape < 0 || shape >= shapeCount[piece] || row < 0 || row >= kBoardRows || col < 0 ||
        col >= kBoardCols)
        return kNone;
    return byShape[piece][(shape * kBoardRows + row) * kBoardCols + col];
}

uint16_t Model::FindCode(int piece, int32 code, int row, int col) const {
    if (piece < 0 || piece >= kPieceCount || code < 0 || code >= kCodeCount) return kNone;
    return Find(piece, shapeOfCode[piece][code], row, col);
}

namespace {
// The cells of a code's mask as 16 bits, so codes can be compared by cover.
uint16_t MaskBits(const int32 (&mask)[4][4]) {
    uint16_t bits = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (mask[i][j] != 0) bits |= uint16_t(1u << (i * 4 + j));
    return bits;
}
} // namespace

Model BuildModel(int32 puzzle) {
    Model m;
    m.puzzle = puzzle;
    auto rules = std::make_unique<PuzzleState>(0);
    rules->LoadShapeMasks();
    rules->LoadTurnClockwise();
    rules->LoadMirrorShapes();
    rules->LoadPieceCodes(puzzle);
    std::copy(&rules->ShapeMasks[0][0][0], &rules->ShapeMasks[0][0][0] + kCodeCount * 16,
              &m.masks[0][0][0]);
    std::copy(rules->TurnClockwise, rules->TurnClockwise + kCodeCount, m.turnClockwise);
    std::copy(rules->MirrorShapes, rules->MirrorShapes + kCodeCount, m.mirror);
    std::copy(rules->PieceCodes, rules->PieceCodes + kPieceCount, m.startCodes.begin());

    // Each piece's family: its starting code and every code turns and flips reach.
    std::array<std::vector<int32>, kPieceCount> family;
    for (int p = 0; p < kPieceCount; ++p) {
        std::vector<int32>& f = family[p];
        f.push_back(m.startCodes[p]);
        for (std::size_t i = 0; i < f.size(); ++i)
            for (int32 next : {m.turnClockwise[f[i]], m.mirror[f[i]]})
                if (next > 0 && next < kCodeCount && std::find(f.begin(), f.end(), next) == f.end())
                    f.push_back(next);
        m.shapeOfCode[p].fill(-1);
    }

    // Codes with the same cells share a shape only if turning and flipping
    // them always gives the same cells again; otherwise a path found on
    // shapes might not be playable with the code the piece really has.
    auto bits = [&](int32 code) -> int { return code > 0 ? MaskBits(m.masks[code]) : -1; };
    bool mergeable = true;
    for (int p = 0; p < kPieceCount; ++p)
        for (int32 a : family[p])
            for (int32 b : family[p])
                if (bits(a) == bits(b) && (bits(m.turnClockwise[a]) != bits(m.turnClockwise[b]) ||
                                           bits(m.mirror[a]) != bits(m.mirror[b])))
                    mergeable = false;
    m.merged = mergeable;

    std::array<std::vector<int32>, kPieceCount> shapeCode; // a code of each shape
    for (int p = 0; p < kPieceCount; ++p) {
        for (int32 code : family[p]) {
            int shape = -1;
            if (mergeable)
                for (std::size_t s = 0; s < shapeCode[p].size(); ++s)
                    if (bits(shapeCode[p][s]) == bits(code)) shape = static_cast<int>(s);
            if (shape < 0) {
                shape = static_cast<int>(shapeCode[p].size());
                shapeCode[p].push_back(code);
            }
            m.shapeOfCode[p][code] = static_cast<int8_t>(shape);
        }
        m.shapeCount[p] = static_cast<int>(shapeCode[p].size());
        m.byShape[p].assign(m.shapeCount[p] * kBoardRows * kBoardCols, kNone);
        for (int s = 0; s < m.shapeCount[p]; ++s)
            for (int r = 0; r < kBoardRows; ++r)
                for (int c = 0; c < kBoardCols; ++c) {
                    const Cells cells = m.CodeCells(shapeCode[p][s], r, c);
                    if (cells == 0) continue;
                    Placement pl;
                    pl.piece = static_cast<uint8_t>(p);
                    pl.shape = static_cast<uint8_t>(s);
                    pl.row = static_cast<int8_t>(r);
                    pl.col = static_cast<int8_t>(c);
                    pl.cells = cells;
                    pl.side = (cells & ~HalfCells(Side::Left)) == 0    ? Side::Left
                              : (cells & ~HalfCells(Side::Right)) == 0 ? Side::Right
                                                                       : Side::Opening;
                    pl.local = static_cast<uint16_t>(m.ofPiece[p].size());
                    const auto index = static_cast<uint16_t>(m.placements.size());
                    m.byShape[p][(s * kBoardRows + r) * kBoardCols + c] = index;
                    m.ofPiece[p].push_back(index);
                    m.placements.push_back(pl);
                }
    }

    for (Placement& pl : m.placements) {
        const int p = pl.piece, r = pl.row, c = pl.col;
        const int32 code = shapeCode[p][pl.shape];
        pl.next[kDown] = m.Find(p, pl.shape, r + 1, c);
        pl.next[kUp] = m.Find(p, pl.shape, r - 1, c);
        pl.next[kRight] = m.Find(p, pl.shape, r, c + 1);
        pl.next[kLeft] = m.Find(p, pl.shape, r, c - 1);
        // A turn or flip to the same cells changes nothing the search sees.
        const int turned = m.turnClockwise[code] > 0 ? m.shapeOfCode[p][m.turnClockwise[code]] : -1;
        const int flipped = m.mirror[code] > 0 ? m.shapeOfCode[p][m.mirror[code]] : -1;
        pl.next[kTurn] = turned >= 0 && turned != pl.shape ? m.Find(p, turned, r, c) : kNone;
        pl.next[kFlip] = flipped >= 0 && flipped != pl.shape ? m.Find(p, flipped, r, c) : kNone;
    }
    unsigned __int128 product = 1;
    for (int p = 0; p < kPieceCount; ++p) {
        m.keyWeight[p] = static_cast<uint64_t>(product);
        product *= m.ofPiece[p].size();
    }
    m.keyFits = product <= (unsigned __int128)UINT64_MAX;

    m.previous.assign(m.placements.size(), {});
    for (std::size_t i = 0; i < m.placements.size(); ++i)
        for (uint16_t to : m.placements[i].next)
            if (to != kNone) m.previous[to].push_back(static_cast<uint16_t>(i));

    for (int p = 0; p < kPieceCount; ++p) {
        const std::vector<uint16_t>& own = m.ofPiece[p];
        const std::size_t n = own.size();
        std::vector<uint8_t>& d = m.distance[p];
        d.assign(n * n, 255);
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
                    if (to != kNone && row[m.placements[to].local] == 255) {
                        row[m.placements[to].local] = static_cast<uint8_t>(here + 1);
                        queue.push_back(to);
                    }
            }
        }
    }
    return m;
}

} // namespace solver::detail
