#include "steps/player_record.h"

#include "steps/text_lines.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <span>
#include <tuple>
#include <vector>

namespace record {
namespace {
constexpr std::string_view kHeading = "pitamo-record 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kEnded = "ended";
constexpr std::string_view kCollection = "collection";
// Larger counts are no count this program writes.
constexpr int32 kLargestCount = 1'000'000'000;

// Checks the form only: digits in groups of four, two and two, joined by hyphens. A month of 99
// passes.
bool IsDate(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

// kLargestCount has ten digits, so longer words are refused at once. What is left fits a long
// long: 9999999999 is read whole and then refused by its size.
std::optional<int32> Count(std::string_view word) {
    if (word.empty() || word.size() > 10) return std::nullopt;
    long long v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (error != std::errc() || end != word.data() + word.size() || v < 0 || v > kLargestCount)
        return std::nullopt;
    return static_cast<int32>(v);
}

// A puzzle's numbers that a record written by these rules can hold.
bool Consistent(const PuzzleRecord& p) {
    if (p.helpedSolves > p.solves || (p.solves > 0 && !p.played)) return false;
    if (p.best == 0) return p.bestDate.empty() && p.bestSeconds == 0;
    return p.solves - p.helpedSolves >= 1 && IsDate(p.bestDate);
}

// The layout the record keeps puzzle n by: a collection puzzle's, or one of
// the player's own (made, edited or opened while the program runs);
// nullptr for the five and a number the game does not know.
const PuzzleLayout* RecordedLayout(int32 n) {
    if (const CollectionPuzzle* entry = CollectionEntry(n)) return &entry->layout;
    return n > kLoadedBase ? LayoutOf(n) : nullptr;
}

// Puzzle n's entry among the layouts of the record, by its layout; nullptr
// when there is none.
// (`Record` is PlayerRecord, const or not.)
template <class Record> auto CollectionRecord(Record& record, int32 n) {
    decltype(&record.collection.front()) none = nullptr;
    const PuzzleLayout* layout = RecordedLayout(n);
    if (!layout) return none;
    const std::array<Placement, kPieceCount> pieces = PiecesOf(*layout);
    for (auto& kept : record.collection)
        if (kept.pieces == pieces) return &kept;
    return none;
}

// Puzzle n's record, made for a collection puzzle or a layout of the
// player's own played the first time.
PuzzleRecord* Entry(PlayerRecord& record, int32 n) {
    if (ValidPuzzle(n)) return &record.of(n);
    if (LayoutRecord* kept = CollectionRecord(record, n)) return &kept->puzzle;
    const PuzzleLayout* layout = RecordedLayout(n);
    if (!layout) return nullptr;
    const CollectionPuzzle* entry = CollectionEntry(n);
    record.collection.push_back(
        {entry ? std::string(entry->id) : std::string(kOwnLayoutId), PiecesOf(*layout), {}});
    return &record.collection.back().puzzle;
}

// " played P solves S helped H best B date D[ time T]\n", as a line of the
// record ends.  The time is written only when one is known, so that a record
// without times is written as it was before times were kept.
std::string FiguresText(const PuzzleRecord& p) {
    return std::string(" played ") + (p.played ? "1" : "0") + " solves " +
           std::to_string(p.solves) + " helped " + std::to_string(p.helpedSolves) + " best " +
           std::to_string(p.best) + " date " +
           (p.bestDate.empty() ? std::string("-") : p.bestDate) +
           (p.bestSeconds > 0 ? " time " + std::to_string(p.bestSeconds) : std::string()) + "\n";
}
// The words of a line's figures: ten, twelve with a time.
bool FigureWordCount(std::size_t n) {
    return n == 10 || n == 12;
}

bool ValidId(std::string_view id) {
    return id.size() <= 16 && ValidGameName(id);
}
// "played P solves S helped H best B date D[ time T]", as a line of the
// record ends.
std::optional<PuzzleRecord> Figures(std::span<const std::string_view> w) {
    if (!FigureWordCount(w.size()) || w[0] != "played" || w[2] != "solves" || w[4] != "helped" ||
        w[6] != "best" || w[8] != "date")
        return std::nullopt;
    const auto played = Count(w[1]), solves = Count(w[3]), helped = Count(w[5]), best = Count(w[7]);
    if (!played || *played > 1 || !solves || !helped || !best) return std::nullopt;
    PuzzleRecord p{*played == 1, *solves, *helped, *best,
                   w[9] == "-" ? std::string() : std::string(w[9])};
    if (w.size() == 12) {
        const auto seconds = Count(w[11]);
        // A time of 0 is written as none.
        if (w[10] != "time" || !seconds || *seconds == 0) return std::nullopt;
        p.bestSeconds = *seconds;
    }
    if (!Consistent(p)) return std::nullopt;
    return p;
}

// "collection ID pieces CODE ROW COL (nine times) played ...": a sound
// layout, whatever the collection holds now.
std::optional<LayoutRecord> CollectionLine(const std::vector<std::string_view>& w) {
    constexpr std::size_t kPieceWords = 3 * kPieceCount;
    if (w.size() < 3 + kPieceWords || !FigureWordCount(w.size() - 3 - kPieceWords) ||
        w[0] != kCollection || !ValidId(w[1]) || w[2] != "pieces")
        return std::nullopt;
    LayoutRecord c;
    c.id = std::string(w[1]);
    std::array<int32, kPieceWords> n{};
    for (std::size_t k = 0; k < kPieceWords; ++k) {
        const auto v = Count(w[3 + k]);
        if (!v) return std::nullopt;
        n[k] = *v;
    }
    for (int p = 0; p < kPieceCount; ++p)
        c.pieces[p] = {n[3 * p], n[3 * p + 1], n[3 * p + 2]};
    if (!LayoutOfPieces(c.pieces).layout) return std::nullopt;
    const auto figures = Figures(std::span(w).subspan(3 + kPieceWords));
    if (!figures) return std::nullopt;
    c.puzzle = *figures;
    return c;
}

// An order on layouts, so that a record's collection is told apart from its
// duplicates in n log n: a record may hold many thousand puzzles.
struct PiecesBefore {
    bool operator()(const std::array<Placement, kPieceCount>& a,
                    const std::array<Placement, kPieceCount>& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](const Placement& x, const Placement& y) {
                return std::tie(x.code, x.row, x.col) < std::tie(y.code, y.row, y.col);
            });
    }
};
} // namespace

bool Recordable(int32 puzzle) {
    return ValidPuzzle(puzzle) || RecordedLayout(puzzle) != nullptr;
}

// Gives nullptr both for an unknown number and for a collection puzzle that has no entry yet.
const PuzzleRecord* PlayerRecord::Find(int32 n) const {
    if (ValidPuzzle(n)) return &of(n);
    const LayoutRecord* kept = CollectionRecord(*this, n);
    return kept ? &kept->puzzle : nullptr;
}

Standing StandingOf(const PuzzleRecord& puzzle) {
    return puzzle.solves > 0 ? Standing::Solved
           : puzzle.played   ? Standing::Trying
                             : Standing::Untried;
}

// True only when the mark is new; a puzzle already played, or one that cannot be recorded, gives
// false.
bool MarkPlayed(PlayerRecord& record, int32 puzzle) {
    if (!Recordable(puzzle)) return false;
    // Not null: Recordable accepts just the numbers for which Entry finds or makes a record.
    PuzzleRecord* p = Entry(record, puzzle);
    if (p->played) return false;
    p->played = true;
    return true;
}

SolveOutcome AddSolve(PlayerRecord& record, const Solve& solve) {
    if (!Recordable(solve.puzzle) || solve.steps < 1 || !IsDate(solve.date) || solve.seconds < 0 ||
        solve.seconds > kLargestCount)
        return SolveOutcome::Refused;
    PuzzleRecord& p = *Entry(record, solve.puzzle);
    if (p.solves >= kLargestCount) return SolveOutcome::Refused;
    p.played = true;
    ++p.solves;
    if (solve.helped) {
        ++p.helpedSolves;
        return SolveOutcome::Counted;
    }
    if (solve.seconds > 0 && (p.bestSeconds == 0 || solve.seconds < p.bestSeconds))
        p.bestSeconds = solve.seconds;
    if (p.best != 0 && solve.steps >= p.best) return SolveOutcome::Counted;
    p.best = solve.steps;
    p.bestDate = solve.date;
    return SolveOutcome::NewBest;
}

bool ValidGameName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

std::string RecordText(const PlayerRecord& record) {
    std::string text(kHeading);
    text +=
        "\n# puzzle N: played (0/1), solves, helped solves, own-hand best (0: none), its date\n";
    for (int32 n = 1; n <= kPuzzles; ++n)
        text += "puzzle " + std::to_string(n) + FiguresText(record.of(n));
    for (const LayoutRecord& c : record.collection) {
        text += "collection " + c.id + " pieces";
        for (const Placement& piece : c.pieces)
            text += " " + std::to_string(piece.code) + " " + std::to_string(piece.row) + " " +
                    std::to_string(piece.col);
        text += FiguresText(c.puzzle);
    }
    for (const std::string& name : record.endedGames)
        text += std::string(kEnded) + " " + name + "\n";
    text += std::string(kEnd) + "\n";
    return text;
}

std::optional<PlayerRecord> RecordFromText(std::string_view text) {
    const auto split = Lines(text);
    if (!split) return std::nullopt;
    const std::vector<std::string_view>& lines = *split;
    std::size_t i = 0;
    if (lines.empty() || lines[i++] != kHeading) return std::nullopt;
    while (i < lines.size() && !lines[i].empty() && lines[i][0] == '#')
        ++i;
    PlayerRecord record;
    std::set<std::array<Placement, kPieceCount>, PiecesBefore> layouts;
    for (int32 n = 1; n <= kPuzzles; ++n, ++i) {
        if (i >= lines.size()) return std::nullopt;
        const std::vector<std::string_view> w = Words(lines[i]);
        if (w.size() < 2 || w[0] != "puzzle") return std::nullopt;
        const auto number = Count(w[1]);
        const auto p = Figures(std::span(w).subspan(2));
        if (!number || *number != n || !p) return std::nullopt;
        record.of(n) = *p;
    }
    for (; i < lines.size(); ++i) {
        const std::vector<std::string_view> w = Words(lines[i]);
        if (w.empty() || w[0] != kCollection) break;
        auto read = CollectionLine(w);
        if (!read) return std::nullopt;
        if (!layouts.insert(read->pieces).second) return std::nullopt;
        record.collection.push_back(std::move(*read));
    }
    for (; i < lines.size() && lines[i] != kEnd; ++i) {
        const std::vector<std::string_view> w = Words(lines[i]);
        if (w.size() != 2 || w[0] != kEnded || !ValidGameName(w[1])) return std::nullopt;
        record.endedGames.emplace_back(w[1]);
    }
    if (i + 1 != lines.size() || lines[i] != kEnd) return std::nullopt;
    return record;
}

} // namespace record
