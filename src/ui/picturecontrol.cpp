#include "ui/picturecontrol.h"

#include "platform/focusmark.h"
#include "platform/guard.h"

#include <QPainter>
#include <QPen>

namespace kelvara {

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PictureControl::paintEvent(QPaintEvent *)
{
    guarded([&] {
        QPainter painter(this);
        drawPicture(painter);
        if (window()->focusWidget() == this) {
            painter.setPen(QPen(focusMarkColour(palette()), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    });
}

void PictureControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PictureControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace kelvara
