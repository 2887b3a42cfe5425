/*
 * Fills the game-state record and does the cell arithmetic on its board. The constructor leaves
 * most tables zeroed; the Load methods then copy in the shape table and one puzzle's layout.
 * Lifting, restoring and LiesAtOrigin combine three of these tables: the mask of a code, its
 * origin and the board. So the masks, board, piece codes and origins must all be loaded, and for
 * the same puzzle, before a piece is handled.
 */
#include "puzzle/puzzle_state.h"

#include "puzzle/catalogue.h"
#include "puzzle/shape_tables.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {
// Recurses through the dimensions until the elements are plain integers. The array is taken by
// reference, so its extents come from the type and no count can disagree with them.
template <typename T, std::size_t N> void Fill(T (&a)[N], int32 v) {
    if constexpr (std::is_array_v<T>)
        for (auto& e : a)
            Fill(e, v);
    else
        std::fill(std::begin(a), std::end(a), v);
}
} // namespace

PuzzleState::PuzzleState(int32 fill) {
    ClickCell = PickRow = PickCol = TargetSet = FitResult = PieceSelected = fill;
    ClickX = ClickY = ReplayCode = SelectedCode = fill;
    TargetCell[0] = TargetCell[1] = fill;
    MoveDown = MoveUp = MoveRight = MoveLeft = PuzzleNumber = fill;

    ZoomLevel = 1;
    ZoomFactor3 = 3;
    ZoomFactor2 = 2;
    ZoomDivisor3 = 3;
    ZoomEdge3 = 2;
    CellPixels = 20;
    // The picture is the board with a frame one cell wide all round.
    PictureRight = CellPixels * (kBoardCols + 2) - 1;
    // The frame puts board row 0 one cell down. The right and bottom edges are inclusive, hence
    // the -1: 20 * (9 + 2) - 1 = 219.
    BoardTop = CellPixels;
    PictureBottom = CellPixels * (kBoardRows + 2) - 1;
    // Inclusive extents of one to four cells at 20 pixels, such as 3 * 20 - 1 = 59.
    SpanPixels1 = 19;
    SpanPixels2 = 39;
    SpanPixels3 = 59;
    SpanPixels4 = 79;
    StepFits = 0;
    Unsolved = 1;
    TurnBlocked = 0;
    PreviousCode = 0;

    SetCellCoordinates(0, 0);
    ClearOccupancy();
    ClearBoard();
    ClearShapeMasks();
    ClearMoveRecord();
    ClearShapeOrigins();
    ClearTurnClockwise();
    ClearTurnAnticlockwise();
}

// With origin and step both 40, column 2 starts at 40 + 2 * 40 = 120. The constructor's (0, 0)
// merely zeroes both tables.
void PuzzleState::SetCellCoordinates(int32 origin, int32 step) {
    for (int32 r = 0; r < kBoardRows; ++r)
        for (int32 c = 0; c < kBoardCols; ++c) {
            CellLeft[r][c] = origin + c * step;
            CellTop[r][c] = origin + r * step;
        }
}

void PuzzleState::ClearMoveRecord() {
    Fill(MoveRecord, 0);
}
void PuzzleState::ClearShapeOrigins() {
    Fill(ShapeOrigins, 0);
}
void PuzzleState::ClearOccupancy() {
    Fill(OccupancyGrid, 0);
}
void PuzzleState::ClearBoard() {
    Fill(BoardGrid, 0);
}
void PuzzleState::ClearShapeMasks() {
    Fill(ShapeMasks, 0);
}
void PuzzleState::ClearTurnClockwise() {
    Fill(TurnClockwise, 0);
}
void PuzzleState::ClearTurnAnticlockwise() {
    Fill(TurnAnticlockwise, 0);
}

// A covered cell holds the code itself rather than 1, so a mask can be combined with the board
// directly. Code 0 has an all-zero mask whatever its row says.
void PuzzleState::LoadShapeMasks() {
    for (int32 code = 0; code < kCodeCount; ++code)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                ShapeMasks[code][i][j] = kShapeTable[code].Covered(i, j) ? code : 0;
}

void PuzzleState::LoadTurnClockwise() {
    for (int32 code = 0; code < kCodeCount; ++code)
        TurnClockwise[code] = kShapeTable[code].turnClockwise;
}

void PuzzleState::LoadTurnAnticlockwise() {
    for (int32 code = 0; code < kCodeCount; ++code)
        TurnAnticlockwise[code] = kShapeTable[code].turnAnticlockwise;
}

void PuzzleState::LoadShapeAngles() {
    for (int32 code = 0; code < kCodeCount; ++code)
        ShapeAngles[code] = kShapeTable[code].angle;
}

void PuzzleState::LoadMirrorShapes() {
    for (int32 code = 0; code < kCodeCount; ++code)
        MirrorShapes[code] = kShapeTable[code].mirror;
}

void PuzzleState::LoadShapeTables() {
    LoadShapeMasks();
    LoadTurnClockwise();
    LoadTurnAnticlockwise();
    LoadShapeAngles();
    LoadMirrorShapes();
}

// An unknown number leaves the previous board standing. The bounds are inclusive, so row 8 and
// column 9, just outside the playing area, are loaded too; storage beyond them keeps its values.
void PuzzleState::LoadBoard(int32 n) {
    if (!KnownPuzzle(n)) return;
    for (int32 r = 0; r <= kBoardRows; ++r)
        for (int32 c = 0; c <= kBoardCols; ++c)
            BoardGrid[r][c] = LayoutBoardCell(n, r, c);
}

void PuzzleState::LoadPieceCodes(int32 n) {
    const PuzzleLayout* layout = LayoutOf(n);
    if (!layout) return;
    std::copy(std::begin(layout->pieceCodes), std::end(layout->pieceCodes), PieceCodes);
}

void PuzzleState::LoadShapeOrigins(int32 n) {
    if (!KnownPuzzle(n)) return;
    // The 51 codes that are not on the board get (0, 0).
    const PuzzleLayout& layout = *LayoutOf(n);
    // Without this, codes of the puzzle loaded before would keep their old origins.
    ClearShapeOrigins();
    for (int32 i = 0; i < kPieceCount; ++i) {
        ShapeOrigins[layout.pieceCodes[i]][0] = layout.origins[i][0];
        ShapeOrigins[layout.pieceCodes[i]][1] = layout.origins[i][1];
    }
}

// Requires the piece to lie at its origin: 12 ^ 12 gives 0, but an empty cell would become 12 and
// a wall 127 ^ 12 = 115. Zero mask cells leave neighbours inside the 4 x 4 square alone.
void PuzzleState::LiftPiece() {
    const int32 r0 = ShapeOrigins[SelectedCode][0], c0 = ShapeOrigins[SelectedCode][1];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            BoardGrid[r0 + i][c0 + j] ^= ShapeMasks[SelectedCode][i][j];
}

// Expects the covered cells to be empty or to hold this code already, so repeating it is harmless.
// Over another piece the codes would mix: 5 | 12 = 13.
void PuzzleState::RestorePiece() {
    const int32 r0 = ShapeOrigins[SelectedCode][0], c0 = ShapeOrigins[SelectedCode][1];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            BoardGrid[r0 + i][c0 + j] |= ShapeMasks[SelectedCode][i][j];
}

// A snapshot over the whole storage, walls counting as occupied. It doesn't follow later board
// changes, so it must be rebuilt after them.
void PuzzleState::BuildOccupancy() {
    for (int32 r = 0; r < kGridRows; ++r)
        for (int32 c = 0; c < kGridCols; ++c)
            OccupancyGrid[r][c] = BoardGrid[r][c] != 0 ? 1 : 0;
}

bool PuzzleState::LiesAtOrigin(int32 code) const {
    if (code < 1 || code > 58) return false;
    // Codes outside the puzzle have origin (0, 0), which is no real position to test.
    if (std::find(std::begin(PieceCodes), std::end(PieceCodes), code) == std::end(PieceCodes))
        return false;
    const int32 r0 = ShapeOrigins[code][0], c0 = ShapeOrigins[code][1];
    // Keeps the 4 x 4 square inside the storage: the largest origin, (7, 8), reaches row 10 and
    // column 11, the last of each.
    if (r0 < 0 || r0 >= kBoardRows || c0 < 0 || c0 >= kBoardCols) return false;
    bool any = false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (ShapeMasks[code][i][j] != 0) {
                if (BoardGrid[r0 + i][c0 + j] != code) return false;
                any = true;
            }
    // An empty mask matches nothing, so the answer is false until the masks are loaded.
    return any;
}

// Counted from the mask's row 0 to its lowest covered row, so cells in rows 0 and 1 give 2.
int32 PuzzleState::BoxRows(int32 code) const {
    int32 rows = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (ShapeMasks[code][i][j] != 0) rows = std::max(rows, i + 1);
    return rows;
}

int32 PuzzleState::BoxCols(int32 code) const {
    int32 cols = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (ShapeMasks[code][i][j] != 0) cols = std::max(cols, j + 1);
    return cols;
}
