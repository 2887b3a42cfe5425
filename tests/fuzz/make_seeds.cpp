// Writes each fuzzer's seeds from the committed examples, with the program's
// own writers, so that they follow the formats as they change; a seed its
// reader no longer takes fails the build:
//
//   make_fuzz_seeds SOURCE_DIR OUT_DIR
//
// OUT_DIR/step_file: the shipped best games (solver/best) as they are, in
// UTF-8 with a byte-order mark, in UTF-16 both ways, with CR line ends, a
// record full to its last word and one behind 64 KiB of lines that are not
// read.  OUT_DIR/layout_game: the collection's games (solver/collection),
// the five best games in that format, one with CR LF line ends, a random
// walk of as many steps as the record keeps and one behind 64 KiB of empty
// lines.  Every step of every game is one the rules allow.
// OUT_DIR/record: records after solves of the five and of every collection
// puzzle, with many ended games.  OUT_DIR/kept_game: games of the five and
// of collection puzzles left half way with steps taken back, and a long
// random walk.
#include "pieces/play_rules.h"
#include "pieces/player_game.h"
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/kept_game.h"
#include "steps/layout_game.h"
#include "steps/player_record.h"
#include "steps/step_file.h"
#include "tests/fuzz/follows_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path g_out;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the fuzzer's reader takes the seed whole: a seed it refuses would
// leave the fuzzer to find the format again from its first word.
bool Accepted(const std::string& fuzzer, const std::string& bytes) {
    if (fuzzer == "step_file") return ReadRecord(bytes).outcome == LoadedRecord::Accepted;
    if (fuzzer == "layout_game") {
        const std::optional<Game> game = GameFromLayoutFile(bytes).game;
        return game && fuzz::FollowsTheRules(*game);
    }
    if (fuzzer == "record") return record::RecordFromText(bytes).has_value();
    std::optional<record::KeptGame> game = record::KeptGameFromText(bytes);
    return game && !record::KeptGamePuzzle(*game) && !record::KeptGameProblem(*game);
}

void Write(const std::string& fuzzer, const std::string& name, const std::string& bytes) {
    if (!Accepted(fuzzer, bytes)) {
        std::fprintf(
            stderr, "make_fuzz_seeds: %s/%s is refused by its reader, or a step breaks the rules\n",
            fuzzer.c_str(), name.c_str());
        std::exit(1);
    }
    const fs::path dir = g_out / fuzzer;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Utf16(const std::string& ascii, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

struct NoView : BoardView {
    void PieceLeft(const Placement&) override {}
    void PieceCovers(const Placement&) override {}
    void StepCountChanged() override {}
    void HistoryChanged() override {}
};

// A board with the rules on it, at a puzzle's start.
struct Board {
    std::unique_ptr<PuzzleState> state = std::make_unique<PuzzleState>(0);
    StepBook book;
    NoView view;
    PlayRules rules{*state, book, view};
    explicit Board(int32 puzzle) {
        state->LoadShapeTables();
        state->SetCellCoordinates(20, 20);
        state->ZoomLevel = 1;
        state->PuzzleNumber = puzzle;
        StartRecord(*state, puzzle);
        LoadPuzzleLayout(*state, puzzle);
        StartBook(*state, book);
    }
    std::string Kept(bool helped) {
        return record::KeptGameText(record::KeepGame(*state, rules, helped));
    }
};

// Up to `length` steps from the puzzle's start, each a random one of those
// the rules allow where the last left the pieces.
std::vector<StepEntry> RandomWalk(int32 puzzle, int length) {
    std::vector<StepEntry> walk;
    rules::GamePosition at = rules::StartPosition(puzzle);
    unsigned seed = 12345;
    while (static_cast<int>(walk.size()) < length) {
        const std::vector<rules::LegalStep> steps = rules::LegalSteps(at);
        if (steps.empty()) break;
        seed = seed * 1103515245u + 12345u;
        walk.push_back(steps[(seed >> 16) % steps.size()].step);
        rules::ApplyStep(at, walk.back());
    }
    return walk;
}

std::vector<Game> BestGames(const fs::path& source) {
    std::vector<Game> games;
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        if (auto game = GameFromStepFile(
                ReadAll(source / "solver/best" / ("puzzle" + std::to_string(n) + ".txt"))))
            games.push_back(*game);
    return games;
}

void StepFiles(const fs::path& source) {
    for (const auto& entry : fs::directory_iterator(source / "solver/best"))
        Write("step_file", entry.path().filename().string(), ReadAll(entry.path()));
    const std::string best = ReadAll(source / "solver/best/puzzle1.txt");
    const std::string line = best.substr(0, best.find('\n'));
    Write("step_file", "utf8-bom.txt", "\xEF\xBB\xBF" + best);
    Write("step_file", "utf16le.txt", Utf16(line + "\r\n", true));
    Write("step_file", "utf16be.txt", Utf16(line + "\r\n", false));
    Write("step_file", "cr.txt", Replaced(best, "\n", "\r"));
    std::vector<int32> full = GameWords(*GameFromStepFile(best));
    full.resize(kRecordWords, 0);
    Write("step_file", "full-record.txt", StepFileBytes(full.data(), kRecordWords));
    std::string large = best;
    while (large.size() < 64 * 1024)
        large += line + "\r\n";
    Write("step_file", "large.txt", large);
}

void LayoutGames(const fs::path& source, const std::vector<Game>& best) {
    for (const auto& entry : fs::directory_iterator(source / "solver/collection"))
        Write("layout_game", entry.path().filename().string(), ReadAll(entry.path()));
    for (const Game& game : best)
        Write("layout_game", "puzzle" + std::to_string(game.puzzle) + ".txt",
              LayoutGameBytes(*LayoutOf(game.puzzle), game.steps));
    const Game& first = best.front();
    const std::string bytes = LayoutGameBytes(*LayoutOf(first.puzzle), first.steps);
    Write("layout_game", "crlf.txt", Replaced(bytes, "\n", "\r\n"));
    Write("layout_game", "most-steps.txt",
          LayoutGameBytes(*LayoutOf(first.puzzle), RandomWalk(first.puzzle, kStoredSteps)));
    Write("layout_game", "large.txt", bytes + std::string(64 * 1024, '\n'));
}

void Records(const std::vector<Game>& best) {
    record::PlayerRecord r;
    Write("record", "empty.txt", record::RecordText(r));
    for (const Game& game : best) {
        record::MarkPlayed(r, game.puzzle);
        record::AddSolve(
            r, {game.puzzle, static_cast<int32>(game.steps.size()) + 4, true, "2026-12-24"});
        record::AddSolve(r,
                         {game.puzzle, static_cast<int32>(game.steps.size()), false, "2027-01-01"});
    }
    Write("record", "five.txt", record::RecordText(r));
    int k = 0;
    for (const CollectionPuzzle& c : Collection()) {
        const int32 n = CollectionNumber(c.id);
        if (k++ % 3 == 0)
            record::MarkPlayed(r, n);
        else
            record::AddSolve(r, {n, c.shortest + k % 5, k % 3 == 2, "2027-01-02"});
    }
    Write("record", "collection.txt", record::RecordText(r));
    for (int i = 0; i < 1000; ++i)
        r.endedGames.push_back("kept-game-" + std::to_string(i));
    Write("record", "large.txt", record::RecordText(r));
}

void KeptGames(const fs::path& source, const std::vector<Game>& best) {
    std::vector<Game> games = best;
    for (const char* id : {"C001", "C017", "C044", "C105"})
        if (auto read = GameFromLayoutFile(
                            ReadAll(source / "solver/collection" / (std::string(id) + ".txt")))
                            .game)
            games.push_back(*read);
    for (const Game& game : games) {
        Board b(game.puzzle);
        for (std::size_t k = 0; k < game.steps.size() / 2; ++k)
            b.rules.PlayStep(game.steps[k]);
        b.rules.UndoStep();
        b.rules.UndoStep();
        Write("kept_game", PuzzleName(game.puzzle) + ".txt", b.Kept(game.puzzle % 2 == 0));
    }
    // A long game of random steps, every one the rules allow.
    Board b(1);
    for (const StepEntry& step : RandomWalk(1, 600))
        b.rules.PlayStep(step);
    for (int k = 0; k < 20; ++k)
        b.rules.UndoStep();
    Write("kept_game", "random-walk.txt", b.Kept(false));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path source = argv[1];
    g_out = argv[2];
    const std::vector<Game> best = BestGames(source);
    if (best.size() != static_cast<std::size_t>(kPuzzleCount)) {
        std::fprintf(stderr, "make_fuzz_seeds: the best games are not in %s/solver/best\n",
                     argv[1]);
        return 1;
    }
    StepFiles(source);
    LayoutGames(source, best);
    Records(best);
    KeptGames(source, best);
    return 0;
}
