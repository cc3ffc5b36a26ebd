#include "ui/clickwatcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace kelvara {

ClickWatcher::ClickWatcher(QWidget *control)
    : QObject(control)
    , control_(control)
{
    control->installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control_ && event->type() == QEvent::MouseButtonRelease
        && control_->isEnabled()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && control_->rect().contains(mouse->position().toPoint()))
            emit clicked();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvara
