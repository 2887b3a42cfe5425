#include "pieces/line_board.h"

#include "puzzle/catalogue.h"

#include <algorithm>
#include <array>
#include <iterator>

LineBoard::LineBoard(const PuzzleState& first) : board_(first) {
    for (int32 code = 0; code < kCodeCount; ++code)
        origins_[code] = {board_.ShapeOrigins[code][0], board_.ShapeOrigins[code][1]};
}

void LineBoard::Begin(int32 puzzle) {
    puzzle_ = puzzle;
    const rules::GamePosition start = rules::StartPosition(puzzle);
    line_.Begin(start); // the history, kept or cleared, is the caller's
    if (KnownPuzzle(puzzle)) {
        origins_ = {}; // the codes not on the board at (0, 0)
        for (const Placement& p : start.pieces)
            origins_[p.code] = {p.row, p.col};
    }
    Write();
}

void LineBoard::SetUp(const rules::GamePosition& position) {
    puzzle_ = position.puzzle;
    line_.Begin(position);
    for (const Placement& p : position.pieces)
        if (p.code >= 0 && p.code < kCodeCount) origins_[p.code] = {p.row, p.col};
    Write();
}

void LineBoard::Resume(const record::KeptGame& game) {
    puzzle_ = game.puzzle;
    origins_ = game.origins;
    line_.Begin(rules::StartPosition(game.puzzle));
    for (const StepChange& c : game.done)
        line_.Played(c);
    for (auto c = game.undone.rbegin(); c != game.undone.rend(); ++c)
        line_.Played(*c);
    for (std::size_t k = 0; k < game.undone.size(); ++k)
        line_.Back();
    done_ = game.done.size();
    undone_ = game.undone.size();
    Write();
}

void LineBoard::Follow(const StepHistory& history) {
    const std::size_t done = history.Done().size();
    const std::size_t undone = history.Undone().size();
    if (done == 0 && undone == 0) {
        line_.Begin(line_.Here()); // the path gone, the board where it is
    } else if (done == done_ + 1) {
        // A redo, or a new step where the steps taken back are gone; where
        // one step was taken back the two cannot be told apart, and either
        // way the line goes where the step took the piece.
        const StepChange& c = history.LastDone();
        if (undone + 1 != undone_ || undone_ == 1 || !line_.Retaken(c)) line_.Played(c);
        origins_[c.codeAfter] = {c.rowAfter, c.colAfter};
    } else if (done + 1 == done_ && undone == undone_ + 1) {
        const StepChange& c = history.LastUndone();
        line_.Back();
        // A turn left the old code's origin behind; the new code's is as it was.
        origins_[c.codeBefore] = {c.rowBefore, c.colBefore};
        if (c.codeAfter != c.codeBefore) origins_[c.codeAfter] = {c.staleRowAfter, c.staleColAfter};
    }
    done_ = done;
    undone_ = undone;
}

void LineBoard::ReplayShows(const Placement& now) {
    origins_[now.code] = {now.row, now.col};
}

bool LineBoard::ShownWhereTheyLie() const {
    for (const Placement& p : line_.Here().pieces) {
        if (p.code == 0) continue; // no piece in this slot
        if (p.code < 1 || p.code >= kCodeCount) return false;
        if (origins_[p.code] != std::array<int32, 2>{p.row, p.col}) return false;
    }
    return true;
}

// Where a replay moved the origins the pictures alone show the game
// replayed, and the pieces' origins are not the line's.
bool LineBoard::BoardAgrees(bool replaying) const {
    PuzzleState written = board_;
    rules::WriteBoard(written, line_.Here());
    const bool boards =
        std::equal(&board_.BoardGrid[0][0], &board_.BoardGrid[0][0] + kGridRows * kGridCols,
                   &written.BoardGrid[0][0]);
    if (!boards || !std::equal(std::begin(board_.PieceCodes), std::end(board_.PieceCodes),
                               std::begin(written.PieceCodes)))
        return false;
    if (replaying || !ShownWhereTheyLie()) return true;
    return line_.Here() == rules::PositionOf(board_);
}

std::optional<Placement> LineBoard::Picked() const {
    if (board_.PieceSelected != 1 || !board_.SelectedPieceOnBoard()) return std::nullopt;
    const int32 code = board_.SelectedCode;
    return Placement{code, origins_[code][0], origins_[code][1]};
}

record::GameFacts LineBoard::Facts(const StepBook& book, const StepHistory& history) const {
    return {line_.Here(), origins_, board_.MoveRecord, board_.ZoomLevel, book, history};
}

// Whatever wrote on the state record since, the rules never see it.
void LineBoard::Write() {
    board_.PuzzleNumber = puzzle_;
    rules::WriteBoard(board_, line_.Here());
    for (int32 code = 0; code < kCodeCount; ++code) {
        board_.ShapeOrigins[code][0] = origins_[code][0];
        board_.ShapeOrigins[code][1] = origins_[code][1];
    }
}

void LineBoard::WriteTo(PuzzleState& shown) {
    Write();
    shown = board_;
}
