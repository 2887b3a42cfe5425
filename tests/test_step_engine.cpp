// The rule book against steps worked out by hand from the shape and
// rotation-shift tables: each kind of step at the walls, the opening and the
// board's edges; the solved check on boards one cell short; the shipped best
// games replayed step by step.  Rules libraries only.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "steps/game.h"
#include "tests/dead_end.h"

#include "tests/check.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace rules;
using testing::Placed;

namespace {
// Codes used below, from the shape table: 22 one cell; 11 and 39 four cells
// in a row, 12 and 40 four in a column (11 turns to 12, 12 to 39, 39 to 40,
// 40 to 11); 15 a 2 x 2 square that does not turn; 9 three in a row turning
// to 10, three in a column; 1 "###/##" whose mirror is 55 "##/###".
constexpr int32 kCell = 22, kRow4 = 11, kCol4 = 12, kRow4b = 39, kCol4b = 40, kSquare = 15;

std::optional<Game> ShippedGame(int puzzle) {
    std::ifstream in(SOLVER_BEST_DIR "/puzzle" + std::to_string(puzzle) + ".txt", std::ios::binary);
    if (!in) return std::nullopt;
    return GameFromStepFile(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

int CellCount(BoardCells cells) {
    return std::popcount(static_cast<uint64_t>(cells)) +
           std::popcount(static_cast<uint64_t>(cells >> 64));
}

// The longest shipped game allowed: games this long are known to exist.
constexpr int kLongest[5] = {75, 83, 75, 80, 73};
} // namespace

class TestStepEngine {

  public:
    // One piece alone on the board but for the wall (and `extra` cells where
    // another piece would be): where the action takes it, or nothing.
    void action_data() {
        check::addColumn<Placement>("from");
        check::addColumn<Action>("action");
        check::addColumn<int>("extraRow"); // a blocked cell besides the wall, or -1
        check::addColumn<int>("extraCol");
        check::addColumn<std::optional<Placement>>("to");
        const std::optional<Placement> no;
        using P = Placement;
        // Moves at the board's edges.
        check::newRow("down in the bottom row") << P{kCell, 7, 0} << Action::Down << -1 << -1 << no;
        check::newRow("down to the bottom row")
            << P{kCell, 6, 0} << Action::Down << -1 << -1 << std::optional(P{kCell, 7, 0});
        check::newRow("up in the top row") << P{kCell, 0, 2} << Action::Up << -1 << -1 << no;
        check::newRow("left in the first column")
            << P{kCell, 5, 0} << Action::Left << -1 << -1 << no;
        check::newRow("right in the last column")
            << P{kCell, 5, 8} << Action::Right << -1 << -1 << no;
        check::newRow("right to the last column")
            << P{kCell, 5, 7} << Action::Right << -1 << -1 << std::optional(P{kCell, 5, 8});
        check::newRow("right past the last column")
            << P{kRow4, 7, 5} << Action::Right << -1 << -1 << no;
        // The wall and its opening.
        check::newRow("right into the wall") << P{kCell, 2, 3} << Action::Right << -1 << -1 << no;
        check::newRow("right into the opening")
            << P{kCell, 3, 3} << Action::Right << -1 << -1 << std::optional(P{kCell, 3, 4});
        check::newRow("down from the opening into the wall")
            << P{kCell, 4, 4} << Action::Down << -1 << -1 << no;
        check::newRow("up from the opening into the wall")
            << P{kCell, 3, 4} << Action::Up << -1 << -1 << no;
        check::newRow("four in a row through the opening")
            << P{kRow4, 4, 1} << Action::Right << -1 << -1 << std::optional(P{kRow4, 4, 2});
        check::newRow("four in a row against the wall")
            << P{kRow4, 2, 0} << Action::Right << -1 << -1 << no;
        check::newRow("onto another piece") << P{kCell, 3, 3} << Action::Right << 3 << 4 << no;
        // Turns in place.
        check::newRow("turn with room")
            << P{kRow4, 3, 0} << Action::Turn << -1 << -1 << std::optional(P{kCol4, 3, 0});
        check::newRow("turn off the bottom") << P{kRow4, 5, 0} << Action::Turn << -1 << -1 << no;
        check::newRow("turn into the wall") << P{kRow4, 3, 4} << Action::Turn << -1 << -1 << no;
        check::newRow("turn onto another piece") << P{kRow4, 3, 0} << Action::Turn << 6 << 0 << no;
        check::newRow("a square does not turn")
            << P{kSquare, 0, 0} << Action::Turn << -1 << -1 << no;
        // Rotations about the pivot: the shift is the row of the code after
        // the turn, its bounds checked against the origin before it.
        check::newRow("rotate column to row, shift left 3")
            << P{kCol4, 0, 3} << Action::Rotate << -1 << -1 << std::optional(P{kRow4b, 0, 0});
        check::newRow("rotate column to row refused at column 2")
            << P{kCol4, 0, 2} << Action::Rotate << -1 << -1 << no;
        check::newRow("rotate row to column, up 3 right 3")
            << P{kRow4b, 3, 0} << Action::Rotate << -1 << -1 << std::optional(P{kCol4b, 0, 3});
        check::newRow("rotate row to column refused at row 2")
            << P{kRow4b, 2, 0} << Action::Rotate << -1 << -1 << no;
        check::newRow("rotate row to column into the wall")
            << P{kRow4b, 3, 1} << Action::Rotate << -1 << -1 << no;
        check::newRow("rotate row to column at column 5 still shifts")
            << P{kRow4b, 3, 5} << Action::Rotate << -1 << -1 << std::optional(P{kCol4b, 0, 8});
        check::newRow("rotate column to row, down 3")
            << P{kCol4b, 4, 5} << Action::Rotate << -1 << -1 << std::optional(P{kRow4, 7, 5});
        check::newRow("rotate column to row from the top row, down 3")
            << P{kCol4b, 0, 0} << Action::Rotate << -1 << -1 << std::optional(P{kRow4, 3, 0});
        check::newRow("rotate blocked where it lands")
            << P{kCol4b, 4, 5} << Action::Rotate << 7 << 8 << no;
        check::newRow("rotate row to column, no shift")
            << P{kRow4, 0, 0} << Action::Rotate << -1 << -1 << std::optional(P{kCol4, 0, 0});
        // Flips.
        check::newRow("flip") << P{1, 0, 0} << Action::Flip << -1 << -1
                              << std::optional(P{55, 0, 0});
        check::newRow("flip into the wall") << P{55, 2, 2} << Action::Flip << -1 << -1 << no;
        check::newRow("flip of a piece without a mirror")
            << P{kRow4, 0, 0} << Action::Flip << -1 << -1 << no;
    }
    void action() {
        FETCH(Placement, from);
        FETCH(Action, action);
        FETCH(int, extraRow);
        FETCH(int, extraCol);
        FETCH(std::optional<Placement>, to);
        CHECK(Footprint(from) != 0);
        BoardCells blocked = kWallCells;
        if (extraRow >= 0) blocked |= CellBit(extraRow, extraCol);
        CHECK((Footprint(from) & blocked) == 0);
        const std::optional<Placement> got = TryAction(from, action, blocked);
        CHECK_EQ(got.has_value(), to.has_value());
        if (to) {
            CHECK_EQ(got->code, to->code);
            CHECK_EQ(got->row, to->row);
            CHECK_EQ(got->col, to->col);
        }
    }

    // A rotation is recorded as a turn at its shifted origin, and the record
    // entry is recognised as that rotation.
    void rotationRecorded() {
        GamePosition p = StartPosition(1);
        // Puzzle 1 opens with its four-in-a-row at (3, 0); bring it through
        // the opening, turn it upright in the right half, and rotate it.
        const StepEntry steps[] = {{3, 1, kRow4, Move}, {3, 2, kRow4, Move}, {3, 3, kRow4, Move},
                                   {3, 4, kRow4, Move}, {3, 5, kRow4, Move}, {3, 5, kCol4, Turn}};
        for (const StepEntry& s : steps)
            CHECK(ApplyStep(p, s));
        const int piece = PieceOfCode(1, kCol4);
        CHECK(piece >= 0);
        // 12 at (3, 5) rotates to 39 at (3, 2): across the opening, clear.
        const std::optional<LegalStep> rotate = StepOf(p, piece, Action::Rotate);
        CHECK(rotate);
        CHECK_EQ(rotate->step, (StepEntry{3, 2, kRow4b, Turn}));
        const std::optional<LegalStep> seen = Recognise(p, rotate->step);
        CHECK(seen);
        CHECK_EQ(seen->action, Action::Rotate);
        const auto listed = LegalSteps(p);
        CHECK(std::any_of(listed.begin(), listed.end(),
                          [&](const LegalStep& s) { return s.step == rotate->step; }));
        // The same code and kind at another shift is no step at all.
        GamePosition q = p;
        CHECK(!ApplyStep(q, {3, 3, kRow4b, Turn}));
        CHECK_EQ(q, p);
        CHECK(ApplyStep(q, rotate->step));
        CHECK_EQ(q.pieces[piece], (Placement{kRow4b, 3, 2}));
    }

    // The solved check: the end of each shipped game is solved; the same
    // board with its one-cell piece moved to any cell outside the right half
    // (so one cell of it is bare) is not.
    void oneCellShort_data() {
        check::addColumn<int>("puzzle");
        for (int n = 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    void oneCellShort() {
        FETCH(int, puzzle);
        const std::optional<Game> game = ShippedGame(puzzle);
        CHECK(game);
        GamePosition end = StartPosition(puzzle);
        for (const StepEntry& s : game->steps)
            CHECK(ApplyStep(end, s));
        CHECK(IsSolved(end));
        const int cell = PieceOfCode(puzzle, kCell);
        CHECK(cell >= 0);
        int tried = 0;
        for (int32 r = 0; r < kBoardRows; ++r)
            for (int32 c = 0; c <= kWallColumn; ++c) {
                if (IsWallCell(r, c)) continue;
                GamePosition p = end;
                p.pieces[cell] = {kCell, r, c};
                CHECK(IsLegal(p));
                CHECK_MSG(!IsSolved(p), ::check::Cat("cell at ", r, ", ", c));
                CHECK_EQ(CellCount(Taken(p) & kRightHalfCells), 31);
                ++tried;
            }
        CHECK_EQ(tried, 34); // the left half and the opening
        // A board whose pieces cover the right half but break the rules is
        // not solved: a code of no piece of the puzzle.
        GamePosition foreign = end;
        foreign.pieces[cell].code = 9;
        CHECK(!IsSolved(foreign));
    }

    // A board where no piece can move, turn or flip: a walk of C023 with
    // rotations about the pivot, which cannot always be taken back, reaches
    // it.  One piece elsewhere, and the start, allow steps.
    void legalStepLeft_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<std::vector<Placement>>("pieces"); // over the start
        check::addColumn<bool>("legal");
        check::addColumn<bool>("stepLeft");
        const int32 c023 = CollectionNumber("C023");
        const std::vector<Placement> deadEnd = testing::DeadEndPieces();
        check::newRow("C023's start") << c023 << std::vector<Placement>{} << true << true;
        check::newRow("C023's dead end") << c023 << deadEnd << true << false;
        GamePosition walked = StartPosition(c023);
        for (const StepEntry& step : testing::DeadEndWalk())
            CHECK(ApplyStep(walked, step));
        CHECK(walked == testing::DeadEnd());
        std::vector<Placement> cellAway = deadEnd;
        cellAway[3] = {22, 7, 7}; // the one cell in the right half: room beside it
        check::newRow("dead end, one cell away") << c023 << cellAway << true << true;
        std::vector<Placement> overlap = deadEnd;
        overlap[3] = {22, 0, 0}; // on the other piece: no position the rules allow
        check::newRow("pieces overlapping") << c023 << overlap << false << false;
    }
    void legalStepLeft() {
        FETCH(int, puzzle);
        FETCH(std::vector<Placement>, pieces);
        FETCH(bool, legal);
        FETCH(bool, stepLeft);
        CHECK(puzzle != 0);
        const GamePosition p = Placed(puzzle, pieces);
        CHECK_EQ(IsLegal(p), legal);
        CHECK_EQ(HasLegalStep(p), stepLeft);
        CHECK_EQ(!LegalSteps(p).empty(), stepLeft);
    }

    void shippedGames_data() {
        check::addColumn<int>("puzzle");
        for (int n = 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    // Every shipped game replays by the rules to a solved board, solved only
    // at its last step, and is no longer than games known to exist.
    void shippedGames() {
        FETCH(int, puzzle);
        const std::optional<Game> game = ShippedGame(puzzle);
        CHECK(game);
        CHECK_EQ(game->puzzle, puzzle);
        CHECK_MSG(static_cast<int>(game->steps.size()) <= kLongest[puzzle - 1],
                  std::to_string(game->steps.size()));
        GamePosition p = StartPosition(puzzle);
        for (std::size_t k = 0; k < game->steps.size(); ++k) {
            CHECK(!IsSolved(p));
            CHECK_MSG(ApplyStep(p, game->steps[k]), std::to_string(k));
        }
        CHECK(IsSolved(p));
    }
};

CHECK_MAIN(TestStepEngine, CASE(action), CASE(rotationRecorded), CASE(oneCellShort),
           CASE(legalStepLeft), CASE(shippedGames))
