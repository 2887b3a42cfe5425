#include "steps/player_record.h"

#include "steps/text_lines.h"

#include <charconv>
#include <vector>

namespace record {
namespace {
constexpr std::string_view kHeading = "pitamo-record 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kEnded = "ended";
// Larger counts are no count this program writes.
constexpr int32 kLargestCount = 1'000'000'000;

bool IsDate(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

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
    if (p.best == 0) return p.bestDate.empty();
    return p.solves - p.helpedSolves >= 1 && IsDate(p.bestDate);
}
} // namespace

Standing StandingOf(const PuzzleRecord& puzzle) {
    return puzzle.solves > 0 ? Standing::Solved
           : puzzle.played   ? Standing::Trying
                             : Standing::Untried;
}

bool MarkPlayed(PlayerRecord& record, int32 puzzle) {
    if (!ValidPuzzle(puzzle) || record.of(puzzle).played) return false;
    record.of(puzzle).played = true;
    return true;
}

SolveOutcome AddSolve(PlayerRecord& record, const Solve& solve) {
    if (!ValidPuzzle(solve.puzzle) || solve.steps < 1 || !IsDate(solve.date))
        return SolveOutcome::Refused;
    PuzzleRecord& p = record.of(solve.puzzle);
    if (p.solves >= kLargestCount) return SolveOutcome::Refused;
    p.played = true;
    ++p.solves;
    if (solve.helped) {
        ++p.helpedSolves;
        return SolveOutcome::Counted;
    }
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
    for (int32 n = 1; n <= kPuzzles; ++n) {
        const PuzzleRecord& p = record.of(n);
        text += "puzzle " + std::to_string(n) + " played " + (p.played ? "1" : "0") + " solves " +
                std::to_string(p.solves) + " helped " + std::to_string(p.helpedSolves) + " best " +
                std::to_string(p.best) + " date " +
                (p.bestDate.empty() ? std::string("-") : p.bestDate) + "\n";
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
    for (int32 n = 1; n <= kPuzzles; ++n, ++i) {
        if (i >= lines.size()) return std::nullopt;
        const std::vector<std::string_view> w = Words(lines[i]);
        if (w.size() != 12 || w[0] != "puzzle" || w[2] != "played" || w[4] != "solves" ||
            w[6] != "helped" || w[8] != "best" || w[10] != "date")
            return std::nullopt;
        const auto number = Count(w[1]), played = Count(w[3]), solves = Count(w[5]),
                   helped = Count(w[7]), best = Count(w[9]);
        if (!number || *number != n || !played || *played > 1 || !solves || !helped || !best)
            return std::nullopt;
        PuzzleRecord& p = record.of(n);
        p = {*played == 1, *solves, *helped, *best,
             w[11] == "-" ? std::string() : std::string(w[11])};
        if (!Consistent(p)) return std::nullopt;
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
