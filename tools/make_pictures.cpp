// Makes every picture the board drawing uses, from the shape masks and the
// sprite table: the board, per code a mask, an empty-cell picture and a colour
// sprite, and the blank picture.  Run it with the output folder as argument;
// its output is committed and embedded as resources.
//
//   make_pictures drawing/pictures
#include "drawing/piece_sprites.h"
#include "puzzle/puzzle_state.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <cstdio>
#include <memory>

namespace {
constexpr int kCell = kSpriteCellPixels;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBrightGreen = qRgb(0, 255, 0);
const QRgb kDarkGreen = qRgb(0, 160, 0);
const QRgb kGold = qRgb(224, 192, 64);

// An 8-bit picture with a two-entry colour table: index 0 white, 1 `ink`.
QImage TwoColour(int w, int h, QRgb ink) {
    QImage img(w, h, QImage::Format_Indexed8);
    img.setColorTable({kWhite, ink});
    img.fill(0);
    return img;
}

bool Covered(const PuzzleState& s, int code, int i, int j) {
    return i >= 0 && j >= 0 && i < 4 && j < 4 && s.ShapeMasks[code][i][j] != 0;
}

template <typename PixelRule>
QImage PiecePicture(const PuzzleState& s, int code, QRgb ink, PixelRule ink_at) {
    const PieceSprite& e = *PieceSprites(code);
    QImage img = TwoColour(e.w * kCell, e.h * kCell, ink);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int i = y / kCell, j = x / kCell;
            if (Covered(s, code, i, j) && ink_at(i, j, x % kCell, y % kCell)) img.setPixel(x, y, 1);
        }
    return img;
}

QImage Mask(const PuzzleState& s, int code) {
    return PiecePicture(s, code, kBlack, [](int, int, int, int) { return true; });
}

// An empty board cell: 19 blue pixels and a white line on its right and bottom.
QImage EmptyCells(const PuzzleState& s, int code) {
    return PiecePicture(s, code, kBlue,
                        [](int, int, int px, int py) { return px < kCell - 1 && py < kCell - 1; });
}

// The piece as one coloured shape with a white margin along its outline.
QImage Sprite(const PuzzleState& s, int code) {
    const auto c = PieceSprites(code)->colour;
    return PiecePicture(s, code, qRgb(c.r, c.g, c.b), [&](int i, int j, int px, int py) {
        if (px == 0 && !Covered(s, code, i, j - 1)) return false;
        if (py == 0 && !Covered(s, code, i - 1, j)) return false;
        if (px == kCell - 1 && !Covered(s, code, i, j + 1)) return false;
        if (py == kCell - 1 && !Covered(s, code, i + 1, j)) return false;
        return true;
    });
}

// The board at 40 pixels a cell: a mitred frame, the blue grid with its white
// lines, the green wall column with its two-cell opening, and the title.
QImage Board() {
    constexpr int C = 40, W = 11 * C, H = 10 * C;
    QImage rgb(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int left = x, right = W - 1 - x, top = y, bottom = H - 1 - y;
            QRgb p;
            if (left < C || right < C || top < C || bottom < C) {
                // Frame: the nearest edge decides the side; the corners are
                // split by a white diagonal, like a mitred picture frame.
                const int horiz = std::min(left, right), vert = std::min(top, bottom);
                if (horiz < C && vert < C && (horiz == vert || horiz == vert + 1))
                    p = kWhite;
                else
                    p = horiz < vert ? kBrightGreen : kDarkGreen;
            } else {
                p = kBlue;
            }
            rgb.setPixel(x, y, p);
        }
    // Grid: 9 x 8 cells from (40, 40), each 38 blue pixels and a 2-pixel white
    // line right and below, and a white line along the grid's top and left.
    for (int y = C - 2; y < 9 * C; ++y)
        for (int x = C - 2; x < 10 * C; ++x) {
            const bool lineX = x < C || (x % C) >= C - 2;
            const bool lineY = y < C || (y % C) >= C - 2;
            const int row = y / C - 1, col = x / C - 1;
            QRgb p = (lineX || lineY) ? kWhite : kBlue;
            if (col == 4 && !lineX && row >= 0) {
                // The wall: green, but for the opening in rows 3 and 4 and the
                // lines above, between and below the opening cells.
                const bool opening = row == 3 || row == 4;
                const bool openingLine = lineY && (row == 2 || row == 3 || row == 4);
                if (!opening && !openingLine) p = kDarkGreen;
                if (opening && !lineY) p = kBlue;
            }
            rgb.setPixel(x, y, p);
        }

    // The title in gold: rendered once, then quantised to three shades so the
    // picture keeps a small palette.
    QImage text(W, H, QImage::Format_ARGB32);
    text.fill(Qt::transparent);
    {
        QPainter p(&text);
        QFont font;
        font.setFamilies({"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic"});
        font.setPixelSize(26);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        const QString title = QString::fromUtf8("ピタモパズル");
        const QRect top(60, 0, 200, C - 2);
        p.drawText(top, Qt::AlignCenter, title);
        p.translate(W, H); // the same text turned by 180 degrees, right of centre
        p.rotate(180);
        p.drawText(top, Qt::AlignCenter, title);
    }
    QList<QRgb> palette{kWhite, kBrightGreen, kDarkGreen, kBlue};
    const QRgb shades[3] = {qRgb(176, 176, 48), qRgb(208, 184, 56), kGold};
    for (QRgb s : shades)
        palette.append(s);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int a = qAlpha(text.pixel(x, y));
            if (a >= 64) rgb.setPixel(x, y, shades[a >= 192 ? 2 : a >= 128 ? 1 : 0]);
        }
    return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

bool Save(const QImage& img, const QString& folder, int number) {
    const QString path = QDir(folder).filePath(QStringLiteral("Image%1.png").arg(number));
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the board title
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    auto state = std::make_unique<PuzzleState>(0);
    state->LoadShapeMasks();

    bool ok = Save(Board(), folder, kBoardPicture);
    QImage blank = TwoColour(45, 40, kBlack);
    ok &= Save(blank, folder, kBlankPicture);

    QSet<int> written;
    for (int code = 1; code <= 58; ++code) {
        const PieceSprite& e = *PieceSprites(code);
        // Shared masks and empty-cell pictures are written once.
        if (!written.contains(e.mask)) ok &= Save(Mask(*state, code), folder, e.mask);
        if (!written.contains(e.empty)) ok &= Save(EmptyCells(*state, code), folder, e.empty);
        ok &= Save(Sprite(*state, code), folder, e.sprite);
        written << e.mask << e.empty << e.sprite;
    }
    std::printf("%lld pictures written to %s\n", static_cast<long long>(written.size()) + 2,
                qPrintable(folder));
    return ok ? 0 : 1;
}
