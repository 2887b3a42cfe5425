#include "timage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace {
std::optional<TMouseButton> ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}
} // namespace

TImage::TImage(QWidget* parent, int width, int height) : QWidget(parent), Canvas(width, height) {
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas.OnChanged = [this](const QRect& r) { update(r); };
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    Canvas.Paint(p, event->rect());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    const auto b = ButtonOf(event);
    if (b && OnMouseDown)
        OnMouseDown(*b, event->position().toPoint().x(), event->position().toPoint().y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const auto b = ButtonOf(event);
    if (b && OnMouseUp)
        OnMouseUp(*b, event->position().toPoint().x(), event->position().toPoint().y());
}

// Qt sends the second press of a double click as a double-click event; the
// game expects press, release, double click, press, release.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto b = ButtonOf(event);
    if (!b) return;
    if (*b == mbLeft && OnDblClick) OnDblClick();
    if (OnMouseDown)
        OnMouseDown(*b, event->position().toPoint().x(), event->position().toPoint().y());
}
