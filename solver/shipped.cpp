/*
 * Looks up a stored game by puzzle number, either as raw text or as a solution ready to follow.
 * Numbered puzzles and collection entries read theirs from constant tables; other known puzzles
 * have one only after RememberProvedGame has put it in a map held in memory and guarded by a
 * mutex. Whatever the source, ShippedGame replays the steps from the start position and returns
 * nothing unless each is allowed and the last leaves the puzzle solved.
 */
#include "puzzle/catalogue.h"
#include "solver/solver.h"
#include "steps/layout_game.h"

#include <cstring>
#include <map>
#include <mutex>

namespace solver {

namespace detail {
extern const char* const kShippedGameFiles[5];
struct CollectionGameFile {
    const char* id;
    const char* text;
};
// Ends with an entry whose id is null, which is where the loops over it stop.
extern const CollectionGameFile kCollectionGameFiles[];
} // namespace detail

namespace {
// The fewest steps a game of each puzzle can take from its start, proved by
// the exact search (README.md in this folder has each proof's figures).
constexpr int kProvedLeast[kPuzzleCount] = {75, 80, 75, 79, 73};
} // namespace

namespace {
// A collection puzzle's game file, checked to be of its layout; its steps.
std::optional<std::vector<StepEntry>> CollectionGame(const CollectionPuzzle& entry) {
    for (const detail::CollectionGameFile* f = detail::kCollectionGameFiles; f->id; ++f)
        if (!std::strcmp(f->id, entry.id)) {
            const LayoutGame read = ReadLayoutGame(f->text);
            // The layout is tested first, since reading an empty optional is undefined.
            if (!read.layout || PuzzleOfLayout(*read.layout) != CollectionNumber(entry.id))
                return std::nullopt;
            return read.steps;
        }
    return std::nullopt;
}
} // namespace

std::optional<std::string> ShippedGameText(int32 puzzle) {
    // Puzzle numbers count from 1: puzzle 1 reads entry 0.
    if (ValidPuzzle(puzzle)) return detail::kShippedGameFiles[puzzle - 1];
    if (const CollectionPuzzle* entry = CollectionEntry(puzzle))
        for (const detail::CollectionGameFile* f = detail::kCollectionGameFiles; f->id; ++f)
            if (!std::strcmp(f->id, entry->id)) return f->text;
    return std::nullopt;
}

namespace {
struct ProvedGames {
    std::mutex mutex;
    std::map<int32, std::vector<StepEntry>> games;
};
ProvedGames& Proved() {
    static ProvedGames proved;
    return proved;
}
} // namespace

// Steps are stored unchecked, and a second game for the same puzzle replaces the first.
// ShippedGame gives their count as the lower bound, so pass only a game proved shortest.
void RememberProvedGame(int32 puzzle, const std::vector<StepEntry>& steps) {
    if (ValidPuzzle(puzzle) || CollectionEntry(puzzle) || !KnownPuzzle(puzzle)) return;
    std::lock_guard lock(Proved().mutex);
    Proved().games[puzzle] = steps;
}

std::optional<KnownSolution> ShippedGame(int32 puzzle) {
    std::optional<KnownSolution> found;
    if (ValidPuzzle(puzzle)) {
        const std::optional<Game> game = GameFromStepFile(detail::kShippedGameFiles[puzzle - 1]);
        if (!game || game->puzzle != puzzle) return std::nullopt;
        found = KnownSolution{rules::StartPosition(puzzle), game->steps, kProvedLeast[puzzle - 1]};
    } else if (const CollectionPuzzle* entry = CollectionEntry(puzzle)) {
        const auto steps = CollectionGame(*entry);
        if (!steps || static_cast<int32>(steps->size()) != entry->shortest) return std::nullopt;
        found = KnownSolution{rules::StartPosition(puzzle), *steps, entry->shortest};
    } else {
        // Held while the steps are copied out, as another thread may be replacing them; the replay
        // below needs no lock.
        std::lock_guard lock(Proved().mutex);
        if (const auto it = Proved().games.find(puzzle); it != Proved().games.end())
            found = KnownSolution{rules::StartPosition(puzzle), it->second,
                                  static_cast<int>(it->second.size())};
    }
    if (!found) return std::nullopt;
    KnownSolution known = std::move(*found);
    rules::GamePosition p = known.start;
    for (const StepEntry& step : known.steps)
        if (!rules::ApplyStep(p, step)) return std::nullopt;
    if (!rules::IsSolved(p)) return std::nullopt;
    return known;
}

} // namespace solver
