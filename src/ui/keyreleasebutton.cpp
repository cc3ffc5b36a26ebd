#include "ui/keyreleasebutton.h"

#include <QKeyEvent>

namespace kelvara {

KeyReleaseButton::KeyReleaseButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void KeyReleaseButton::keyReleaseEvent(QKeyEvent *event)
{
    QPushButton::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit keyReleased(13);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        emit keyReleased(9);
        break;
    default:
        emit keyReleased(event->key());
        break;
    }
}

} // namespace kelvara
