#include "ui/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kelvara {

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace kelvara
