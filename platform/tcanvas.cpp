/*
 * Keeps a 32-bit image in which the rows above ready_ hold real pixels and the rest merely count
 * as white. StretchDraw() whitens down to its bottom edge, combines the scaled picture with the
 * surface and reports the clipped area through OnChanged. Readers must respect the same boundary:
 * Pixel() and Paint() supply the white themselves, while Image() first writes it.
 */
#include "platform/tcanvas.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
} // namespace

// The image is allocated but not written: large allocations come as pages
// that cost nothing until touched.
TCanvas::TCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {}

void TCanvas::Whiten(int rows) const {
    rows = std::min(rows, image_.height());
    // One boundary serves the whole surface, so the rows above a drawing are whitened too: a first
    // drawing in rows 100 to 119 writes rows 0 to 119.
    for (; ready_ < rows; ++ready_) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(ready_));
        std::fill_n(line, image_.width(), kWhite);
    }
}

const QImage& TCanvas::Image() const {
    Whiten(image_.height());
    return image_;
}

QRgb TCanvas::Pixel(int x, int y) const {
    if (y >= ready_ && image_.rect().contains(x, y)) return kWhite;
    return image_.pixel(x, y);
}

void TCanvas::Paint(QPainter& painter, const QRect& area) const {
    // The area is split at ready_. With ready_ at 120, an area of rows 100 to 139 copies 100 to
    // 119 from the image and fills 120 to 139 with white.
    const QRect drawn = area & QRect(0, 0, image_.width(), ready_);
    if (!drawn.isEmpty()) painter.drawImage(drawn, image_, drawn);
    const QRect blank = area & QRect(0, ready_, image_.width(), image_.height() - ready_);
    if (!blank.isEmpty()) painter.fillRect(blank, Qt::white);
}

QImage CanvasPicture(const QImage& picture) {
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_Indexed8:
        return picture;
    default:
        return picture.convertToFormat(QImage::Format_RGB32);
    }
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& picture) {
    const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    if (w <= 0 || h <= 0 || picture.isNull()) return;
    const QImage src = CanvasPicture(picture);
    const int sw = src.width(), sh = src.height();

    // Only the loops are clipped to the surface; the scaling below still counts from the full
    // rectangle, so a partly hidden picture keeps its proportions.
    const int x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, image_.width());
    const int y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, image_.height());
    if (x0 >= x1 || y0 >= y1) return;
    // Must come before the loop, since two of the copy modes read the old surface pixel.
    Whiten(y1);

    // Nearest source column for every destination column: whole columns are
    // repeated when enlarging and dropped when reducing.
    std::vector<int> column(x1 - x0);
    // Four source columns over a width of 10 give 0 0 0 1 1 2 2 2 3 3. The offset stays below w,
    // so the index stays below sw; the product is 64-bit so that it cannot overflow.
    for (int x = x0; x < x1; ++x)
        column[x - x0] = static_cast<int>(static_cast<long long>(x - rect.Left) * sw / w);

    // A paletted picture's colours as the surface holds them; an index
    // outside the palette is black, as a conversion would make it.
    std::array<QRgb, 256> palette{};
    const bool paletted = src.format() == QImage::Format_Indexed8;
    if (paletted) {
        palette.fill(kOpaque);
        const QList<QRgb> colours = src.colorTable();
        for (qsizetype i = 0; i < std::min<qsizetype>(colours.size(), 256); ++i)
            palette[i] = colours[i] | kOpaque;
    }

    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y - rect.Top) * sh / h);
        const uchar* line = src.constScanLine(sy);
        auto* d = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            const int sx = column[x - x0];
            const QRgb sp = paletted ? palette[line[sx]] : reinterpret_cast<const QRgb*>(line)[sx];
            QRgb& dp = d[x];
            switch (CopyMode) {
            case SRCCOPY:
                dp = sp;
                break;
            case SRCERASE:
                dp = (sp & ~dp);
                break;
            case SRCINVERT:
                dp = (sp ^ dp);
                break;
            }
            // SRCERASE and SRCINVERT both clear the alpha byte when source and surface are opaque,
            // so it is set again here.
            dp |= kOpaque;
        }
    }
    if (OnChanged) OnChanged(QRect(x0, y0, x1 - x0, y1 - y0));
}
