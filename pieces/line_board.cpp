/*
 * Ties the line of positions to the board the rules work on. Begin, SetUp and Resume each place
 * the line first, then the origins, and finish with Write, which copies both into board_.
 * ReplayShows changes an origin alone, so the pictures can differ from the position until the
 * origins are set again. WriteTo refreshes board_ and then copies it whole into the record the
 * drawing reads.
 */
#include "pieces/line_board.h"

#include "puzzle/catalogue.h"

#include <algorithm>
#include <array>
#include <iterator>

// Only the origins pass to the line; its position and puzzle_ keep their defaults until a game is
// placed.
LineBoard::LineBoard(const PuzzleState& first) : board_(first) {
    for (int32 code = 0; code < kCodeCount; ++code)
        line_.SetOrigin(code, board_.ShapeOrigins[code][0], board_.ShapeOrigins[code][1]);
}

void LineBoard::Begin(int32 puzzle) {
    puzzle_ = puzzle;
    const rules::GamePosition start = rules::StartPosition(puzzle);
    line_.Restart(start); // the steps, kept or cleared, are the caller's
    if (KnownPuzzle(puzzle)) {
        CodeOrigins origins{}; // the codes not on the board at (0, 0)
        for (const Placement& p : start.pieces)
            origins[p.code] = {p.row, p.col};
        line_.SetOrigins(origins);
    }
    Write();
}

void LineBoard::SetUp(const rules::GamePosition& position) {
    puzzle_ = position.puzzle;
    line_.Restart(position);
    // Codes not in the position keep the origins they had, unlike in Begin; the range check keeps
    // the index inside the origins.
    for (const Placement& p : position.pieces)
        if (p.code >= 0 && p.code < kCodeCount) line_.SetOrigin(p.code, p.row, p.col);
    Write();
}

void LineBoard::Resume(const record::KeptGame& game) {
    puzzle_ = game.puzzle;
    // The steps must already be laid on the line, since this walks the ones before its cursor.
    line_.WalkFrom(rules::StartPosition(game.puzzle));
    // Has to follow the walk, which writes origins as it applies each step; the kept ones are to
    // win.
    line_.SetOrigins(game.origins);
    Write();
}

void LineBoard::ReplayShows(const Placement& now) {
    line_.SetOrigin(now.code, now.row, now.col);
}

bool LineBoard::ShownWhereTheyLie() const {
    for (const Placement& p : line_.Here().pieces) {
        // Tested before the range check, which would otherwise turn an empty slot into a mismatch.
        if (p.code == 0) continue; // no piece in this slot
        if (p.code < 1 || p.code >= kCodeCount) return false;
        if (line_.Origins()[p.code] != std::array<int32, 2>{p.row, p.col}) return false;
    }
    return true;
}

// Where a replay moved the origins the pictures alone show the game
// replayed, and the pieces' origins are not the line's.
bool LineBoard::BoardAgrees(bool replaying) const {
    // Writing onto a copy of board_ shows what Write would produce without disturbing the rules'
    // board.
    PuzzleState written = board_;
    rules::WriteBoard(written, line_.Here());
    const bool boards =
        std::equal(&board_.BoardGrid[0][0], &board_.BoardGrid[0][0] + kGridRows * kGridCols,
                   &written.BoardGrid[0][0]);
    if (!boards || !std::equal(std::begin(board_.PieceCodes), std::end(board_.PieceCodes),
                               std::begin(written.PieceCodes)))
        return false;
    // With origins displaced, the grid and codes compared above are the whole test; otherwise the
    // position read back from board_ must also equal the line's.
    if (replaying || !ShownWhereTheyLie()) return true;
    return line_.Here() == rules::PositionOf(board_);
}

std::optional<Placement> LineBoard::Picked() const {
    if (board_.PieceSelected != 1 || !board_.SelectedPieceOnBoard()) return std::nullopt;
    const int32 code = board_.SelectedCode;
    // The selection is the rules' own, but the origin is read from the line.
    return Placement{code, line_.Origins()[code][0], line_.Origins()[code][1]};
}

record::GameFacts LineBoard::Facts(const StepBook& book, const StepHistory& history) const {
    return {line_.Here(), line_.Origins(), board_.MoveRecord, board_.ZoomLevel, book, history};
}

// Whatever wrote on the state record since, the rules never see it.
void LineBoard::Write() {
    board_.PuzzleNumber = puzzle_;
    rules::WriteBoard(board_, line_.Here());
    // Runs after WriteBoard so that the line's origins have the last word for every code,
    // including codes not on the board and those a replay moved.
    for (int32 code = 0; code < kCodeCount; ++code) {
        board_.ShapeOrigins[code][0] = line_.Origins()[code][0];
        board_.ShapeOrigins[code][1] = line_.Origins()[code][1];
    }
}

void LineBoard::WriteTo(PuzzleState& shown) {
    // Without this, shown would receive whatever board_ held before the line last changed.
    Write();
    shown = board_;
}
