#pragma once
// A mark that shows which control has the keyboard focus where the style's own is faint or
// missing (a page view, a flat tool button, a topic pane): a ring two pixels wide just outside
// the control, over the window's background, in the highlight colour where that stands out
// from the background by 3:1 at least, else in the window's text colour.

class QWidget;

namespace kelvara {

// Marks `control` while it has the focus, for as long as it lives.
void showFocusMark(QWidget *control);

} // namespace kelvara
