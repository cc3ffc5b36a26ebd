#pragma once
// Where a top-level window goes on the screen.

class QWidget;

namespace kelvara {

// Moves a top-level window to the centre of the primary screen.
void centreOnScreen(QWidget *window);

} // namespace kelvara
