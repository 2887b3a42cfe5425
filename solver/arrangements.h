// Arrangements of pieces (some of them, or all), and the coverings of the
// right half as a plain list, which the tests check the graph of
// coverings.h against.
#pragma once

#include "solver/model.h"
#include "solver/solver.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver::detail {

// Placement of each piece, kNone for a piece that is not there.
using Config = std::array<uint16_t, kPieceCount>;

Cells Occupied(const Model& m, const Config& c);
int Count(const Config& c);

// Every covering of the right half by the nine pieces (exact cover).
std::vector<Config> RightCoverings(const Model& m, Control& control);

} // namespace solver::detail
