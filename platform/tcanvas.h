// A drawing surface in the manner of a GDI canvas: an RGB image, a copy mode
// that says how source bits combine with the surface, and a stretch draw that
// scales by repeating or dropping whole pixel rows and columns.  Never
// smoothing keeps a mask and its picture aligned pixel for pixel.
#pragma once

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

enum TCopyMode {
    SRCCOPY,   // D := S
    SRCERASE,  // D := S AND (NOT D)
    SRCINVERT, // D := S XOR D
};

// Rectangle with exclusive right and bottom edges.
struct TRect {
    int Left, Top, Right, Bottom;
};

class TCanvas {
  public:
    TCanvas(int width, int height);

    TCopyMode CopyMode = SRCCOPY;

    // The picture may be paletted (8 bits) or of any format that converts.
    void StretchDraw(const TRect& rect, const QImage& picture);

    // The surface starts white.  Its rows are written white only when first
    // drawn on (or when the whole image is asked for): at start-up only the
    // small board is drawn, and most of the surface's memory is never touched.
    const QImage& Image() const;
    QRgb Pixel(int x, int y) const;
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Paints `area` of the surface at the same place through `painter`,
    // without writing the white rows that have not been drawn on.
    void Paint(QPainter& painter, const QRect& area) const;

    // Told about every area that changed, so a view repaints only that.
    std::function<void(const QRect&)> OnChanged;

  private:
    // Writes white into the rows from ready_ up to `rows`.
    void Whiten(int rows) const;

    mutable QImage image_;
    mutable int ready_ = 0; // rows below this hold the surface; the rest are white
};

// A picture as the canvas draws it: paletted pictures stay as they are (a
// quarter of the memory; drawing looks the colours up), others are converted
// once into the surface's pixel format.
QImage CanvasPicture(const QImage& picture);
