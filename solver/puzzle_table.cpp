// The coverings of the right half a puzzle's solves share, and the lower
// bound they give.
#include "solver/bound.h"
#include "solver/table.h"

#include "puzzle/catalogue.h"

#include <algorithm>

namespace solver {

using namespace detail;

int32 TablePuzzle(const PuzzleTable& table) {
    return table.model.puzzle;
}
std::size_t TableStates(const PuzzleTable& table) {
    return static_cast<std::size_t>(table.coverings.Count());
}

// Null stands alike for an unknown puzzle, a cancelled run and a puzzle without coverings; a
// caller has to ask `control` to tell cancellation apart.
std::shared_ptr<const PuzzleTable> BuildTable(int32 puzzle, Control& control) {
    if (!KnownPuzzle(puzzle)) return nullptr;
    control.Report(Stage::Table, 0);
    auto table = std::make_shared<PuzzleTable>();
    table->model = BuildModel(puzzle);
    control.Report(Stage::Table, 0.5);
    table->coverings = Coverings::Build(table->model, control);
    if (control.Cancelled() || table->coverings.empty()) return nullptr;
    control.Report(Stage::Table, 1);
    return table;
}

int LowerBound(const rules::GamePosition& position, const PuzzleTable& table) {
    // The table's placements belong to one puzzle, so a position of another is refused before
    // ToState. A result of -1 can also mean that the bound came out as kFar.
    if (!rules::IsLegal(position) || position.puzzle != table.model.puzzle) return -1;
    const int best = ConflictBound(table.model, table.coverings, ToState(table.model, position));
    return best < kFar ? best : -1;
}

namespace detail {

// Sums lone distances per covering and takes the least; blocking between pieces is ignored, which
// can only make the sum too low.
int LoneBound(const Model& m, const Coverings& coverings, const Config& s) {
    return coverings.Least(coverings.LoneCosts(m, s));
}

} // namespace detail
} // namespace solver
