/*
 * Keeps progress in two relaxed atomics, so a reader can pair a new stage with an old fraction.
 */
#include "solver/solver.h"

#include <algorithm>

namespace solver {

void Control::Report(Stage s, double fraction) {
    stage.store(static_cast<int>(s), std::memory_order_relaxed);
    // The cast truncates: 0.4567 is kept as 456.
    permille.store(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000),
                   std::memory_order_relaxed);
}

Progress Control::Read() const {
    return {static_cast<Stage>(stage.load(std::memory_order_relaxed)),
            permille.load(std::memory_order_relaxed) / 1000.0};
}

} // namespace solver
