#pragma once
// What a keyboard user sees of the focus, for the window tests: the focus mark measured on the
// window's pixels.

class QWidget;

namespace kelvara::test {

// How many pixels of the window along the edges of `control` (within 4 pixels of them, inside
// or out) change by a contrast of 3:1 at least when the focus moves to it from `elsewhere`: the
// area of a visible focus mark.
int focusMarkArea(QWidget *control, QWidget *elsewhere);

// The area of a mark two pixels thick along the control's edges, the least a focus mark needs.
int twoPixelPerimeter(const QWidget *control);

} // namespace kelvara::test
