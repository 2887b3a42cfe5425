// The canvas, the committed pictures and the board drawing routines.
#include "drawing/board_drawing.h"
#include "puzzle/board_geometry.h"
#include "puzzle/view_size.h"
#include "tests/board_check.h"
#include "tests/rules_fixture.h"

#include <QPainter>
#include <QTest>

#include <set>

using namespace boardcheck;

namespace {
// Everything a drawing test needs: P from RulesFixture, a canvas, and a BoardDrawing that works on
// both. Members are built in the order written, so canvas must stay above drawing, which is given
// it. SetViewSize runs last, in the constructor's body, and does not draw. The canvas has room for
// the largest board: at size 3 a cell is 60 pixels, so the picture's 11 by 10 cells take 660 by
// 600.
struct DrawFixture : RulesFixture {
    TCanvas canvas{889, 753};
    BoardDrawing drawing{P, canvas};
    explicit DrawFixture(int size = 1) { SetViewSize(P, size); }
};

// Gives the smallest rectangle round all differing pixels, by uniting a 1 x 1 rectangle for each
// one. Equal images give a null QRect. It is a bounding box, so unchanged pixels inside it do not
// show. Both images must have the same size, since the loops run over the first one's.
QRect ChangedArea(const QImage& before, const QImage& after) {
    QRect r;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

const QImage& Pic(int n) {
    return PictureStore::Instance().Picture(n);
}
} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and _data.
// The class keeps no fields: each test builds its own canvas or fixture, so the tests can run
// alone or in any order.
class TestDrawing : public QObject {
    Q_OBJECT

  private slots:
    void copyModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("src");
        QTest::addColumn<uint>("dst");
        QTest::addColumn<uint>("want");
        QTest::addColumn<bool>("paletted"); // the source picture, as the committed ones are
        struct Row {
            const char* name;
            TCopyMode mode;
            uint src, dst, want;
        };
        // The wanted values follow from bitwise rules on the colour: copy gives src, erase gives
        // src & ~dst, invert gives src ^ dst. For "erase, bits", ~0xFF00CC is 0x00FF33, and
        // 0xF0F0F0 & 0x00FF33 is 0x00F030. For "invert", 0x0F0F0F ^ 0xFF00FF is 0xF00FF0.
        const Row rows[] = {
            {"copy", SRCCOPY, 0x123456u, 0xABCDEFu, 0x123456u},
            {"erase, white mask", SRCERASE, 0xFFFFFFu, 0x00FF0Fu, 0xFF00F0u},
            {"erase, black mask", SRCERASE, 0x000000u, 0x00FF0Fu, 0x000000u},
            {"erase, bits", SRCERASE, 0xF0F0F0u, 0xFF00CCu, 0x00F030u},
            {"invert", SRCINVERT, 0x0F0F0Fu, 0xFF00FFu, 0xF00FF0u},
        };
        for (const Row& r : rows)
            for (bool paletted : {false, true})
                QTest::addRow("%s%s", r.name, paletted ? ", paletted" : "")
                    << int(r.mode) << r.src << r.dst << r.want << paletted;
    }
    void copyModes() {
        QFETCH(int, mode);
        QFETCH(uint, src);
        QFETCH(uint, dst);
        QFETCH(uint, want);
        QFETCH(bool, paletted);
        TCanvas canvas(4, 4);
        QImage d(1, 1, QImage::Format_RGB32), s(1, 1, QImage::Format_RGB32);
        d.fill(QColor::fromRgb(dst | 0xFF000000u));
        if (paletted) {
            // The colour at index 1; index 0 is one that must not be used.
            s = QImage(1, 1, QImage::Format_Indexed8);
            // The table must be set before the pixel, because setPixel on an indexed image takes
            // an index and refuses one beyond the table.
            s.setColorTable({qRgb(1, 2, 3), src | 0xFF000000u});
            s.setPixel(0, 0, 1);
        } else {
            s.fill(QColor::fromRgb(src | 0xFF000000u));
        }
        // The background goes in with a plain copy over the whole canvas; only then is the mode
        // under test set, so that it meets dst and not the white of a new canvas.
        canvas.CopyMode = SRCCOPY;
        canvas.StretchDraw({0, 0, 4, 4}, d);
        canvas.CopyMode = static_cast<TCopyMode>(mode);
        // The rectangle is left, top, right, bottom with the last two excluded, so this touches
        // the single pixel (1, 1).
        canvas.StretchDraw({1, 1, 2, 2}, s);
        QCOMPARE(canvas.Pixel(1, 1) & 0xFFFFFFu, want);
        // Erase and invert applied to all 32 bits would turn two opaque pixels into alpha 0 (0xFF
        // ^ 0xFF, or 0xFF & ~0xFF). The result must stay opaque.
        QCOMPARE(qAlpha(canvas.Pixel(1, 1)), 255);
        QCOMPARE(canvas.Pixel(0, 0) & 0xFFFFFFu, dst); // outside the rectangle
    }

    // Scaling repeats or drops whole rows and columns and never blends.
    void stretchIsNearestPixel_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // 60 x 40 is the source's own size; 120 x 80 and 180 x 120 are whole multiples. The sizes
        // one pixel short of these are the ones a 3 x 2 piece is drawn at (see
        // pieceRectangles_data), and 7 x 5 drops most of the source.
        for (auto [w, h] :
             {std::pair{60, 40}, {59, 39}, {120, 80}, {119, 79}, {180, 120}, {179, 119}, {7, 5}})
            QTest::addRow("%dx%d", w, h) << w << h;
    }
    void stretchIsNearestPixel() {
        QFETCH(int, w);
        QFETCH(int, h);
        QImage src(60, 40, QImage::Format_RGB32);
        // Each pixel carries its own position: red is 4 times the column (at most 236) and green 6
        // times the row (at most 234), so both fit a byte. Blue is the same everywhere.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                src.setPixel(x, y, qRgb(x * 4, y * 6, 7));
        TCanvas canvas(200, 200);
        canvas.StretchDraw({3, 5, 3 + w, 5 + h}, src);
        // Starting at -1 makes the enlarging check below also demand that the first column drawn
        // is source column 0.
        int lastSx = -1;
        for (int x = 0; x < w; ++x) {
            // The division turns red back into a source column, e.g. 100 / 4 = 25. A red that is
            // not a multiple of 4 would be rounded down here, but the comparison with sx * 4 below
            // catches it.
            const int sx = qRed(canvas.Pixel(3 + x, 5)) / 4;
            QVERIFY(sx >= lastSx && sx < 60);       // monotone, whole columns
            if (w >= 60) QVERIFY(sx - lastSx <= 1); // enlarging drops nothing
            lastSx = sx;
            for (int y = 0; y < h; ++y) {
                const QRgb p = canvas.Pixel(3 + x, 5 + y);
                QCOMPARE(qRed(p), sx * 4); // a column is one source column
                QCOMPARE(qBlue(p), 7);     // never a blend
                QCOMPARE(qGreen(p) % 6, 0);
            }
        }
        // The first column to the right and the first row below are still white, so the right and
        // bottom edges are excluded at every size.
        QCOMPARE(canvas.Pixel(3 + w, 5), qRgb(255, 255, 255));
        QCOMPARE(canvas.Pixel(3, 5 + h), qRgb(255, 255, 255));
    }

    // The surface is white until drawn on, however it is read: by pixel, as
    // the whole image, or painted onto a view over drawn and undrawn rows.
    void surfaceReadsAlike_data() {
        QTest::addColumn<QRect>("area"); // painted onto the view
        QTest::newRow("drawn rows") << QRect(0, 0, 40, 20);
        // Rows 10 to 49 take in the band with undrawn rows on both sides of it, and columns 5 to
        // 34 leave some of the view unpainted at left and right.
        QTest::newRow("drawn and undrawn rows") << QRect(5, 10, 30, 40);
        QTest::newRow("undrawn rows") << QRect(0, 30, 40, 30);
        QTest::newRow("all") << QRect(0, 0, 40, 60);
    }
    void surfaceReadsAlike() {
        QFETCH(QRect, area);
        TCanvas canvas(40, 60);
        QCOMPARE(canvas.Pixel(39, 59), qRgb(255, 255, 255));
        QImage band(10, 5, QImage::Format_RGB32);
        band.fill(qRgb(200, 30, 40));
        // The 10 x 5 band is stretched to twice its width, so it fills columns 10 to 29.
        canvas.StretchDraw({10, 20, 30, 25}, band); // rows 20 to 24 drawn
        QImage view(40, 60, QImage::Format_RGB32);
        // Blue occurs neither in the band nor on the blank surface, so a view pixel that Paint did
        // not touch can be told from one it painted white.
        view.fill(qRgb(0, 0, 255));
        {
            // The inner block ends the painter before the view's pixels are read.
            QPainter p(&view);
            canvas.Paint(p, area);
        }
        auto want = [](int x, int y) {
            const bool inBand = x >= 10 && x < 30 && y >= 20 && y < 25;
            return inBand ? qRgb(200, 30, 40) : qRgb(255, 255, 255);
        };
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 40; ++x) {
                QCOMPARE(canvas.Pixel(x, y), want(x, y));
                QCOMPARE(view.pixel(x, y), area.contains(x, y) ? want(x, y) : qRgb(0, 0, 255));
            }
        // This comes last on purpose: the checks above have to see the surface while some of its
        // rows are still undrawn.
        const QImage whole = canvas.Image(); // every row written now
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(whole.pixel(x, y), want(x, y));
    }

    void picturesObeyTheirInvariants() {
        RulesFixture f;
        QCOMPARE(Pic(kBoardPicture).size(), QSize(440, 400));
        QCOMPARE(Pic(kBlankPicture).size(), QSize(45, 40));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 45; ++x)
                QCOMPARE(Pic(kBlankPicture).pixel(x, y), qRgb(255, 255, 255));
        // Picture numbers of the sprites met so far; no two codes may share a sprite, though some
        // share a mask and an empty-cell picture.
        std::set<int> names;
        for (int code = 1; code <= 58; ++code) {
            const PieceSprite& e = *PieceSprites(code);
            QCOMPARE(e.w, f.P.BoxCols(code));
            QCOMPARE(e.h, f.P.BoxRows(code));
            const QImage &m = Pic(e.mask), &em = Pic(e.empty), &sp = Pic(e.sprite);
            const QSize size(e.w * 20, e.h * 20);
            QCOMPARE(m.size(), size);
            QCOMPARE(em.size(), size);
            QCOMPARE(sp.size(), size);
            QVERIFY(!names.count(e.sprite));
            names.insert(e.sprite);
            const QRgb colour = SpriteColour(code);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    // The pictures have 20 pixels to a cell, so pixel (25, 5) belongs to row 0,
                    // column 1 of the shape. The rules' own shape table decides what each pixel
                    // must be, which ties the pictures to the rules.
                    const bool covered = f.P.ShapeMasks[code][y / 20][x / 20] != 0;
                    QCOMPARE(m.pixel(x, y), covered ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                    if (!covered) {
                        QCOMPARE(em.pixel(x, y), qRgb(255, 255, 255));
                        QCOMPARE(sp.pixel(x, y), qRgb(255, 255, 255));
                        continue;
                    }
                    // The last pixel column and row of every cell form the white grid line, at
                    // offset 19 of 0 to 19.
                    const bool line = x % 20 == 19 || y % 20 == 19;
                    QCOMPARE(em.pixel(x, y), line ? qRgb(255, 255, 255) : Blue());
                    // A sprite may have white marks within its cells, but the pixel at the middle
                    // of a cell must have the piece's colour, because other tests sample there.
                    QVERIFY(sp.pixel(x, y) == colour || sp.pixel(x, y) == qRgb(255, 255, 255));
                    if (x % 20 == 10 && y % 20 == 10) QCOMPARE(sp.pixel(x, y), colour);
                }
        }
        // Shared footprints share their mask and empty-cell picture.
        for (auto [a, b] : {std::pair{9, 37},
                            {10, 38},
                            {11, 39},
                            {12, 40},
                            {13, 41},
                            {14, 42},
                            {16, 43},
                            {17, 44},
                            {27, 45},
                            {28, 46},
                            {47, 49},
                            {48, 50}}) {
            QCOMPARE(PieceSprites(a)->mask, PieceSprites(b)->mask);
            QCOMPARE(PieceSprites(a)->empty, PieceSprites(b)->empty);
            QVERIFY(PieceSprites(a)->sprite != PieceSprites(b)->sprite);
        }
        // Valid codes are 1 to 58; one step outside at either end gives no sprite, not a
        // neighbour's.
        QVERIFY(PieceSprites(0) == nullptr && PieceSprites(59) == nullptr);
    }

    void emptyBoard_data() {
        QTest::addColumn<int>("size");
        for (int s = 1; s <= 3; ++s)
            QTest::addRow("size %d", s) << s;
    }
    void emptyBoard() {
        QFETCH(int, size);
        DrawFixture f(size);
        f.drawing.DrawBoard();
        const int cell = 20 * size;
        // The 8 x 9 cells are the playing area with its wall cells; the whole picture is 10 by 11
        // cells, as the frame adds two each way.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 9; ++c) {
                const int x = f.P.CellLeft[r][c], y = f.P.CellTop[r][c];
                const bool wall = IsWallCell(r, c);
                QCOMPARE(f.canvas.Pixel(x + cell / 2, y + cell / 2), wall ? WallGreen() : Blue());
                if (!wall) {
                    QCOMPARE(f.canvas.Pixel(x, y), Blue()); // top-left pixel of the cell
                    // The grid line keeps its place at the cell's last pixel at every size: offset
                    // 19, 39 or 59.
                    QCOMPARE(f.canvas.Pixel(x + cell - 1, y + cell / 2), qRgb(255, 255, 255));
                    QCOMPARE(f.canvas.Pixel(x + cell / 2, y + cell - 1), qRgb(255, 255, 255));
                }
            }
        // The frame: bright green at the sides, dark green at the top, and
        // nothing painted beyond the board picture.
        QCOMPARE(f.canvas.Pixel(cell / 4, 5 * cell), qRgb(0, 255, 0));
        // At size 1 these probes are (5, 100) and (215, 100), a quarter cell in from each side of
        // a picture 220 pixels wide.
        QCOMPARE(f.canvas.Pixel(11 * cell - cell / 4, 5 * cell), qRgb(0, 255, 0));
        QCOMPARE(f.canvas.Pixel(8 * cell, cell / 8), WallGreen());
        QCOMPARE(f.canvas.Pixel(0, 0), qRgb(255, 255, 255)); // on the mitre
        QCOMPARE(f.canvas.Pixel(11 * cell, 0), qRgb(255, 255, 255));
        QCOMPARE(f.canvas.Pixel(0, 10 * cell), qRgb(255, 255, 255));
        QCOMPARE(f.canvas.Pixel(f.P.PictureRight + 1, 0), qRgb(255, 255, 255));
        QCOMPARE(f.canvas.Pixel(0, f.P.PictureBottom + 1), qRgb(255, 255, 255));
    }

    void puzzleAtEachSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("puzzle");
        for (int s = 1; s <= 3; ++s)
            for (int n = 1; n <= 5; ++n)
                QTest::addRow("size %d puzzle %d", s, n) << s << n;
    }
    void puzzleAtEachSize() {
        QFETCH(int, size);
        QFETCH(int, puzzle);
        DrawFixture f(size);
        f.LoadPuzzle(puzzle);
        f.drawing.DrawBoard();
        f.drawing.ShowPuzzlePieces();
        // The text is empty when canvas and board agree, and otherwise says what differs.
        const QString mismatch = CompareWithBoard(f.P, f.canvas);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Showing the pieces goes through the same state as a single draw: it leaves the code of
        // PieceCodes[8] selected and the draw gate shut, so a stray DrawPiece paints nothing.
        QCOMPARE(f.drawing.State().SelectedCode, f.P.PieceCodes[8]);
        QCOMPARE(f.drawing.State().TargetSet, 0);
    }

    // A full 3 x 2 rectangle over a plain canvas shows exactly its rectangle.
    void pieceRectangles_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<QSize>("erased");
        // A draw stops one pixel short of the piece's cells on the right and at the bottom, while
        // an erase covers them whole: three cells of 20 are 60, drawn 59.
        QTest::newRow("size 1") << 1 << QSize(59, 39) << QSize(60, 40);
        QTest::newRow("size 2") << 2 << QSize(119, 79) << QSize(120, 80);
        QTest::newRow("size 3") << 3 << QSize(179, 119) << QSize(180, 120);
    }
    void pieceRectangles() {
        QFETCH(int, size);
        QFETCH(QSize, drawn);
        QFETCH(QSize, erased);
        DrawFixture f(size);
        QImage grey(1, 1, QImage::Format_RGB32);
        // Grey differs from the white lines and from the piece and cell colours, so every painted
        // pixel on the edge counts as a change.
        grey.fill(qRgb(90, 90, 90));
        f.canvas.StretchDraw({0, 0, 889, 753}, grey);
        const QImage before = f.canvas.Image().copy();
        DrawState& gates = f.drawing.State();
        gates.SelectedCode = 16;
        gates.TargetCell[0] = 2;
        gates.TargetCell[1] = 3;
        // TargetSet opens the gate for DrawPiece; without it the call does nothing, as "closed
        // gates" below shows.
        gates.TargetSet = 1;
        f.drawing.DrawPiece();
        const QPoint corner(f.P.CellLeft[2][3], f.P.CellTop[2][3]);
        QCOMPARE(ChangedArea(before, f.canvas.Image()), QRect(corner, drawn));
        // The refill must replace what is there, whatever mode the canvas was left in.
        f.canvas.CopyMode = SRCCOPY;
        f.canvas.StretchDraw({0, 0, 889, 753}, grey);
        // An erase finds its piece through ShapeOrigins and has its own gate, PieceSelected. The
        // cell is the same (2, 3), so both rectangles share one corner.
        f.P.ShapeOrigins[16][0] = 2;
        f.P.ShapeOrigins[16][1] = 3;
        gates.PieceSelected = 1;
        f.drawing.ErasePiece();
        QCOMPARE(ChangedArea(before, f.canvas.Image()), QRect(corner, erased));
    }

    // A whole repaint after the largest board blanks what the smaller one
    // leaves uncovered; one at the same size or larger paints over it.
    void wholeRepaint_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("blanked");
        QTest::newRow("3 to 1") << 3 << 1 << true;
        QTest::newRow("3 to 2") << 3 << 2 << true;
        QTest::newRow("2 to 1") << 2 << 1 << false;
        QTest::newRow("1 to 3") << 1 << 3 << false;
    }
    void wholeRepaint() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, blanked);
        DrawFixture f(from);
        f.LoadPuzzle(1);
        f.drawing.DrawWhole();
        // A snapshot of the old board, taken before the second repaint changes the canvas.
        const QImage large = f.canvas.Image().copy();
        // Only P changes here; the canvas still shows the old size until the next DrawWhole.
        SetViewSize(f.P, to);
        f.drawing.DrawWhole();
        const QString mismatch = CompareWithBoard(f.P, f.canvas);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(f.drawing.State().zoom, to);
        // Just outside the new board, inside the old one.
        const int x = f.P.PictureRight + 2, y = f.P.PictureBottom / 2;
        const QRgb white = 0xffffff, old = large.pixel(x, y) & 0xffffff;
        // When the board shrinks, the probe lies on a strip the old board covered. From 3 to 1 it
        // must turn white; from 2 to 1 it keeps its old colour. The first check makes sure there
        // was something to blank.
        if (to < from) {
            QVERIFY(old != white);
            QCOMPARE(f.canvas.Pixel(x, y) & 0xffffff, blanked ? white : old);
        }
    }

    void paintingRules_data() {
        QTest::addColumn<QString>("kase");
        for (const char* k : {"twice equals once", "box over another piece", "erase after draw",
                              "codes 0 and 59", "closed gates"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    // Each case runs at all three sizes with a new fixture, starting from puzzle 1 fully drawn.
    // The names must match those in the data slot; an unknown one fails.
    void paintingRules() {
        QFETCH(QString, kase);
        for (int size = 1; size <= 3; ++size) {
            DrawFixture f(size);
            f.LoadPuzzle(1);
            f.drawing.DrawBoard();
            f.drawing.ShowPuzzlePieces();
            const QImage start = f.canvas.Image().copy();
            DrawState& gates = f.drawing.State();
            // Sets the whole state a draw reads, including the gate, since a draw leaves it shut.
            auto draw = [&](int code, int r, int c) {
                gates.SelectedCode = code;
                gates.TargetCell[0] = r;
                gates.TargetCell[1] = c;
                gates.TargetSet = 1;
                f.drawing.DrawPiece();
            };
            auto erase = [&](int code) {
                gates.SelectedCode = code;
                gates.PieceSelected = 1;
                f.drawing.ErasePiece();
            };
            if (kase == "twice equals once") {
                // Piece 5 already lies at (0, 2) in puzzle 1, so drawing it there again, even
                // twice, must change no pixel.
                draw(5, 0, 2);
                draw(5, 0, 2);
                QCOMPARE(f.canvas.Image(), start);
            } else if (kase == "box over another piece") {
                // The T piece's box at (0, 2) covers cell (0, 2) of the P piece.
                const int x = f.P.CellLeft[0][2] + f.P.CellPixels / 2,
                          y = f.P.CellTop[0][2] + f.P.CellPixels / 2;
                // Boxes overlap though pieces do not. Erasing by the whole box would wipe the
                // neighbour's cell; the mask keeps the change to the piece's own cells.
                erase(5);
                QCOMPARE(f.canvas.Pixel(x, y), SpriteColour(1));
                draw(5, 0, 2);
                QCOMPARE(f.canvas.Pixel(x, y), SpriteColour(1));
                QCOMPARE(f.canvas.Image(), start);
            } else if (kase == "erase after draw") {
                // Repainting the board removes the puzzle's pieces, leaving free cells for piece
                // 12.
                f.drawing.DrawBoard();
                const QImage empty = f.canvas.Image().copy();
                draw(12, 1, 6);
                // The test records the origin itself, because the erase looks there and the draw
                // was only given a target cell.
                f.P.ShapeOrigins[12][0] = 1;
                f.P.ShapeOrigins[12][1] = 6;
                erase(12);
                QCOMPARE(f.canvas.Image(), empty);
            } else if (kase == "codes 0 and 59") {
                // Codes just outside 1 to 58 paint nothing, yet their gates are shut as after a
                // real draw or erase.
                for (int code : {0, 59}) {
                    draw(code, 2, 6);
                    QCOMPARE(gates.TargetSet, 0);
                    erase(code);
                    QCOMPARE(gates.PieceSelected, 0);
                }
                QCOMPARE(f.canvas.Image(), start);
            } else if (kase == "closed gates") {
                // The code is a valid one, so only the shut gates can keep the canvas unchanged.
                gates.SelectedCode = 1;
                gates.TargetSet = 0;
                gates.PieceSelected = 0;
                f.drawing.DrawPiece();
                f.drawing.ErasePiece();
                QCOMPARE(gates.TargetSet, 0);
                QCOMPARE(gates.PieceSelected, 0);
                QCOMPARE(f.canvas.Image(), start);
            } else {
                QFAIL("a case this test does not know");
            }
        }
    }
};

// No application object is made: drawing on QImage needs none. A test here that used widgets,
// pixmaps or text would need another main.
QTEST_APPLESS_MAIN(TestDrawing)
#include "test_drawing.moc"
