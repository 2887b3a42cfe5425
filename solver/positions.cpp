// Between the search's states and the rule book's positions and steps.
#include "solver/table.h"

namespace solver::detail {

// Piece i of the position becomes entry i of the state, so both must number the nine pieces alike.
Config ToState(const Model& m, const rules::GamePosition& p) {
    Config s;
    for (int i = 0; i < kPieceCount; ++i)
        s[i] = m.FindCode(i, p.pieces[i].code, p.pieces[i].row, p.pieces[i].col);
    return s;
}

// Replays the path on a copy of `start`, so each step is judged by the rules in the position the
// steps before it left. path[0] must be the state of `start`; on false, `steps` still holds the
// steps made up to the failure.
bool ToSteps(const Model& m, const rules::GamePosition& start, const std::vector<Config>& path,
             std::vector<StepEntry>& steps) {
    rules::GamePosition at = start;
    steps.clear();
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Two equal states in a row leave p at -1 and fail the conversion.
        int p = -1;
        for (int q = 0; q < kPieceCount; ++q)
            if (path[i][q] != path[i - 1][q]) p = q;
        if (p < 0) return false;
        const PieceSpot& a = m.placements[path[i - 1][p]];
        const PieceSpot& b = m.placements[path[i][p]];
        // The direction's index serves both `next` and kAllActions, so the two must keep the same
        // order.
        int dir = -1;
        for (int d = 0; d < kDirections && dir < 0; ++d)
            if (a.next[d] == path[i][p]) dir = d;
        if (dir < 0) return false;
        // The shape's step, made with the code the piece really has.
        const rules::Action action = rules::kAllActions[dir];
        // A piece's codes can share a shape, so the landing is compared by shape, row and column.
        // ApplyStep comes last in the condition, so `at` moves only once the rest agrees.
        const std::optional<rules::LegalStep> step = rules::StepOf(at, p, action);
        if (!step || m.shapeOfCode[p][step->step.code] != b.shape || step->step.row != b.row ||
            step->step.column != b.col || !rules::ApplyStep(at, step->step))
            return false;
        steps.push_back(step->step);
    }
    return true;
}

// Gives one state more than there are steps, the start first; an empty result means that a step
// was refused.
std::vector<Config> StatesAlong(const Model& m, const rules::GamePosition& start,
                                const std::vector<StepEntry>& steps) {
    std::vector<Config> states{ToState(m, start)};
    rules::GamePosition at = start;
    for (const StepEntry& step : steps) {
        if (!rules::ApplyStep(at, step)) return {};
        states.push_back(ToState(m, at));
    }
    return states;
}

} // namespace solver::detail
