#pragma once
// Where a top-level window goes on the screen: always wholly within the available area of the
// screen it opens on (never above its top edge, below its bottom or off its sides), so that its
// title bar and every control can be reached on a small laptop screen too.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kelvara {

// The available area (without panels and docks) of the screen a window opens on: the screen
// of the active window, else the primary screen.
QRect availableScreenArea(const QWidget *window);

// The window frame's margins around the client area: the window's own once the desktop has
// framed it, else those of another framed window of the program, else none.
QMargins windowFrameMargins(const QWidget *window);

// The frame's top-left corner that puts a frame of `frameSize`, wanted at `wanted`, wholly
// within `area`; where the frame is larger than the area, its top-left corner is the area's.
QPoint placedWithin(QPoint wanted, QSize frameSize, const QRect &area);

// Moves a top-level window to the centre of its screen's available area.
void centreOnScreen(QWidget *window);

// Moves a top-level window's frame to `topLeft`, or as near to it as stays on the screen.
void placeOnScreen(QWidget *window, QPoint topLeft);

// The client size a window may take: `wanted`, reduced to what fits on its screen with its
// frame.
QSize sizeOnScreen(const QWidget *window, QSize wanted);

} // namespace kelvara
