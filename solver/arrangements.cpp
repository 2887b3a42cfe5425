/*
 * Lists the exact coverings of the right half by depth-first search, and gives the cells and
 * number of pieces in a Config. The Tiler first indexes right-side placements by piece and lowest
 * cell. Run then fills the first open cell with each unused piece in turn, so a covering is
 * reached in one order only and needs no duplicate check.
 */
#include "solver/arrangements.h"

#include "puzzle/board_geometry.h"

#include <algorithm>

namespace solver::detail {

Cells Occupied(const Model& m, const Config& c) {
    Cells cells = 0;
    for (uint16_t p : c)
        if (p != kNone) cells |= m.placements[p].cells;
    return cells;
}

int Count(const Config& c) {
    return static_cast<int>(
        std::count_if(c.begin(), c.end(), [](uint16_t p) { return p != kNone; }));
}

namespace {
constexpr int kRightCells = kHalfCellCount;

struct Tiler {
    const Model& m;
    std::array<std::array<std::vector<uint16_t>, kRightCells>, kPieceCount> byFirstCell;
    std::array<int, kBoardRows * kBoardCols> cellIndex{}; // board bit -> right index
    std::array<int, kRightCells> boardBit{};
    Config config{};
    std::vector<Config> found;

    explicit Tiler(const Model& model) : m(model) {
        int n = 0;
        cellIndex.fill(-1);
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = kRightHalfLeftColumn; c < kBoardCols; ++c) {
                // CellNumber must rise along this scan, so that a placement's lowest board bit is
                // also its lowest right index; Run would miss coverings otherwise.
                cellIndex[CellNumber(r, c)] = n;
                boardBit[n++] = CellNumber(r, c);
            }
        for (std::size_t i = 0; i < m.placements.size(); ++i) {
            const PieceSpot& pl = m.placements[i];
            if (pl.side != Side::Right) continue;
            int first = 0;
            while (!((pl.cells >> first) & 1))
                ++first;
            byFirstCell[pl.piece][cellIndex[first]].push_back(static_cast<uint16_t>(i));
        }
        config.fill(kNone);
    }

    Control* control = nullptr;
    bool stopped = false;

    void Run(Cells covered, int placed) {
        if (stopped) return;
        if (placed == kPieceCount) {
            // Cancellation is polled at 0, 4096, 8192 and so on coverings found; once set, stopped
            // unwinds the whole recursion.
            if ((found.size() & 4095) == 0 && control && control->Cancelled()) stopped = true;
            found.push_back(config);
            return;
        }
        int cell = 0;
        while (cell < kRightCells && ((covered >> boardBit[cell]) & 1))
            ++cell;
        if (cell == kRightCells) return;
        for (int p = 0; p < kPieceCount; ++p) {
            if (config[p] != kNone) continue;
            for (uint16_t pl : byFirstCell[p][cell]) {
                const Cells cells = m.placements[pl].cells;
                if (cells & covered) continue;
                config[p] = pl;
                Run(covered | cells, placed + 1);
                // kNone also marks the piece as unused, so the sibling branches can place it
                // again.
                config[p] = kNone;
            }
        }
    }
};
} // namespace

std::vector<Config> RightCoverings(const Model& m, Control& control) {
    Tiler tiler(m);
    tiler.control = &control;
    tiler.Run(0, 0);
    // A cancelled search gives an empty list, never a partial one.
    if (tiler.stopped) return {};
    return std::move(tiler.found);
}

} // namespace solver::detail
