// Makes the puzzle collection: new coverings of the left half by nine pieces
// of the shape tables, each proved by the solver and graded by its shortest
// game and the size of the proof; and proves the layouts of one piece set,
// every covering of the left half by its nine kinds, in shards.  The slow
// steps can stop and go on:
//
//   make_collection --search LOG [--after LOG]... [--seed S] [--tries N] [--seconds T]
//                   [--memory MB] [--part K/M]
//       Draws candidates from the seed (the same seed draws the same ones in
//       the same order), drops those equal to an earlier one or to one of
//       the five up to a code's family and up to mirroring, has the solver
//       prove each one's shortest game within T seconds of processor time
//       and MB megabytes, and appends one line a candidate to LOG.
//       Candidates LOG (or an earlier run's log after --after) already
//       settled are not searched again; one that was not proved within less
//       time than T, or passed over, is.  With --part K/M only the
//       candidates whose number is K modulo M, so that M processes share the
//       work.
//   make_collection --layouts LOG --set P [--shard K/N] [--sample S] [--seed X]
//                   [--seconds T] [--memory MB]
//       The coverings of the left half by the kinds of puzzle P's pieces, in
//       the order of a depth-first fill (index 0 on); shard K of N takes the
//       indices that are K modulo N (with --sample, the S indices drawn from
//       seed X, in order, taken K modulo N).  Proves each within T seconds
//       of processor time and appends one line to LOG, which holds no clock:
//       the same shard gives the same lines.  A stopped shard goes on after
//       the last whole line of its LOG.
//   make_collection --coverings P
//       Prints how many coverings of the left half the kinds of P's pieces
//       have.
//   make_collection --write ROOT [--count N] LOG... [--hardest H LOG...]
//       Grades the proved puzzles of the logs and writes the collection's
//       data under ROOT: puzzle/collection_data.inc (layouts, grades, proof
//       figures) and solver/collection/CNNN.txt (each shortest game, in the
//       game file of a layout).  An id belongs to its puzzle for good: every
//       puzzle of the data already under ROOT keeps its id, and newly proved
//       candidates follow, by candidate number, then the H longest of the
//       layout logs after --hardest, until the collection holds N.
#include "pieces/step_engine.h"
#include "puzzle/candidates.h"
#include "puzzle/catalogue.h"
#include "puzzle/shape_tables.h"
#include "solver/solver.h"
#include "steps/layout_game.h"
#include "tools/english_words.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Cells = HalfCells;
using Shape = HalfShape;
using Kind = PieceKind;

constexpr int kLeftCols = kWallColumn;
constexpr int kMinSteps = kMinCollectionSteps;
// The solver's pattern tables, as pitamo-solve builds them.
constexpr std::size_t kPatternBytes = std::size_t(64) << 20;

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

// A line of either log: a candidate's (steps, positions, bound, seconds
// between the bars) or a layout's (steps, bound: nothing a rerun changes).
std::optional<Entry> ParseLine(const std::string& line) {
    std::istringstream in(line);
    Entry e;
    std::string bar;
    if (!(in >> e.index >> e.outcome)) return std::nullopt;
    for (Placement& p : e.pieces)
        if (!(in >> p.code >> p.row >> p.col)) return std::nullopt;
    if (!(in >> bar) || bar != "|") return std::nullopt;
    std::vector<double> figures;
    std::string word;
    while (in >> word && word != "|")
        figures.push_back(std::atof(word.c_str()));
    if (word != "|") return std::nullopt;
    if (figures.size() == 4) {
        e.steps = static_cast<int>(figures[0]);
        e.nodes = static_cast<long long>(figures[1]);
        e.startBound = static_cast<int>(figures[2]);
        e.cpu = figures[3];
    } else if (figures.size() == 2) {
        e.steps = static_cast<int>(figures[0]);
        e.nodes = -1; // not kept: a rerun need not count the same
        e.startBound = static_cast<int>(figures[1]);
    } else {
        return std::nullopt;
    }
    StepEntry s;
    while (in >> s.row >> s.column >> s.code >> s.kind)
        e.game.push_back(s);
    return e;
}

std::string LayoutLine(const Entry& e) {
    std::ostringstream out;
    out << e.index << ' ' << e.outcome;
    for (const Placement& p : e.pieces)
        out << ' ' << p.code << ' ' << p.row << ' ' << p.col;
    out << " | " << e.steps << ' ' << e.startBound << " |";
    for (const StepEntry& s : e.game)
        out << ' ' << s.row << ' ' << s.column << ' ' << s.code << ' ' << s.kind;
    return out.str();
}

// A log of ours: absent, or a regular file (never written through a link).
bool OurFile(const char* path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() == std::filesystem::file_type::regular) return true;
    std::fprintf(stderr, "%s: not a regular file; nothing written\n", path);
    return false;
}

// The whole lines of a log; a line cut short by a stop (no newline after
// it) is cut off the file, so that the run goes on after the last whole one.
// Nothing, with a message, when a whole line is not one of ours.
std::optional<std::vector<Entry>> ReadLog(const char* path, bool trimCut = false) {
    std::vector<Entry> entries;
    std::ifstream in(path, std::ios::binary);
    if (!in) return entries;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    if (trimCut && whole < text.size()) std::filesystem::resize_file(path, whole);
    std::istringstream lines(text.substr(0, whole));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto e = ParseLine(line);
        if (!e) {
            std::fprintf(stderr, "%s:%d: not a line of the log\n", path, number);
            return std::nullopt;
        }
        entries.push_back(*e);
    }
    return entries;
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What one proof may take: processor seconds and bytes.
struct Cap {
    double seconds = 60;
    std::size_t bytes = std::size_t(1) << 30;
};

// The layouts a process admits are numbered for the rest of its run
// (PuzzleOfLayout), up to a limit; a long run starts itself again before
// it, and goes on from its log.
char** gArgv = nullptr;
int gAdmitted = 0;
void AdmitOne() {
    if (++gAdmitted < kLoadedLimit - 16) return;
    std::fflush(stdout);
    execv("/proc/self/exe", gArgv);
    std::perror("make_collection: cannot start itself again");
    std::exit(3);
}

// The shortest game of a layout within the cap: proved, unproved (the cap
// ran out first; steps and game are then the best found) or unsolvable.
Entry Prove(int index, const PuzzleLayout& layout, const Cap& cap) {
    AdmitOne();
    Entry e;
    e.index = index;
    e.pieces = PiecesOf(layout);
    const int32 puzzle = PuzzleOfLayout(layout);
    const double cpu = ProcessSeconds();
    solver::Control control;
    // The cap is processor time, so that a loaded machine proves what an idle
    // one does.
    std::atomic<bool> stop{false};
    std::thread watch([&] {
        while (!stop.load()) {
            if (ProcessSeconds() - cpu > cap.seconds) control.cancel.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    solver::Result r;
    solver::Options options;
    options.table = solver::BuildTable(puzzle, control);
    const rules::GamePosition start = rules::StartPosition(puzzle);
    if (options.table) {
        e.startBound = solver::LowerBound(start, *options.table);
        options.patternBytes = kPatternBytes;
        const std::size_t held = ResidentBytes();
        if (held < cap.bytes && solver::FitToMemory(options, cap.bytes - held)) {
            // The solve's own clock is wall time; at twice the cap, its shares
            // of it (the shortening, the first passes) stay within the cap.
            options.seconds = cap.seconds * 2;
            r = solver::SolveShortest(start, options, control);
        } else {
            std::fprintf(stderr, "layout %d: %zu MB leave no room beside its table\n", index,
                         cap.bytes >> 20);
            r.outcome = solver::Outcome::Cancelled;
        }
    } else if (!control.Cancelled()) {
        r.outcome = solver::Outcome::Unsolvable; // no covering can be reached
    }
    stop.store(true);
    watch.join();
    e.cpu = ProcessSeconds() - cpu;
    e.steps = static_cast<int>(r.steps.size());
    for (const solver::BoundPass& pass : r.passes)
        e.nodes += static_cast<long long>(pass.nodes);
    e.game = r.steps;
    e.outcome = r.outcome == solver::Outcome::Unsolvable           ? "unsolvable"
                : r.outcome == solver::Outcome::Solved && r.proved ? "proved"
                                                                   : "unproved";
    return e;
}

// The last line of each candidate, by number.
std::map<int, Entry> LastOfEach(const std::vector<Entry>& entries) {
    std::map<int, Entry> last;
    for (const Entry& e : entries)
        last[e.index] = e;
    return last;
}

int Search(const char* log, const std::vector<const char*>& after, unsigned long long seed,
           int tries, const Cap& cap, int part, int parts) {
    if (!OurFile(log)) return 2;
    auto before = ReadLog(log, true);
    if (!before) return 2;
    // The logs of earlier runs come first; this one's lines after theirs.
    std::vector<Entry> lines;
    for (const char* earlier : after) {
        const auto entries = ReadLog(earlier);
        if (!entries) return 2;
        lines.insert(lines.end(), entries->begin(), entries->end());
    }
    lines.insert(lines.end(), before->begin(), before->end());
    // Settled: proved, short or unsolvable, or not proved within as much
    // time as now (a candidate tried with less is tried again).
    std::set<int> done;
    for (const auto& [index, e] : LastOfEach(lines))
        if (e.outcome != "far" && (e.outcome != "unproved" || e.cpu >= cap.seconds * 0.9))
            done.insert(index);
    std::ofstream out(log, std::ios::app | std::ios::binary);
    std::set<LayoutKey> seen = ShippedKeys(false);
    CandidateDraw draw(seed);
    for (int index = 1; index <= tries; ++index) {
        const std::vector<Placement> pieces = draw.Next();
        if (!seen.insert(CanonicalKey(pieces)).second || done.count(index)) continue;
        if (index % parts != part) continue; // another process's share
        std::array<Placement, kPieceCount> nine{};
        std::copy_n(pieces.begin(), kPieceCount, nine.begin());
        const LayoutOrProblem layout = LayoutOfPieces(nine);
        if (!layout.layout) {
            std::fprintf(stderr, "candidate %d: %s\n", index,
                         LayoutFaultWords(layout.problem).c_str());
            return 2; // the drawing is wrong: every covering it makes is sound
        }
        Entry e = Prove(index, *layout.layout, cap);
        if (e.outcome == "proved" && e.steps < kMinSteps) e.outcome = "short";
        if (e.outcome != "proved") e.game.clear();
        out << LogLine(e) << '\n' << std::flush;
        std::printf("%d %s %d steps, %lld positions, %.1f s\n", index, e.outcome.c_str(), e.steps,
                    e.nodes, e.cpu);
        std::fflush(stdout);
    }
    return 0;
}

// The kinds of a puzzle's pieces, in its order.
std::vector<const Kind*> SetOf(const std::vector<Kind>& all, int32 puzzle) {
    std::vector<const Kind*> set;
    for (int32 code : kPuzzleLayouts[puzzle - 1].pieceCodes)
        for (const Kind& k : all)
            if (k.kind == KindOfCode(code)) set.push_back(&k);
    return set;
}

// Every covering of the left half by the kinds, each once, in the order of
// a depth-first fill of the first empty cell in reading order (kinds in the
// set's order, codes in theirs): visit(index, pieces listed by origin).
// Two codes of a kind with the same cells are two coverings: their pictures
// and turns differ.  No symmetry of the half is folded: mirroring turns most
// kinds into others, and the opening in the wall is not central.
class Coverings {
  public:
    using Visit = std::function<void(long long, const std::array<Placement, kPieceCount>&)>;
    Coverings(std::vector<const Kind*> kinds, Visit visit)
        : kinds_(std::move(kinds)), visit_(std::move(visit)) {}
    long long Run() {
        Fill(0, 0);
        return next_;
    }

  private:
    void Fill(Cells filled, unsigned used) {
        if (filled == kWholeHalf) {
            std::array<Placement, kPieceCount> pieces{};
            std::copy(placed_.begin(), placed_.end(), pieces.begin());
            std::sort(pieces.begin(), pieces.end(), [](const Placement& a, const Placement& b) {
                return std::tie(a.row, a.col, a.code) < std::tie(b.row, b.col, b.code);
            });
            visit_(next_++, pieces);
            return;
        }
        const int cell = std::countr_one(filled);
        const int row = cell / kLeftCols, col = cell % kLeftCols;
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (used & (1u << k)) continue;
            for (const Shape& s : kinds_[k]->shapes) {
                const int r0 = row - s.firstRow, c0 = col - s.firstCol;
                if (r0 < 0 || c0 < 0 || r0 + s.rows > kBoardRows || c0 + s.cols > kLeftCols)
                    continue;
                const Cells cells = s.cells << (r0 * kLeftCols + c0);
                if (cells & filled) continue;
                placed_.push_back({s.code, r0, c0});
                Fill(filled | cells, used | (1u << k));
                placed_.pop_back();
            }
        }
    }
    std::vector<const Kind*> kinds_;
    Visit visit_;
    std::vector<Placement> placed_;
    long long next_ = 0;
};

long long CoveringCount(int32 puzzle) {
    const std::vector<Kind>& all = PieceKinds();
    return Coverings(SetOf(all, puzzle), [](long long, const auto&) {}).Run();
}

// S distinct indices below `total`, drawn from the seed, in order: the same
// on every machine (the engine's sequence is fixed by the standard, and the
// draw is a plain remainder of it).
std::vector<long long> Sample(long long total, long long size, unsigned long long seed) {
    std::mt19937_64 rng(seed);
    std::set<long long> drawn;
    while (static_cast<long long>(drawn.size()) < std::min(size, total))
        drawn.insert(static_cast<long long>(rng() % static_cast<unsigned long long>(total)));
    return {drawn.begin(), drawn.end()};
}

struct ShardJob {
    int32 set = 1;
    int shard = 0, shards = 1;
    long long sample = 0; // 0: every covering
    unsigned long long seed = 1;
    Cap cap;
};

int Layouts(const char* log, const ShardJob& job) {
    if (!OurFile(log)) return 2;
    const auto before = ReadLog(log, true);
    if (!before) return 2;
    std::set<long long> done;
    for (const Entry& e : *before)
        done.insert(e.index);
    const std::vector<Kind>& all = PieceKinds();
    const std::vector<const Kind*> set = SetOf(all, job.set);
    // The shard's indices: every N-th covering, or every N-th of the sample.
    std::vector<long long> mine;
    if (job.sample > 0) {
        const std::vector<long long> drawn = Sample(CoveringCount(job.set), job.sample, job.seed);
        for (std::size_t j = 0; j < drawn.size(); ++j)
            if (static_cast<int>(j % job.shards) == job.shard) mine.push_back(drawn[j]);
    }
    std::ofstream out(log, std::ios::app | std::ios::binary);
    std::size_t at = 0;
    int status = 0;
    Coverings(set, [&](long long index, const std::array<Placement, kPieceCount>& pieces) {
        if (status) return;
        if (job.sample > 0) {
            if (at >= mine.size() || mine[at] != index) return;
            ++at;
        } else if (index % job.shards != job.shard) {
            return;
        }
        if (done.count(index)) return;
        const LayoutOrProblem layout = LayoutOfPieces(pieces);
        if (!layout.layout) {
            std::fprintf(stderr, "covering %lld: %s\n", index,
                         LayoutFaultWords(layout.problem).c_str());
            status = 2; // the fill is wrong: every covering it makes is sound
            return;
        }
        Entry e = Prove(static_cast<int>(index), *layout.layout, job.cap);
        // Only what a rerun gives again: a game cut off by the cap is not.
        if (e.outcome != "proved") e.steps = 0, e.game.clear();
        out << LayoutLine(e) << '\n' << std::flush;
        std::printf("%lld %s %d steps, bound %d, %lld positions, %.2f s\n", index,
                    e.outcome.c_str(), e.steps, e.startBound, e.nodes, e.cpu);
        std::fflush(stdout);
    }).Run();
    return status;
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

// The proved entries of logs, by number, each layout once.
std::optional<std::vector<Entry>> ProvedOf(const std::vector<const char*>& logs) {
    std::vector<Entry> all;
    for (const char* log : logs) {
        const auto entries = ReadLog(log);
        if (!entries) return std::nullopt;
        for (const auto& [index, e] : LastOfEach(*entries))
            // A layout log may keep the lengths alone of the shorter ones.
            if (e.outcome == "proved" && e.game.size() == static_cast<std::size_t>(e.steps))
                all.push_back(e);
    }
    std::sort(all.begin(), all.end(),
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
    return all;
}

int Write(const std::vector<const char*>& logs, const std::vector<const char*>& layoutLogs,
          int hardest, const char* root, int count) {
    const auto candidates = ProvedOf(logs);
    auto layouts = ProvedOf(layoutLogs);
    if (!candidates || !layouts) return 2;
    // The layouts' longest first; a shorter one is no collection puzzle.
    std::stable_sort(layouts->begin(), layouts->end(),
                     [](const Entry& a, const Entry& b) { return a.steps > b.steps; });
    std::erase_if(*layouts, [](const Entry& e) { return e.steps < kMinSteps; });
    if (static_cast<int>(layouts->size()) > hardest) layouts->resize(hardest);
    std::vector<Entry> all = *candidates;
    all.insert(all.end(), layouts->begin(), layouts->end());
    std::vector<Entry> kept;
    // The puzzles written before keep their ids, whatever the logs proved
    // since: a player's record and kept games name them.
    const auto written =
        ReadWritten(std::filesystem::path(root) / "puzzle" / "collection_data.inc");
    if (!written) {
        std::fprintf(stderr, "the collection's data under %s cannot be read\n", root);
        return 2;
    }
    const auto numbers = [](const std::array<Placement, kPieceCount>& pieces) {
        std::vector<int> n;
        for (const Placement& p : pieces)
            n.insert(n.end(), {p.code, p.row, p.col});
        return n;
    };
    std::set<std::vector<int>> taken;
    for (const Written& w : *written) {
        const auto e = std::find_if(all.begin(), all.end(),
                                    [&](const Entry& x) { return x.pieces == w.pieces; });
        if (e == all.end()) {
            std::fprintf(stderr, "%s: no proved puzzle of the logs has its layout\n", w.id.c_str());
            return 2;
        }
        kept.push_back(*e);
        taken.insert(numbers(e->pieces));
    }
    for (const Entry& e : all)
        if (static_cast<int>(kept.size()) < count && taken.insert(numbers(e.pieces)).second)
            kept.push_back(e);
    // The logs are files: a layout in them is believed only once it passes
    // the check every layout passes, and then nothing is written.
    for (const Entry& e : kept)
        if (const LayoutOrProblem made = LayoutOfPieces(e.pieces); !made.layout) {
            std::fprintf(stderr, "candidate %d of the logs is no puzzle: %s\n", e.index,
                         LayoutFaultWords(made.problem).c_str());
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
        std::printf(" %s %d", GradeWord(static_cast<Grade>(g)), counts[g]);
    std::printf("\n");
    return kept.size() < static_cast<std::size_t>(count) ? 1 : 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: make_collection --search LOG [--after LOG]... [--seed S] [--tries N]"
                 " [--seconds T] [--memory MB] [--part K/M]\n"
                 "       make_collection --layouts LOG --set P [--shard K/N] [--sample S]"
                 " [--seed X] [--seconds T] [--memory MB]\n"
                 "       make_collection --coverings P\n"
                 "       make_collection --write ROOT [--count N] LOG... [--hardest H LOG...]\n");
    return 2;
}

bool Number(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || errno || v < low || v > high) return false;
    out = v;
    return true;
}

// K/N with 0 <= K < N.
bool Share(const char* text, int& k, int& n) {
    const char* slash = std::strchr(text, '/');
    long long a = 0, b = 0;
    if (!slash || !Number(std::string(text, slash).c_str(), 0, 1 << 20, a) ||
        !Number(slash + 1, 1, 1 << 20, b) || a >= b)
        return false;
    k = static_cast<int>(a), n = static_cast<int>(b);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    gArgv = argv;
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    if (mode == "--coverings") {
        long long set = 0;
        if (!Number(argv[2], 1, kPuzzleCount, set)) return Usage();
        std::printf("%lld\n", CoveringCount(static_cast<int32>(set)));
        return 0;
    }
    if (mode == "--write") {
        std::vector<const char*> logs, layoutLogs;
        long long count = 120, hardest = 0;
        bool afterHardest = false; // the logs after --hardest H are layout logs
        for (int i = 3; i < argc; ++i)
            if (!std::strcmp(argv[i], "--count") && i + 1 < argc) {
                if (!Number(argv[++i], 0, 999, count)) return Usage();
            } else if (!std::strcmp(argv[i], "--hardest") && i + 1 < argc) {
                if (!Number(argv[++i], 0, 999, hardest)) return Usage();
                afterHardest = true;
            } else {
                (afterHardest ? layoutLogs : logs).push_back(argv[i]);
            }
        return Write(logs, layoutLogs, static_cast<int>(hardest), argv[2], static_cast<int>(count));
    }
    unsigned long long seed = mode == "--layouts" ? 1 : 30;
    long long tries = 1000, memoryMB = 1024, set = 0, sample = 0;
    int part = 0, parts = 1;
    double seconds = 60;
    std::vector<const char*> after;
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        bool ok = value != nullptr;
        if (!ok) {
        } else if (option == "--seed") {
            ok = Number(value, 0, std::numeric_limits<long long>::max(), n);
            seed = static_cast<unsigned long long>(n);
        } else if (option == "--after" && mode == "--search") {
            after.push_back(value);
        } else if (option == "--tries") {
            ok = Number(value, 1, 1 << 30, tries);
        } else if (option == "--seconds") {
            char* end = nullptr;
            seconds = std::strtod(value, &end);
            ok = *value && !*end && seconds > 0 && seconds <= 1e6;
        } else if (option == "--memory") {
            ok = Number(value, 64, 1 << 20, memoryMB);
        } else if (option == "--set") {
            ok = Number(value, 1, kPuzzleCount, set);
        } else if (option == "--sample") {
            ok = Number(value, 1, 1LL << 40, sample);
        } else if ((option == "--part" && mode == "--search") ||
                   (option == "--shard" && mode == "--layouts")) {
            ok = Share(value, part, parts);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "make_collection: bad %s\n", option.c_str());
            return Usage();
        }
    }
    const Cap cap{seconds, static_cast<std::size_t>(memoryMB) << 20};
    if (mode == "--search")
        return Search(argv[2], after, seed, static_cast<int>(tries), cap, part, parts);
    if (mode == "--layouts" && set > 0)
        return Layouts(argv[2], {static_cast<int32>(set), part, parts, sample, seed, cap});
    return Usage();
}
