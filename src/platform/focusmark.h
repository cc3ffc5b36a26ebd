#pragma once
// A mark that shows which control has the keyboard focus where the style's own is faint or
// missing (a page view, a flat tool button, a topic pane): a ring two pixels wide just outside
// the control, over the window's background, in focusMarkColour.

#include <QColor>

class QPalette;
class QWidget;

namespace kelvara {

// The colour that shows the focus on a window of `palette`: its highlight where that stands out
// from the window's background by 3:1 at least, else the colour scheme's mark.
QColor focusMarkColour(const QPalette &palette);

// Marks `control` while it has the focus, for as long as it lives.
void showFocusMark(QWidget *control);

} // namespace kelvara
