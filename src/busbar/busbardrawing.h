#pragma once
// The busbar drawing shared by the three busbar windows: a rectangular bar in oblique view on a
// grey background, with "Width", "Thickness" and "Length" marked by dimension arrows.

#include <QLabel>

namespace kelvara {

inline constexpr QSize kBusbarDrawingSize{219, 180};

// The whole drawing, 219 by 180 pixels.
QPixmap busbarDrawing();

// A picture control showing the drawing unscaled from its top-left corner, cut to `area`.
QLabel *makeBusbarPicture(QWidget *parent, QRect area);

} // namespace kelvara
