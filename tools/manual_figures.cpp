#include "tools/manual_figures.h"

#include "puzzle/view_size.h"

#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "drawing/board_drawing.h"
#include "drawing/piece_sprites.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {
struct Placed {
    int code, row, col;
};

// A board at view size 2 with the given pieces, on a canvas of its own.
class Scene {
  public:
    explicit Scene(const std::vector<Placed>& pieces)
        : state_(std::make_unique<PuzzleState>(0)), canvas_(889, 753) {
        PuzzleState& p = *state_;
        p.LoadShapeMasks();
        p.LoadTurnClockwise();
        SetViewSize(p, 2);
        BoardDrawing drawing(p, canvas_);
        drawing.DrawBoard();
        for (const Placed& piece : pieces) {
            drawing.DrawPieceAt({piece.code, piece.row, piece.col});
        }
    }
    // Cells [row, row + rows) x [col, col + cols) of the board.
    QImage Cells(int row, int col, int rows, int cols) const {
        return canvas_.Image().copy(40 * (col + 1), 40 * (row + 1), 40 * cols, 40 * rows);
    }

  private:
    std::unique_ptr<PuzzleState> state_;
    TCanvas canvas_;
};

QImage Sized(const QImage& img, int w, int h) {
    return img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Pictures side by side on white, with a gap between them.
QImage Row(const std::vector<QImage>& parts, int gap) {
    int w = gap, h = 0;
    for (const QImage& p : parts)
        w += p.width() + gap, h = std::max(h, p.height());
    QImage out(w, h + 2 * gap, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    int x = gap;
    for (const QImage& p : parts) {
        painter.drawImage(x, gap + (h - p.height()) / 2, p);
        x += p.width() + gap;
    }
    return out;
}

QImage Column(const std::vector<QImage>& parts, int gap) {
    int w = 0, h = gap;
    for (const QImage& p : parts)
        h += p.height() + gap, w = std::max(w, p.width());
    QImage out(w + 2 * gap, h, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    int y = gap;
    for (const QImage& p : parts) {
        painter.drawImage(gap + (w - p.width()) / 2, y, p);
        y += p.height() + gap;
    }
    return out;
}

// A window as the player sees it: shown for the grab when it is hidden.
QImage Grab(QWidget* w, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1))) {
    QWidget* window = w->window();
    const bool wasVisible = window->isVisible();
    if (!wasVisible) window->show();
    QCoreApplication::processEvents();
    const QImage img = w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    if (!wasVisible) window->hide();
    return img;
}
} // namespace

QMap<QString, QImage> MakeManualFigures() {
    QMap<QString, QImage> out;

    // 1: a piece with its turning centre and its top-left corner marked.
    {
        QImage img = Scene({{1, 1, 1}}).Cells(0, 0, 4, 5);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 3));
        p.drawRect(QRect(40, 40, 40, 40).adjusted(2, 2, -3, -3)); // the top-left cell of its box
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(100, 80), 6, 6); // the turning centre
        out[QStringLiteral("Image1.png")] = Sized(img, 105, 105);
    }
    // 2: the cells around a selected piece that a press moves it towards.
    {
        QImage img = Scene({{6, 2, 2}}).Cells(0, 0, 6, 7);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 220, 0));
        p.setPen(QPen(Qt::black, 1));
        const int box[4] = {2, 2, 2, 3}; // row, col, rows, cols of the T piece's box
        auto mark = [&p](int r, int c) { p.drawEllipse(QPointF(40 * c + 20, 40 * r + 20), 8, 8); };
        for (int c = box[1]; c < box[1] + box[3]; ++c)
            mark(box[0] - 1, c), mark(box[0] + box[2], c);
        for (int r = box[0]; r < box[0] + box[2]; ++r)
            mark(r, box[1] - 1), mark(r, box[1] + box[3]);
        out[QStringLiteral("Image2.png")] = Sized(img, 126, 128);
    }
    // 3: direction changes of the L tromino, turn by turn.
    {
        std::vector<QImage> parts;
        for (int code : {18, 19, 20, 21})
            parts.push_back(Scene({{code, 0, 0}}).Cells(0, 0, 2, 2));
        out[QStringLiteral("Image3.png")] = Sized(Row(parts, 8), 241, 52);
    }
    // 4: four rotations of the T tetromino about its centre.
    {
        std::vector<QImage> parts;
        int row = 2, col = 2;
        for (int code : {5, 6, 7, 8}) {
            parts.push_back(Scene({{code, row, col}}).Cells(1, 1, 4, 4));
            // where the next rotation puts the origin
            if (code == 5) row += 1; // to 6: one row down
            if (code == 6) {
            }                        // to 7: in place
            if (code == 7) col -= 1; // to 8: one column left
        }
        out[QStringLiteral("Image4.png")] = Sized(
            Column({Row({parts[0], parts[1]}, 6), Row({parts[2], parts[3]}, 6)}, 0), 321, 200);
    }
    // 5: four scenes: the Z piece turned, then flipped.
    {
        std::vector<QImage> parts;
        for (int code : {27, 28, 48, 47})
            parts.push_back(Scene({{code, 0, 0}}).Cells(0, 0, 3, 3));
        out[QStringLiteral("Image5.png")] = Sized(Row(parts, 6), 390, 87);
    }
    // 6: the three pieces that flip.
    {
        std::vector<QImage> parts;
        for (int code : {1, 27, 29})
            parts.push_back(Scene({{code, 0, 0}}).Cells(0, 0, 2, 3));
        out[QStringLiteral("Image6.png")] = Sized(Column(parts, 6), 70, 157);
    }
    // 7: the button column of the main window, with パズル選択 and 再生
    // shown, as the labels beside the figure describe them.
    {
        QWidget* surface = Form1->Button1->parentWidget();
        const bool choice = Form1->Button3->isVisible(), replay = Form1->Button5->isVisible();
        Form1->Button3->setVisible(true);
        Form1->Button5->setVisible(true);
        out[QStringLiteral("Image7.png")] = Sized(Grab(surface, QRect(0, 0, 128, 420)), 128, 594);
        Form1->Button3->setVisible(choice);
        Form1->Button5->setVisible(replay);
    }
    // 8 to 10: the puzzle choice, the save/load and the interval windows.
    out[QStringLiteral("Image8.png")] = Sized(Grab(Form2), 260, 396);
    out[QStringLiteral("Image9.png")] = Sized(Grab(Form3), 191, 298);
    out[QStringLiteral("Image10.png")] = Sized(Grab(Form4), 233, 355);
    return out;
}

bool FigureCarriesWords(const QString& name) {
    // 7 to 10: the buttons and the windows, grabbed.
    static const QStringList worded = {QStringLiteral("Image7.png"), QStringLiteral("Image8.png"),
                                       QStringLiteral("Image9.png"), QStringLiteral("Image10.png")};
    return worded.contains(name);
}

QMap<QString, QImage> MakeIcons() {
    // Puzzle 1's pieces half way through the opening, cut square.
    const QImage scene =
        Scene({{1, 0, 2}, {11, 3, 3}, {15, 5, 5}, {22, 2, 6}, {18, 6, 7}}).Cells(0, 2, 8, 6);
    const QImage square =
        scene.copy((scene.width() - scene.height()) / 2, 0, scene.height(), scene.height());
    QMap<QString, QImage> out;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        out[QStringLiteral("pitamo-%1.png").arg(size)] =
            square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}
