// One rule book: random games with every kind of step (moves, turns in
// place, rotations about the pivot, flips), each step chosen from the
// engine's legal steps and then made by the player's own input (a press to
// select, a step, a double click with 回転 off or on, 反転).  After every
// step the engine's position, the board record, the record of steps and the
// replay of that record must agree; undo and redo along the way must give
// the positions back.
#include "pieces/replay.h"
#include "pieces/step_engine.h"
#include "puzzle/board_geometry.h"
#include "puzzle/shape_tables.h"
#include "steps/game_ops.h"
#include "tests/rules_fixture.h"

#include "tests/check.h"

#include <random>

namespace {
using rules::Action;

// A cell the piece covers, to press on it.
std::pair<int, int> CellOf(const Placement& p) {
    const BoardCells cells = rules::Footprint(p);
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if ((cells & CellBit(r, c)) != 0) return {r, c};
    return {-1, -1};
}

// Empty when the board record holds exactly the position's pieces, the
// wall and the border.
std::string BoardAgrees(const PuzzleState& p, const rules::GamePosition& position) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            int32 want = IsWallCell(r, c) ? kWall : 0;
            for (const Placement& piece : position.pieces)
                if ((rules::Footprint(piece) & CellBit(r, c)) != 0) want = piece.code;
            if (p.BoardGrid[r][c] != want)
                return check::Cat("cell ", r, ",", c, " holds ", p.BoardGrid[r][c], ", not ", want);
        }
    return {};
}

// The player makes the step with the input that makes such a step.
bool MakeByHand(RulesFixture& f, const rules::LegalStep& s, const rules::GamePosition& from) {
    const Placement piece = from.pieces[s.piece];
    const auto [row, col] = CellOf(piece);
    f.book.RotateMode = s.action == Action::Rotate ? 1 : 0;
    f.P.PieceSelected = 0;
    f.Press(row, col); // selects it
    if (f.P.PieceSelected != 1 || f.rules.PickedCode != piece.code) return false;
    switch (s.action) {
    case Action::Down:
        return f.rules.StepSelected(StepDown);
    case Action::Up:
        return f.rules.StepSelected(StepUp);
    case Action::Right:
        return f.rules.StepSelected(StepRight);
    case Action::Left:
        return f.rules.StepSelected(StepLeft);
    case Action::Turn:
    case Action::Rotate: {
        const int32 before = f.book.StepCount;
        f.rules.BoardDblClick();
        return f.book.StepCount == before + 1;
    }
    case Action::Flip: {
        const int32 before = f.book.StepCount;
        f.rules.FlipPiece();
        return f.book.StepCount == before + 1;
    }
    }
    return false;
}
} // namespace

class TestRuleBook {

  public:
    void randomGamesAgree_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<unsigned>("seed");
        for (int n = 1; n <= 5; ++n)
            for (unsigned seed : {1u, 2u, 3u})
                check::addRow("puzzle %d seed %u", n, seed) << n << seed;
    }
    void randomGamesAgree() {
        FETCH(int, puzzle);
        FETCH(unsigned, seed);
        std::mt19937 random(seed * 7919u + static_cast<unsigned>(puzzle));
        RulesFixture f;
        f.LoadPuzzle(puzzle);
        rules::GamePosition position = rules::StartPosition(puzzle);
        std::vector<rules::GamePosition> line{position};
        std::vector<StepEntry> steps;
        int kinds[rules::kActionCount] = {};

        for (int k = 0; k < kStoredSteps; ++k) { // as many as the record stores
            // Now and then the last steps are taken back and again.
            if (k % 37 == 36 && steps.size() > 3) {
                for (int u = 1; u <= 3; ++u) {
                    CHECK(f.rules.UndoStep());
                    CHECK_EQ(rules::PositionOf(f.P), line[line.size() - 1 - u]);
                }
                for (int u = 0; u < 3; ++u)
                    CHECK(f.rules.RedoStep());
                CHECK_EQ(rules::PositionOf(f.P), position);
            }
            const std::vector<rules::LegalStep> legal = rules::LegalSteps(position);
            CHECK(!legal.empty());
            // Turns, rotations and flips are rarer than moves (flips most of
            // all: three pieces flip, and need room): favour them.
            std::vector<rules::LegalStep> pool;
            for (const rules::LegalStep& s : legal)
                pool.insert(pool.end(),
                            s.action == Action::Flip   ? 40
                            : s.action >= Action::Turn ? 6
                                                       : 1,
                            s);
            const rules::LegalStep s = pool[random() % pool.size()];
            ++kinds[static_cast<int>(s.action)];

            const rules::GamePosition before = position;
            CHECK(rules::ApplyStep(position, s.step));
            CHECK(MakeByHand(f, s, before));
            steps.push_back(s.step);
            line.push_back(position);

            CHECK_EQ(rules::PositionOf(f.P), position);
            const std::string board = BoardAgrees(f.P, position);
            CHECK_MSG(board.empty(), board);
            CHECK_EQ(f.book.StepCount, static_cast<int32>(steps.size()));
            CHECK_EQ(ReadStep(f.P.MoveRecord, static_cast<int32>(steps.size()) - 1), s.step);
            CHECK_EQ(f.P.PieceSelected, 0);
        }
        // Every kind of step was made (a flip where some piece flips).
        bool flips = false;
        for (const Placement& piece : rules::StartPosition(puzzle).pieces)
            for (int32 code : rules::CodeFamily(piece.code))
                flips = flips || kShapeTable[code].mirror != 0;
        for (Action a : rules::kAllActions)
            CHECK_MSG(kinds[static_cast<int>(a)] > 0 || (a == Action::Flip && !flips),
                      ::check::Cat("no step of action ", int(a)));

        // The replay of the record paints what the player's steps painted and
        // ends where the engine's game ends.
        RulesFixture replay;
        replay.LoadPuzzle(puzzle);
        StartRecord(replay.P, puzzle);
        WriteEndMark(f.P.MoveRecord, f.book.RecordEnd);
        std::copy(std::begin(f.P.MoveRecord), std::end(f.P.MoveRecord), replay.P.MoveRecord);
        Replay replaying;
        replaying.Start(replay.P, replay.book);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const ReplayStep r = replaying.Next(replay.P, replay.book);
            CHECK(!r.end);
            CHECK(r.erase);
            const rules::LegalStep known = *rules::Recognise(line[k], steps[k]);
            CHECK_EQ(r.was, line[k].pieces[known.piece]);
            CHECK_EQ(r.now, line[k + 1].pieces[known.piece]);
        }
        CHECK(replaying.Next(replay.P, replay.book).end);
        for (const Placement& piece : position.pieces) {
            CHECK_EQ(replay.P.ShapeOrigins[piece.code][0], piece.row);
            CHECK_EQ(replay.P.ShapeOrigins[piece.code][1], piece.col);
        }
    }

    // One replay tick on puzzle 1's start: the engine names the piece the
    // step moves and where it lay; a step the rules do not allow from there
    // (a record changed since loading) is drawn as recorded all the same.
    void replayTick_data() {
        check::addColumn<std::vector<int>>("step");
        check::addColumn<int>("erasedCode"); // -1: nothing erased
        check::newRow("move") << std::vector<int>{3, 1, 11, Move} << 11;
        check::newRow("turn: erased as before the turn") << std::vector<int>{3, 0, 12, Turn} << 11;
        check::newRow("flip: erased as the mirror") << std::vector<int>{0, 0, 55, Flip} << 1;
        check::newRow("unknown kind: drawn, nothing erased") << std::vector<int>{3, 1, 11, 5} << -1;
    }
    void replayTick() {
        FETCH(std::vector<int>, step);
        FETCH(int, erasedCode);
        RulesFixture f;
        f.LoadPuzzle(1);
        std::copy(step.begin(), step.end(), f.P.MoveRecord + 1);
        Replay replay;
        replay.Start(f.P, f.book);
        const ReplayStep r = replay.Next(f.P, f.book);
        CHECK(!r.end);
        CHECK_EQ(r.now, (Placement{step[2], step[0], step[1]}));
        CHECK_EQ(r.erase, erasedCode >= 0);
        if (r.erase) {
            const rules::GamePosition start = rules::StartPosition(1);
            const int piece = rules::PieceOfCode(1, erasedCode);
            CHECK_EQ(r.was, start.pieces[piece]);
            CHECK_EQ(r.was.code, erasedCode);
        }
        CHECK_EQ(f.P.ShapeOrigins[step[2]][0], step[0]);
        CHECK_EQ(f.P.ShapeOrigins[step[2]][1], step[1]);
        CHECK_EQ(f.book.StepCount, 1);
        CHECK_EQ(f.book.ReplayPos, 4);
    }
};

CHECK_MAIN(TestRuleBook, CASE(randomGamesAgree), CASE(replayTick))
