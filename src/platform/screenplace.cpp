#include "platform/screenplace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kelvara {

namespace {

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

} // namespace

QRect availableScreenArea(const QWidget *window)
{
    const QScreen *screen = nullptr;
    if (const QWidget *active = QApplication::activeWindow(); active && active != window)
        screen = active->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins windowFrameMargins(const QWidget *window)
{
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return marginsOf(window);
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->frameGeometry() != other->geometry())
            return marginsOf(other);
    return {};
}

QPoint placedWithin(QPoint wanted, QSize frameSize, const QRect &area)
{
    const auto within = [](int at, int length, int low, int room) {
        return std::max(low, std::min(at, low + room - length));
    };
    return {within(wanted.x(), frameSize.width(), area.left(), area.width()),
            within(wanted.y(), frameSize.height(), area.top(), area.height())};
}

void placeOnScreen(QWidget *window, QPoint topLeft)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty()) {
        window->move(topLeft);
        return;
    }
    const QMargins margins = windowFrameMargins(window);
    const QSize frame = window->size().grownBy(margins);
    QPoint at = placedWithin(topLeft, frame, area);
    // Once the window exists, moving it places its client area at the point less the frame it
    // knows; one not yet framed knows none, and its title bar would go where the point is.
    if (window->testAttribute(Qt::WA_WState_Created)
        && window->frameGeometry() == window->geometry())
        at += QPoint(margins.left(), margins.top());
    window->move(at);
}

void centreOnScreen(QWidget *window)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    QRect frame(QPoint(), window->size().grownBy(windowFrameMargins(window)));
    frame.moveCenter(area.center());
    placeOnScreen(window, frame.topLeft());
}

QSize sizeOnScreen(const QWidget *window, QSize wanted)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return wanted;
    return wanted.boundedTo(area.size().shrunkBy(windowFrameMargins(window)));
}

} // namespace kelvara
