// Makes the puzzle collection: new coverings of the left half by nine pieces
// of the shape tables, each proved by the solver and graded by its shortest
// game and the size of the proof.  Two steps, so that the slow one can stop
// and go on:
//
//   make_collection --search LOG [--seed S] [--tries N] [--seconds T] [--table LOG2]
//                   [--part K/M]
//       Draws candidates from the seed (the same seed draws the same ones in
//       the same order), drops those equal to an earlier one or to one of
//       the five up to a code's family and up to mirroring, has the solver
//       prove each one's shortest game within T seconds of processor time
//       and 2^LOG2 table positions, and appends one line a candidate to LOG.  Candidates LOG
//       already holds are not searched again.  With --part K/M only the
//       candidates whose number is K modulo M, so that M processes share the
//       work.
//   make_collection --write ROOT [--count N] LOG...
//       Grades the proved puzzles of the logs and writes the collection's
//       data under ROOT: puzzle/collection_data.inc (layouts, grades, proof
//       figures) and solver/collection/CNNN.txt (each shortest game, in the
//       game file of a layout).  An id belongs to its puzzle for good: every
//       puzzle of the data already under ROOT keeps its id, and newly proved
//       ones follow, by candidate number, until the collection holds N.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "puzzle/shape_tables.h"
#include "solver/solver.h"
#include "steps/layout_game.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Cells = std::uint32_t; // the left half: bit row * 4 + column

constexpr int kLeftCols = kWallColumn;
constexpr int kMinSteps = 40; // a shorter puzzle is too easy to keep
// A quick game more than this above the bound at the start is not proved:
// such proofs take minutes to hours.
constexpr int kMaxGap = 5;

struct Shape {
    int32 code;
    Cells cells; // at origin (0, 0)
    int firstRow, firstCol;
    int rows, cols;
};

struct Kind {
    int32 kind; // KindOfCode
    int size;
    std::vector<Shape> shapes;
};

std::vector<Kind> Kinds() {
    std::map<int32, Kind> kinds;
    for (int32 code = 1; code <= 58; ++code) {
        Shape s{code, 0, -1, -1, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[code].Covered(r, c)) {
                    s.cells |= Cells(1) << (r * kLeftCols + c);
                    if (s.firstRow < 0) s.firstRow = r, s.firstCol = c;
                    s.rows = std::max(s.rows, r + 1), s.cols = std::max(s.cols, c + 1);
                }
        Kind& k = kinds[KindOfCode(code)];
        k.kind = KindOfCode(code);
        k.size = std::popcount(s.cells);
        k.shapes.push_back(s);
    }
    std::vector<Kind> out;
    for (auto& [kind, k] : kinds)
        out.push_back(k);
    return out;
}

// Fills the first empty cell, in reading order, again and again; each kind
// once.  Gives up after `budget` tries.
bool Tile(const std::vector<const Kind*>& kinds, Cells filled, std::vector<bool>& used,
          std::vector<Placement>& placed, std::mt19937_64& rng, int& budget) {
    if (filled == 0xFFFFFFFFu) return true;
    if (--budget < 0) return false;
    const int cell = std::countr_one(filled);
    const int row = cell / kLeftCols, col = cell % kLeftCols;
    std::vector<std::pair<std::size_t, const Shape*>> options;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (!used[k])
            for (const Shape& s : kinds[k]->shapes)
                options.push_back({k, &s});
    std::shuffle(options.begin(), options.end(), rng);
    for (const auto& [k, s] : options) {
        const int r0 = row - s->firstRow, c0 = col - s->firstCol;
        if (r0 < 0 || c0 < 0 || r0 + s->rows > kBoardRows || c0 + s->cols > kLeftCols) continue;
        const Cells cells = s->cells << (r0 * kLeftCols + c0);
        if (cells & filled) continue;
        used[k] = true;
        placed.push_back({s->code, r0, c0});
        if (Tile(kinds, filled | cells, used, placed, rng, budget)) return true;
        placed.pop_back();
        used[k] = false;
    }
    return false;
}

// The start as a set of (kind, cells), the same for codes of one family
// covering the same cells; the least over the mirror images top to bottom
// and left to right.
using Key = std::vector<std::pair<int32, Cells>>;
Key KeyOf(const std::vector<Placement>& pieces, bool flipRows, bool flipCols) {
    Key key;
    for (const Placement& p : pieces) {
        Cells cells = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[p.code].Covered(r, c)) {
                    const int row = flipRows ? kBoardRows - 1 - (p.row + r) : p.row + r;
                    const int col = flipCols ? kLeftCols - 1 - (p.col + c) : p.col + c;
                    cells |= Cells(1) << (row * kLeftCols + col);
                }
        key.push_back({KindOfCode(p.code), cells});
    }
    std::sort(key.begin(), key.end());
    return key;
}
Key CanonicalKey(const std::vector<Placement>& pieces) {
    Key best = KeyOf(pieces, false, false);
    for (bool rows : {false, true})
        for (bool cols : {false, true})
            best = std::min(best, KeyOf(pieces, rows, cols));
    return best;
}

// The next candidate of the seed's sequence: a set of nine kinds of 32
// cells, tiled at random; pieces listed by origin.
std::vector<Placement> Draw(const std::vector<Kind>& all, std::mt19937_64& rng) {
    for (;;) {
        std::vector<const Kind*> kinds;
        for (const Kind& k : all)
            kinds.push_back(&k);
        std::shuffle(kinds.begin(), kinds.end(), rng);
        kinds.resize(kPieceCount);
        int cells = 0;
        for (const Kind* k : kinds)
            cells += k->size;
        if (cells != kBoardRows * kLeftCols) continue;
        std::vector<bool> used(kinds.size());
        std::vector<Placement> placed;
        int budget = 20000;
        if (!Tile(kinds, 0, used, placed, rng, budget)) continue;
        std::sort(placed.begin(), placed.end(), [](const Placement& a, const Placement& b) {
            return std::tie(a.row, a.col, a.code) < std::tie(b.row, b.col, b.code);
        });
        return placed;
    }
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One line of the log: the candidate's number, what became of it, its
// pieces, and when proved its figures and its game.
struct Entry {
    int index = 0;
    std::string outcome; // proved, short, far, unproved, unsolvable
    std::array<Placement, kPieceCount> pieces{};
    int steps = 0, startBound = 0;
    long long nodes = 0;
    double cpu = 0;
    std::vector<StepEntry> game;
};

std::string LogLine(const Entry& e) {
    std::ostringstream out;
    out << e.index << ' ' << e.outcome;
    for (const Placement& p : e.pieces)
        out << ' ' << p.code << ' ' << p.row << ' ' << p.col;
    out << " | " << e.steps << ' ' << e.nodes << ' ' << e.startBound << ' ' << e.cpu << " |";
    for (const StepEntry& s : e.game)
        out << ' ' << s.row << ' ' << s.column << ' ' << s.code << ' ' << s.kind;
    return out.str();
}

std::optional<Entry> ParseLine(const std::string& line) {
    std::istringstream in(line);
    Entry e;
    std::string bar;
    if (!(in >> e.index >> e.outcome)) return std::nullopt;
    for (Placement& p : e.pieces)
        if (!(in >> p.code >> p.row >> p.col)) return std::nullopt;
    if (!(in >> bar >> e.steps >> e.nodes >> e.startBound >> e.cpu >> bar)) return std::nullopt;
    StepEntry s;
    while (in >> s.row >> s.column >> s.code >> s.kind)
        e.game.push_back(s);
    return e;
}

std::vector<Entry> ReadLog(const char* path) {
    std::vector<Entry> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (auto e = ParseLine(line)) entries.push_back(*e);
    return entries;
}

Entry Prove(int index, const PuzzleLayout& layout, double seconds, int tableLog2) {
    Entry e;
    e.index = index;
    e.pieces = PiecesOf(layout);
    const int32 puzzle = PuzzleOfLayout(layout);
    const double cpu = ProcessSeconds();
    solver::Control control;
    solver::Options options;
    options.table = solver::BuildTable(puzzle, control);
    const rules::GamePosition start = rules::StartPosition(puzzle);
    if (!options.table) return e.outcome = "unsolvable", e;
    e.startBound = solver::LowerBound(start, *options.table);
    // A quick game first: when it is far above the bound at the start, the
    // proof would take long, and the candidate is passed over.
    options.seconds = 2;
    const solver::Result quick = solver::Solve(start, options, control);
    if (quick.outcome == solver::Outcome::Unsolvable) return e.outcome = "unsolvable", e;
    if (quick.outcome != solver::Outcome::Solved) return e.outcome = "unproved", e;
    if (static_cast<int>(quick.steps.size()) - e.startBound > kMaxGap) {
        e.steps = static_cast<int>(quick.steps.size());
        e.cpu = ProcessSeconds() - cpu;
        return e.outcome = "far", e;
    }
    options.known =
        std::make_shared<solver::KnownSolution>(solver::KnownSolution{start, quick.steps, -1});
    // The cap is processor time, so that a loaded machine proves what an idle
    // one does; the search's own clock (wall time) gets ten times as long.
    options.seconds = seconds * 10;
    options.tableEntries = std::size_t(1) << tableLog2;
    std::atomic<bool> stop{false};
    std::thread watch([&] {
        while (!stop.load()) {
            if (ProcessSeconds() - cpu > seconds) control.cancel.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const solver::Result r = solver::SolveShortest(start, options, control);
    stop.store(true);
    watch.join();
    e.cpu = ProcessSeconds() - cpu;
    e.steps = static_cast<int>(r.steps.size());
    for (const solver::BoundPass& pass : r.passes)
        e.nodes += static_cast<long long>(pass.nodes);
    if (r.outcome == solver::Outcome::Unsolvable) return e.outcome = "unsolvable", e;
    if (r.outcome != solver::Outcome::Solved || !r.proved) return e.outcome = "unproved", e;
    if (e.steps < kMinSteps) return e.outcome = "short", e;
    e.game = r.steps;
    e.outcome = "proved";
    return e;
}

int Search(const char* log, unsigned long long seed, int tries, double seconds, int tableLog2,
           int part, int parts) {
    std::set<int> done;
    for (const Entry& e : ReadLog(log))
        done.insert(e.index);
    std::ofstream out(log, std::ios::app);
    const std::vector<Kind> kinds = Kinds();
    std::set<Key> seen;
    for (int32 n = 1; n <= kPuzzleCount; ++n) {
        const auto five = PiecesOf(kPuzzleLayouts[n - 1]);
        seen.insert(CanonicalKey({five.begin(), five.end()}));
    }
    std::mt19937_64 rng(seed);
    for (int index = 1; index <= tries; ++index) {
        const std::vector<Placement> pieces = Draw(kinds, rng);
        if (!seen.insert(CanonicalKey(pieces)).second || done.count(index)) continue;
        if (index % parts != part) continue; // another process's share
        std::array<Placement, kPieceCount> nine{};
        std::copy_n(pieces.begin(), kPieceCount, nine.begin());
        const LayoutOrProblem layout = LayoutOfPieces(nine);
        if (!layout.layout) {
            std::fprintf(stderr, "candidate %d: %s\n", index, layout.problem.c_str());
            return 2; // the drawing is wrong: every covering it makes is sound
        }
        const Entry e = Prove(index, *layout.layout, seconds, tableLog2);
        out << LogLine(e) << '\n' << std::flush;
        std::printf("%d %s %d steps, %lld positions, %.1f s\n", index, e.outcome.c_str(), e.steps,
                    e.nodes, e.cpu);
        std::fflush(stdout);
    }
    return 0;
}

Grade GradeOf(const Entry& e) {
    return GradeOfProof(e.steps, e.nodes);
}

// The ids and pieces of the collection already written under ROOT, in id
// order; empty when there is none.  The data file is ours: after the id, the
// left half's 32 numbers, the nine codes, then the nine origins.
struct Written {
    std::string id;
    std::array<Placement, kPieceCount> pieces{};
};
std::optional<std::vector<Written>> ReadWritten(const std::filesystem::path& data) {
    std::vector<Written> written;
    std::ifstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("{\"C", 0) != 0) continue;
        const std::size_t quote = line.find('"', 2);
        if (quote == std::string::npos) return std::nullopt;
        Written w;
        w.id = line.substr(2, quote - 2);
        std::vector<int> numbers;
        for (std::size_t i = quote; i < line.size();) {
            if (line[i] >= '0' && line[i] <= '9') {
                std::size_t used = 0;
                numbers.push_back(std::stoi(line.substr(i), &used));
                i += used;
            } else {
                ++i;
            }
        }
        const std::size_t codes = kBoardRows * kLeftCols, origins = codes + kPieceCount;
        if (numbers.size() < origins + 2 * kPieceCount) return std::nullopt;
        for (int p = 0; p < kPieceCount; ++p)
            w.pieces[p] = {numbers[codes + p], numbers[origins + 2 * p],
                           numbers[origins + 2 * p + 1]};
        if (written.size() + 1 != static_cast<std::size_t>(std::atoi(w.id.c_str() + 1)))
            return std::nullopt; // ids are C001, C002, ... in order
        written.push_back(w);
    }
    return written;
}

int Write(const std::vector<const char*>& logs, const char* root, int count) {
    std::vector<Entry> kept;
    std::vector<Entry> all;
    for (const char* part : logs)
        for (const Entry& e : ReadLog(part))
            all.push_back(e);
    std::sort(all.begin(), all.end(),
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
    // The puzzles written before keep their ids, whatever the logs proved
    // since: a player's record and kept games name them.
    const auto written =
        ReadWritten(std::filesystem::path(root) / "puzzle" / "collection_data.inc");
    if (!written) {
        std::fprintf(stderr, "the collection's data under %s cannot be read\n", root);
        return 2;
    }
    std::set<int> taken;
    for (const Written& w : *written) {
        const auto e = std::find_if(all.begin(), all.end(), [&](const Entry& x) {
            return x.outcome == "proved" && x.pieces == w.pieces;
        });
        if (e == all.end()) {
            std::fprintf(stderr, "%s: no proved puzzle of the logs has its layout\n", w.id.c_str());
            return 2;
        }
        kept.push_back(*e);
        taken.insert(e->index);
    }
    for (const Entry& e : all)
        if (e.outcome == "proved" && !taken.count(e.index) && static_cast<int>(kept.size()) < count)
            kept.push_back(e);
    // The logs are files: a layout in them is believed only once it passes
    // the check every layout passes, and then nothing is written.
    for (const Entry& e : kept)
        if (const LayoutOrProblem made = LayoutOfPieces(e.pieces); !made.layout) {
            std::fprintf(stderr, "candidate %d of the logs is no puzzle: %s\n", e.index,
                         made.problem.c_str());
            return 2;
        }
    namespace fs = std::filesystem;
    const fs::path games = fs::path(root) / "solver" / "collection";
    fs::create_directories(games);
    for (const auto& old : fs::directory_iterator(games))
        if (old.path().extension() == ".txt") fs::remove(old.path());
    std::ofstream data(fs::path(root) / "puzzle" / "collection_data.inc", std::ios::binary);
    data << "// Made by tools/make_collection from its log; not edited by hand.\n"
            "// id, layout (left half, codes, origins), grade, shortest, positions the proof\n"
            "// expanded, lower bound at the start.\n";
    int counts[kGradeCount] = {};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Entry& e = kept[i];
        char id[24];
        std::snprintf(id, sizeof id, "C%03zu", i + 1);
        const PuzzleLayout layout = *LayoutOfPieces(e.pieces).layout;
        const Grade grade = GradeOf(e);
        ++counts[static_cast<int>(grade)];
        data << "{\"" << id << "\", {{";
        for (int r = 0; r < kBoardRows; ++r) {
            data << (r ? ", {" : "{");
            for (int c = 0; c < kLeftCols; ++c)
                data << (c ? ", " : "") << layout.leftHalf[r][c];
            data << "}";
        }
        data << "}, {";
        for (int p = 0; p < kPieceCount; ++p)
            data << (p ? ", " : "") << layout.pieceCodes[p];
        data << "}, {";
        for (int p = 0; p < kPieceCount; ++p)
            data << (p ? ", {" : "{") << layout.origins[p][0] << ", " << layout.origins[p][1]
                 << "}";
        data << "}}, Grade(" << static_cast<int>(grade) << "), " << e.steps << ", " << e.nodes
             << ", " << e.startBound << "},\n";
        std::ofstream(games / (std::string(id) + ".txt"), std::ios::binary)
            << LayoutGameBytes(layout, e.game);
    }
    std::printf("%zu puzzles:", kept.size());
    for (int g = 0; g < kGradeCount; ++g)
        std::printf(" %s %d", GradeName(static_cast<Grade>(g)), counts[g]);
    std::printf("\n");
    return kept.size() < static_cast<std::size_t>(count) ? 1 : 0;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: make_collection --search LOG [--seed S] [--tries N] [--seconds T]"
        " [--table LOG2] [--part K/M]\n       make_collection --write ROOT [--count N] LOG...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    unsigned long long seed = 30;
    int tries = 1000, tableLog2 = 22, count = 120, part = 0, parts = 1;
    double seconds = 30;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--tries"))
            tries = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--table"))
            tableLog2 = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--part"))
            std::sscanf(argv[i + 1], "%d/%d", &part, &parts);
    }
    if (!std::strcmp(argv[1], "--search") && parts >= 1 && part >= 0 && part < parts)
        return Search(argv[2], seed, tries, seconds, tableLog2, part, parts);
    if (!std::strcmp(argv[1], "--write") && argc >= 4) {
        // --write ROOT [--count N] LOG...
        std::vector<const char*> logs;
        for (int i = 3; i < argc; ++i)
            if (!std::strcmp(argv[i], "--count") && i + 1 < argc)
                count = std::atoi(argv[++i]);
            else
                logs.push_back(argv[i]);
        return Write(logs, argv[2], count);
    }
    return Usage();
}
