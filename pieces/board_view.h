// What the rules tell whoever shows the board: a piece's picture goes from
// where it lay, a piece's picture is drawn where it now lies, the step count
// changed, what can be undone or redone changed.  A step, an undo, a redo and
// a replay tick all paint through the first two.
#pragma once

#include "puzzle/board_geometry.h"

class BoardView {
  public:
    virtual ~BoardView() = default;
    virtual void PieceLeft(const Placement& was) = 0;
    virtual void PieceCovers(const Placement& now) = 0;
    virtual void StepCountChanged() = 0;
    virtual void HistoryChanged() = 0;
};
