// An image control: shows its canvas 1:1 and hands mouse presses, releases
// and double clicks of the left, right and middle buttons to its handlers
// with the button and the position in picture pixels.  A disabled control hands nothing on (Qt
// delivers no mouse events to disabled widgets).
//
// With the focus it also hands on key presses, Tab and Shift+Tab included:
// a key its handler uses goes no further, so Tab then keeps the focus here.
// Pointer motion is handed on while a button is held.  What the owner paints
// over the canvas in OnPaintOver is shown on the screen only: the canvas,
// the picture's record, never holds it; it is painted again when the focus
// comes or goes.
#pragma once

#include "platform/tcanvas.h"

#include <QWidget>

#include <functional>

class QPainter;

class TImage : public QWidget {
  public:
    TImage(QWidget* parent, int width, int height);

    TCanvas Canvas;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;
    std::function<void(Qt::MouseButtons held, int x, int y)> OnMouseMove;
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown; // true: used
    std::function<void(QPainter&)> OnPaintOver;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
