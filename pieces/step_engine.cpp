/*
 * Steps are judged on sets of cells: Footprint turns a placement into a BoardCells mask, Target
 * finds by the tables where an action leads, and TryAction accepts that place when its mask is not
 * empty and meets nothing in `blocked`. StepOf starts from an action and ActionFor from a recorded
 * entry, and both ask TryAction, so live and recorded steps follow the same rules. Positions are
 * plain values; the state record is read by PositionOf and changed only by WritePosition and
 * WriteBoard.
 */
#include "pieces/step_engine.h"

#include "pieces/rotation_shift.h"
#include "puzzle/catalogue.h"
#include "puzzle/shape_tables.h"

#include <algorithm>

namespace rules {

namespace {
bool KnownCode(int32 code) {
    return code >= 1 && code < kCodeCount;
}
} // namespace

BoardCells Footprint(int32 code, int32 row, int32 col) {
    if (!KnownCode(code)) return 0;
    BoardCells cells = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Uncovered cells of the box are skipped before the board test, so the box itself may
            // hang over the edge; one covered cell off the board voids the whole mask.
            if (!kShapeTable[code].Covered(i, j)) continue;
            if (!OnBoard(row + i, col + j)) return 0;
            cells |= CellBit(row + i, col + j);
        }
    return cells;
}

std::optional<Placement> Target(const Placement& from, Action a) {
    const auto action = static_cast<int32>(a); // a number read from a file may be anything
    if (!KnownCode(from.code) || action < 0 || action >= kActionCount) return std::nullopt;
    Placement to = from;
    switch (a) {
    case Action::Down:
        ++to.row;
        break;
    case Action::Up:
        --to.row;
        break;
    case Action::Right:
        ++to.col;
        break;
    case Action::Left:
        --to.col;
        break;
    case Action::Turn:
        to.code = kShapeTable[from.code].turnClockwise;
        break;
    case Action::Flip:
        to.code = kShapeTable[from.code].mirror;
        break;
    case Action::Rotate: {
        // The shift is chosen by the code after the turn and bounded by the
        // origin before it.
        to.code = kShapeTable[from.code].turnClockwise;
        if (!KnownCode(to.code)) return std::nullopt;
        const RotationShiftRow& s = RotationShiftFor(to.code);
        // Tests and limits read `from`, so a shift on one axis cannot affect the other. For a turn
        // that gives code 36 (shift -2, 2; row refused at 1 or less; column limit 5), origin (2,
        // 3) goes to (0, 5), (1, 3) is refused, and (2, 6) goes to (0, 6) because its column is
        // past the limit.
        if (from.row <= s.refuseRowAtMost || from.col <= s.refuseColAtMost) return std::nullopt;
        if (from.row <= s.rowLimit) to.row += s.dRow;
        if (from.col <= s.colLimit) to.col += s.dCol;
        break;
    }
    }
    // The board has border cells below and to the right only: nothing may
    // ask for an origin above or left of it.
    if (!KnownCode(to.code) || to.row < 0 || to.col < 0) return std::nullopt;
    return to;
}

std::optional<Placement> TryAction(const Placement& from, Action a, BoardCells blocked) {
    const std::optional<Placement> to = Target(from, a);
    if (!to) return std::nullopt;
    const BoardCells cells = Footprint(*to);
    // The test for 0 is needed: an empty mask overlaps nothing and would otherwise pass as a free
    // place.
    if (cells == 0 || (cells & blocked) != 0) return std::nullopt;
    return to;
}

std::vector<int32> CodeFamily(int32 code) {
    std::vector<int32> family;
    if (!KnownCode(code)) return family;
    family.push_back(code);
    // The list is its own work queue: codes appended here are visited in turn until no new one
    // turns up. It is walked by index because push_back may move the storage, and the search for
    // duplicates ends the loop when turns lead back to an earlier code.
    for (std::size_t i = 0; i < family.size(); ++i)
        for (int32 next : {kShapeTable[family[i]].turnClockwise, kShapeTable[family[i]].mirror})
            if (KnownCode(next) && std::find(family.begin(), family.end(), next) == family.end())
                family.push_back(next);
    return family;
}

GamePosition StartPosition(int32 puzzle) {
    GamePosition p;
    const PuzzleLayout* known = LayoutOf(puzzle);
    if (!known) return p;
    p.puzzle = puzzle;
    p.pieces = PiecesOf(*known);
    return p;
}

GamePosition PositionOf(const PuzzleState& state) {
    GamePosition p;
    p.puzzle = state.PuzzleNumber;
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = state.PieceCodes[i];
        p.pieces[i].code = code;
        // Wider than KnownCode: code 0 also takes its origin from the record. A code outside the
        // table is kept, with its origin left at the default.
        if (code >= 0 && code < kCodeCount)
            p.pieces[i] = {code, state.ShapeOrigins[code][0], state.ShapeOrigins[code][1]};
    }
    return p;
}

void WritePosition(PuzzleState& state, const GamePosition& position) {
    const GamePosition was = PositionOf(state);
    state.PuzzleNumber = position.puzzle;
    // Changed pieces are lifted before the first is put down, so a piece may go to cells another
    // is leaving. One without a valid footprint is not lifted.
    for (int i = 0; i < kPieceCount; ++i) {
        if (was.pieces[i] == position.pieces[i] || !Footprint(was.pieces[i])) continue;
        state.SelectedCode = was.pieces[i].code;
        state.LiftPiece();
    }
    for (int i = 0; i < kPieceCount; ++i) {
        const Placement& p = position.pieces[i];
        if (was.pieces[i] == p) continue;
        state.PieceCodes[i] = p.code;
        if (p.code < 0 || p.code >= kCodeCount) continue;
        state.ShapeOrigins[p.code][0] = p.row;
        state.ShapeOrigins[p.code][1] = p.col;
        state.SelectedCode = p.code;
        state.RestorePiece();
    }
}

void WriteBoard(PuzzleState& state, const GamePosition& position) {
    if (!KnownPuzzle(position.puzzle)) return;
    state.PuzzleNumber = position.puzzle;
    for (int32 r = 0; r <= kBoardRows; ++r)
        for (int32 c = 0; c <= kBoardCols; ++c) {
            // The loops include row kBoardRows and column kBoardCols, to take in the border.
            // Whatever the layout holds besides the wall becomes 0, so piece codes come from the
            // position alone.
            const int32 cell = LayoutBoardCell(position.puzzle, r, c);
            state.BoardGrid[r][c] = cell == kWall ? kWall : 0;
        }
    for (int i = 0; i < kPieceCount; ++i) {
        const Placement& p = position.pieces[i];
        state.PieceCodes[i] = p.code;
        const BoardCells cells = Footprint(p);
        for (int32 r = 0; r < kBoardRows; ++r)
            for (int32 c = 0; c < kBoardCols; ++c)
                if ((cells & CellBit(r, c)) != 0) state.BoardGrid[r][c] |= p.code;
    }
}

namespace {
// Whether `code` is in `of`'s family, for every pair of codes: asked nine
// times for each piece of every position a step is judged in, where making
// each family anew was most of what judging a replayed step cost.
using FamilyTable = std::array<std::array<bool, kCodeCount>, kCodeCount>;
const FamilyTable& Families() {
    static const FamilyTable table = [] {
        FamilyTable t{};
        for (int32 of = 0; of < kCodeCount; ++of)
            for (const int32 code : CodeFamily(of))
                t[of][code] = true;
        return t;
    }();
    return table;
}
} // namespace

int PieceOfCode(const int32 (&pieceCodes)[kPieceCount], int32 code) {
    if (!KnownCode(code)) return -1;
    const FamilyTable& families = Families();
    for (int i = 0; i < kPieceCount; ++i)
        if (KnownCode(pieceCodes[i]) && families[pieceCodes[i]][code]) return i;
    return -1;
}

int PieceOfCode(int32 puzzle, int32 code) {
    const PuzzleLayout* layout = LayoutOf(puzzle);
    if (!layout) return -1;
    return PieceOfCode(layout->pieceCodes, code);
}

BoardCells Taken(const GamePosition& position) {
    BoardCells cells = kWallCells;
    for (const Placement& p : position.pieces)
        cells |= Footprint(p);
    return cells;
}

BoardCells BlockedAround(BoardCells taken, const Placement& own) {
    // A piece may overlap the place it leaves, as in a move by one cell. This relies on a piece
    // clear of the others: cells it shared with them would be freed too.
    return taken & ~Footprint(own);
}

BoardCells Blocked(const GamePosition& position, int piece) {
    return BlockedAround(Taken(position), position.pieces[piece]);
}

bool IsLegal(const GamePosition& position) {
    if (!KnownPuzzle(position.puzzle)) return false;
    BoardCells taken = kWallCells;
    for (int i = 0; i < kPieceCount; ++i) {
        const Placement& p = position.pieces[i];
        // The index matters: a code from the family of another piece in the puzzle's list fails
        // even where its cells are free.
        if (PieceOfCode(position.puzzle, p.code) != i) return false;
        const BoardCells cells = Footprint(p);
        // Overlap has to be found while pieces are added one by one; in the finished union that
        // Taken returns it no longer shows.
        if (cells == 0 || (cells & taken) != 0) return false;
        taken |= cells;
    }
    return true;
}

bool IsSolved(const GamePosition& position) {
    return IsLegal(position) && (Taken(position) & kRightHalfCells) == kRightHalfCells;
}

std::optional<LegalStep> StepOf(const GamePosition& position, int piece, Action a) {
    if (piece < 0 || piece >= kPieceCount) return std::nullopt;
    const auto to = TryAction(position.pieces[piece], a, Blocked(position, piece));
    if (!to) return std::nullopt;
    return LegalStep{piece, a, EntryOf(*to, a)};
}

std::vector<LegalStep> LegalSteps(const GamePosition& position) {
    std::vector<LegalStep> steps;
    if (!IsLegal(position)) return steps;
    for (int i = 0; i < kPieceCount; ++i)
        for (Action a : kAllActions)
            if (auto s = StepOf(position, i, a)) {
                // A turn that gives code 2 has shift 0, 0, so from origin (3, 4) Turn and Rotate
                // both record row 3, column 4, code 2, kind Turn. Turn comes first in kAllActions
                // and is the one kept.
                const bool again = std::any_of(steps.begin(), steps.end(), [&](const LegalStep& t) {
                    return t.step == s->step;
                });
                if (!again) steps.push_back(*s);
            }
    return steps;
}

bool HasLegalStep(const GamePosition& position) {
    if (!IsLegal(position)) return false;
    for (int i = 0; i < kPieceCount; ++i)
        for (Action a : kAllActions)
            if (StepOf(position, i, a)) return true;
    return false;
}

std::optional<Action> ActionFor(const Placement& from, const StepEntry& step, BoardCells blocked) {
    // An entry does not name its action, so actions of its kind are tried and the result compared
    // with the whole entry. A kind that KindOf never gives is refused.
    for (Action a : kAllActions)
        if (KindOf(a) == step.kind)
            if (const auto to = TryAction(from, a, blocked); to && EntryOf(*to, a) == step)
                return a;
    return std::nullopt;
}

std::optional<LegalStep> Recognise(const GamePosition& position, const StepEntry& step) {
    if (!IsLegal(position)) return std::nullopt;
    const int piece = PieceOfCode(position.puzzle, step.code);
    if (piece < 0) return std::nullopt;
    const auto a = ActionFor(position.pieces[piece], step, Blocked(position, piece));
    if (!a) return std::nullopt;
    return LegalStep{piece, *a, step};
}

bool ApplyStep(GamePosition& position, const StepEntry& step) {
    const std::optional<LegalStep> s = Recognise(position, step);
    if (!s) return false;
    position.pieces[s->piece] = {step.code, step.row, step.column};
    return true;
}

std::optional<std::size_t> FirstDisallowedStep(const PuzzleLayout& layout,
                                               const std::vector<StepEntry>& steps) {
    GamePosition position; // Blocked asks no puzzle number
    position.pieces = PiecesOf(layout);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const StepEntry& step = steps[k];
        // Recognise cannot serve here, as it looks up the puzzle number, which is not set. The
        // scan stops at the first refusal: if the third step fails, the result is 2.
        const int piece = PieceOfCode(layout.pieceCodes, step.code);
        if (piece < 0 || !ActionFor(position.pieces[piece], step, Blocked(position, piece)))
            return k;
        position.pieces[piece] = {step.code, step.row, step.column};
    }
    return std::nullopt;
}

} // namespace rules
