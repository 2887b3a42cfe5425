#include "tcanvas.h"

#include <algorithm>
#include <vector>

TCanvas::TCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

QImage CanvasPicture(const QImage& picture) {
    return picture.format() == QImage::Format_RGB32 ? picture
                                                    : picture.convertToFormat(QImage::Format_RGB32);
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& picture) {
    const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    if (w <= 0 || h <= 0 || picture.isNull()) return;
    const QImage src = CanvasPicture(picture);
    const int sw = src.width(), sh = src.height();

    const int x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, image_.width());
    const int y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, image_.height());
    if (x0 >= x1 || y0 >= y1) return;

    // Nearest source column for every destination column: whole columns are
    // repeated when enlarging and dropped when reducing.
    std::vector<int> column(x1 - x0);
    for (int x = x0; x < x1; ++x)
        column[x - x0] = static_cast<int>(static_cast<long long>(x - rect.Left) * sw / w);

    constexpr QRgb opaque = 0xFF000000u;
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y - rect.Top) * sh / h);
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* d = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            const QRgb sp = s[column[x - x0]];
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
            dp |= opaque;
        }
    }
    if (OnChanged) OnChanged(QRect(x0, y0, x1 - x0, y1 - y0));
}
