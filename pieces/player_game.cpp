/*
 * Moves a game between the live board with its history and a KeptGame that can be written out, and
 * judges when a step has solved it. The checking rests on one replay: from the puzzle's start
 * position each StepChange is put through the step engine, and the first that does not land as it
 * says fails the whole. A kept game read back goes through KeptGamePuzzle, then KeptGameProblem,
 * then RestoreGame. That order matters, since the first may renumber the puzzle, the second checks
 * against that number and the last checks nothing itself.
 */
#include "pieces/player_game.h"

#include "pieces/step_engine.h"

#include <algorithm>

namespace record {
namespace {
StepEntry EntryOf(const StepChange& c) {
    return {c.rowAfter, c.colAfter, c.codeAfter, c.kind};
}

// Plays a change by the rules: the piece must lie where the change says it
// lay, and its action must land it where the change says it lands.
bool Replays(rules::GamePosition& position, const StepChange& c) {
    // The piece is found by its whole placement, not by an index, because a StepChange holds none.
    const auto it = std::find(position.pieces.begin(), position.pieces.end(),
                              rules::Placement{c.codeBefore, c.rowBefore, c.colBefore});
    if (it == position.pieces.end()) return false;
    const int piece = static_cast<int>(it - position.pieces.begin());
    const auto step = rules::StepOf(position, piece, c.action);
    // The whole entry is compared, kind included, so an allowed action recorded with another
    // landing is refused too. The position changes only after this test, so a refused change
    // leaves it as it was.
    if (!step || step->step != EntryOf(c)) return false;
    position.pieces[piece] = {c.codeAfter, c.rowAfter, c.colAfter};
    return true;
}

} // namespace

Game HistoryGame(int32 puzzle, const StepHistory& history) {
    Game game{puzzle, {}};
    for (const StepChange& c : history.Done())
        game.steps.push_back(EntryOf(c));
    return game;
}

bool HistoryFromStart(const rules::GamePosition& here, const StepHistory& history) {
    rules::GamePosition position = rules::StartPosition(here.puzzle);
    for (const StepChange& c : history.Done())
        if (!Replays(position, c)) return false;
    // An empty history passes only when the board is still at the start.
    return position == here;
}

void SolveWatch::NewGame() {
    helped_ = false;
    lastDepth_ = 0;
    counted_.clear();
    changesSinceKept = 0;
}

void SolveWatch::Resumed(int32 depth, bool helped) {
    NewGame();
    helped_ = helped;
    // Without this the first undo would look like a step: resumed at 12, an undo gives 11, which
    // is above 0.
    lastDepth_ = depth;
}

std::optional<Solve> SolveWatch::Changed(const rules::GamePosition& here,
                                         const StepHistory& history, bool byHelp,
                                         const std::string& date) {
    const int32 depth = history.UndoCount();
    // A redo deepens the history too and so passes as a step. Solved at depth 40, undone to 39 and
    // redone to 40, the game gets this far again, and counted_ then stops the second solve.
    const bool step = depth > lastDepth_;
    lastDepth_ = depth;
    ++changesSinceKept;
    if (!step) return std::nullopt;
    if (byHelp) helped_ = true;
    // The replay of the whole history runs only once the board is solved.
    if (!rules::IsSolved(here) || !HistoryFromStart(here, history)) return std::nullopt;
    if (std::find(counted_.begin(), counted_.end(), depth) != counted_.end()) return std::nullopt;
    counted_.push_back(depth);
    return Solve{here.puzzle, depth, helped_, date};
}

KeptGame KeepGame(const GameFacts& game, bool helped) {
    KeptGame g;
    g.puzzle = game.position.puzzle;
    g.view = game.view;
    g.stepCount = game.book.StepCount;
    g.recordEnd = game.book.RecordEnd;
    g.helped = helped;
    if (!ValidPuzzle(g.puzzle)) {
        if (const PuzzleLayout* layout = LayoutOf(g.puzzle)) g.layout = PiecesOf(*layout);
        const CollectionPuzzle* entry = CollectionEntry(g.puzzle);
        g.id = entry ? entry->id : "-";
    }
    // Only trailing zeros are dropped: 7 3 0 5 0 0 is kept as 7 3 0 5.
    int32 used = kRecordWords;
    while (used > 0 && game.record[used - 1] == 0)
        --used;
    g.record.assign(game.record, game.record + used);
    for (int i = 0; i < kPieceCount; ++i)
        g.pieceCodes[i] = game.position.pieces[i].code;
    g.origins = game.origins;
    g.done = game.history.Done();
    g.undone = game.history.Undone();
    return g;
}

KeptGame KeepGame(const PuzzleState& state, const PlayRules& rules, bool helped) {
    CodeOrigins origins{};
    for (int32 code = 0; code < kCodeCount; ++code)
        origins[code] = {state.ShapeOrigins[code][0], state.ShapeOrigins[code][1]};
    return KeepGame({rules::PositionOf(state), origins, state.MoveRecord, state.ZoomLevel,
                     rules.Book, rules.History},
                    helped);
}

KeptGameFault KeptGamePuzzle(KeptGame& g) {
    using enum KeptGameFaultKind;
    if (!g.layout) return {}; // one of the five, by its number
    const LayoutOrProblem layout = LayoutOfPieces(*g.layout);
    if (!layout.layout) return {.kind = BadLayout, .layout = layout.problem};
    // Compared before both numbers are overwritten below, which would hide a mismatch.
    if (g.record.empty() || g.record[0] != g.puzzle) return {.kind = RecordPuzzle};
    const int32 puzzle = PuzzleOfLayout(*layout.layout);
    if (puzzle == 0) return {.kind = TooManyLayouts};
    g.puzzle = g.record[0] = puzzle;
    return {};
}

KeptGameFault KeptGameProblem(const KeptGame& g) {
    using enum KeptGameFaultKind;
    // One of the five by its number; any other puzzle by the layout it names.
    const PuzzleLayout* known = LayoutOf(g.puzzle);
    // A number outside the five is refused without a layout, even when this run knows it.
    if (!known || (!g.layout && !ValidPuzzle(g.puzzle)))
        return {.kind = UnknownPuzzle, .at = g.puzzle};
    if (g.layout && *g.layout != PiecesOf(*known)) return {.kind = OtherLayout, .at = g.puzzle};
    // The count may exceed the steps in the history but not fall below them. The test for an empty
    // record must stay ahead of the read of its first word.
    if (g.view < 1 || g.view > 3 || g.stepCount < static_cast<int32>(g.done.size()) ||
        g.recordEnd < 0 || g.recordEnd >= kRecordWords ||
        g.record.size() > static_cast<std::size_t>(kRecordWords) || g.record.empty() ||
        g.record[0] != g.puzzle)
        return {.kind = Numbers};
    // This position carries on through the function: the done steps lead it to the kept board, and
    // the redo steps go on from there.
    rules::GamePosition position = rules::StartPosition(g.puzzle);
    for (std::size_t k = 0; k < g.done.size(); ++k)
        if (!Replays(position, g.done[k]))
            return {.kind = StepBreaksRules, .at = static_cast<int32>(k) + 1};
    rules::GamePosition board{g.puzzle, {}};
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = g.pieceCodes[i];
        // Checked before the code is used as an index into the origins.
        if (code < 0 || code >= kCodeCount) return {.kind = PieceCode};
        board.pieces[i] = {code, g.origins[code][0], g.origins[code][1]};
    }
    if (board != position) return {.kind = PiecesAside};
    // The steps taken back must be takeable again, the next redo first.
    for (std::size_t k = g.undone.size(); k-- > 0;)
        if (!Replays(position, g.undone[k]))
            return {.kind = RedoBreaksRules, .at = static_cast<int32>(g.undone.size() - k)};
    const auto misplaced = [](const StepChange& c) {
        // A step may leave the record's end where it was but not move it back: 10 to 10 passes, 10
        // to 8 does not.
        return c.recordEndBefore < 0 || c.recordEndAfter < c.recordEndBefore ||
               c.recordEndAfter >= kRecordWords;
    };
    if (std::any_of(g.done.begin(), g.done.end(), misplaced) ||
        std::any_of(g.undone.begin(), g.undone.end(), misplaced))
        return {.kind = RecordPosition};
    return {};
}

void RestoreGame(const KeptGame& g, PuzzleState& state, PlayRules& rules) {
    rules.ClearHistory();
    state.PuzzleNumber = g.puzzle;
    state.LoadBoard(g.puzzle);
    state.LoadPieceCodes(g.puzzle);
    state.LoadShapeOrigins(g.puzzle);
    // The start's pieces off the board, the kept ones on it.
    for (const int32 code : state.PieceCodes) {
        state.SelectedCode = code;
        state.LiftPiece();
    }
    // The origins change only between the two loops, so that the start's pieces are lifted from
    // where they lay. Every code's origin is put back, not just those of the pieces on the board.
    for (int32 code = 0; code < kCodeCount; ++code) {
        state.ShapeOrigins[code][0] = g.origins[code][0];
        state.ShapeOrigins[code][1] = g.origins[code][1];
    }
    std::copy(g.pieceCodes.begin(), g.pieceCodes.end(), state.PieceCodes);
    for (const int32 code : state.PieceCodes) {
        state.SelectedCode = code;
        state.RestorePiece();
    }
    // The kept words may be fewer than the array holds, so the record is cleared before they are
    // copied in.
    state.ClearMoveRecord();
    std::copy(g.record.begin(), g.record.end(), state.MoveRecord);
    state.PieceSelected = state.TargetSet = 0;
    state.MoveDown = state.MoveUp = state.MoveRight = state.MoveLeft = 0;
    state.Unsolved = 1;
    rules.Book.RecordEnd = g.recordEnd;
    rules.Book.StepCount = g.stepCount;
    rules.History.Restore(g.done, g.undone);
}

} // namespace record
