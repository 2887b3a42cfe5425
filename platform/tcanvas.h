// A drawing surface in the manner of a GDI canvas: an RGB image, a copy mode
// that says how source bits combine with the surface, and a stretch draw that
// scales by repeating or dropping whole pixel rows and columns.  Never
// smoothing keeps a mask and its picture aligned pixel for pixel.
#pragma once

#include <QImage>
#include <QRect>

#include <functional>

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

    void StretchDraw(const TRect& rect, const QImage& picture);

    const QImage& Image() const { return image_; }
    QRgb Pixel(int x, int y) const { return image_.pixel(x, y); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // Told about every area that changed, so a view repaints only that.
    std::function<void(const QRect&)> OnChanged;

  private:
    QImage image_;
};

// Converts a picture once into the surface's pixel format.
QImage CanvasPicture(const QImage& picture);
