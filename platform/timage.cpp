#include "platform/timage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace {
std::optional<Qt::MouseButton> ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::LeftButton:
    case Qt::RightButton:
    case Qt::MiddleButton:
        return e->button();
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

// Key presses are taken here, before QWidget::event turns Tab into a move
// of the focus.
bool TImage::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && OnKeyDown) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (OnKeyDown(key->key(), key->modifiers())) {
            key->accept();
            return true;
        }
    }
    // What is painted over may depend on the focus (a frame shown only
    // while the keys come here), so a change of focus repaints.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && OnPaintOver)
        update();
    return QWidget::event(event);
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    Canvas.Paint(p, event->rect());
    if (OnPaintOver) {
        p.setClipRect(event->rect());
        OnPaintOver(p);
    }
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton && OnMouseMove)
        OnMouseMove(event->buttons(), event->position().toPoint().x(),
                    event->position().toPoint().y());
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
    if (*b == Qt::LeftButton && OnDblClick) OnDblClick();
    if (OnMouseDown)
        OnMouseDown(*b, event->position().toPoint().x(), event->position().toPoint().y());
}
