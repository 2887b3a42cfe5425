// Playing with the keyboard and by dragging pieces on the board image.  The
// rules do the stepping; the window maps keys and pointer motion to them and
// shows which piece the keys act on.
#include "app/unit1pitamo.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

void TForm1::Image1MouseMove(QObject*, Qt::MouseButtons Held, int X, int Y) {
    if (!(Held & Qt::LeftButton) || !LeftPressAt) return;
    // Short of the platform's drag distance the press stays a click.
    if (!DragStarted &&
        (QPoint(X, Y) - *LeftPressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    DragStarted = true;
    Session.Drag(X, Y);
}

bool TForm1::Image1KeyDown(QObject*, int Key, Qt::KeyboardModifiers Shift) {
    // Combinations with Ctrl, Alt or Meta are the menus' shortcuts.
    if (Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (Key) {
    case Qt::Key_Tab:
        Session.SelectNextPiece(false);
        break;
    case Qt::Key_Backtab: // Shift+Tab
        Session.SelectNextPiece(true);
        break;
    case Qt::Key_Down:
        Session.KeyStep(StepDown);
        break;
    case Qt::Key_Up:
        Session.KeyStep(StepUp);
        break;
    case Qt::Key_Right:
        Session.KeyStep(StepRight);
        break;
    case Qt::Key_Left:
        Session.KeyStep(StepLeft);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Session.KeyTurn();
        break;
    case Qt::Key_F:
        Session.KeyFlip();
        break;
    case Qt::Key_Escape:
        Session.DropKeySelection();
        break;
    default:
        return false;
    }
    KeyboardFrame = true;
    ShowFocusFrame();
    return true;
}

void TForm1::DropFocusFrame() {
    if (!KeyboardFrame) return;
    KeyboardFrame = false;
    Image1->update();
}

void TForm1::ShowFocusFrame() {
    // The frame lies inside the piece's cells, which a step repaints; a
    // selection that moves or goes without a step needs the whole image.
    if (KeyboardFrame) Image1->update();
}

// The outline of the selected piece's cells, over the picture: the canvas
// stays the board's record, pixel for pixel as the mouse alone leaves it.
void TForm1::Image1PaintOver(QPainter& Painter) {
    // Only while the keys come to the board: with the focus elsewhere the
    // arrows would not move the framed piece.
    const std::optional<Placement> picked = Session.Picked();
    if (!KeyboardFrame || !Image1->hasFocus() || !picked) return;
    const int32 code = picked->code, r0 = picked->row, c0 = picked->col;
    const int s = Puzzle.CellPixels;
    QPainterPath cells;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (Puzzle.ShapeMasks[code][i][j] != 0)
                cells.addRect(Puzzle.CellLeft[r0 + i][c0 + j], Puzzle.CellTop[r0 + i][c0 + j], s,
                              s);
    cells = cells.simplified(); // the piece's outline
    // Only the inner half of each pen shows: the frame stays within the
    // piece's own cells, which a step repaints.
    Painter.save();
    Painter.setClipPath(cells, Qt::IntersectClip);
    Painter.setPen(QPen(Qt::white, 6));
    Painter.drawPath(cells);
    Painter.setPen(QPen(Qt::black, 2));
    Painter.drawPath(cells);
    Painter.restore();
}
