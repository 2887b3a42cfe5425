// An image control: shows its canvas 1:1 and hands mouse presses, releases
// and double clicks of the left, right and middle buttons to its handlers
// with the button and the position in picture pixels.  A disabled control hands nothing on (Qt
// delivers no mouse events to disabled widgets).
#pragma once

#include "tcanvas.h"

#include <QWidget>

#include <functional>

class TImage : public QWidget {
  public:
    TImage(QWidget* parent, int width, int height);

    TCanvas Canvas;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
