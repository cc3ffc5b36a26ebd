#pragma once
// Paints a start-current graph picture (graph/graphgeometry.h) with a QPainter: the same routine
// serves the window's paint event and an image, so what a test reads from an image is what the
// user sees. It only strokes lines and writes texts; every position comes from the picture.

#include "graph/graphgeometry.h"

#include <QColor>
#include <QPalette>
#include <QSize>

class QFont;
class QPainter;
class QPalette;

namespace kelvara {

inline constexpr QSize kGraphClientSize{632, 426};
// The plot is laid out from the window's outer size. It is taken as the client area inside the
// 3-pixel border and 22-pixel caption the window was designed with, not as the frame of the
// desktop in use: a taller caption would push the speed labels onto the speed axis title.
inline constexpr QSize kGraphOuterSize{638, 451};

// The window font: 8 points on the 96-dpi screen the window was laid out for, held in pixels
// so that the picture does not move with the screen's resolution.
QFont graphFont();

// The colours of a graph's pictures (reports, files, the clipboard): black on white, whatever
// the desktop's colours, as a page is printed, and so the light colour scheme.
QPalette paperPalette();

// Where a fixed text of `width` pixels starts. The desktop's font can be wider than the one the
// window was laid out with: "Torque (%FLT)" would then run off the right edge. Such a text
// moves left just enough to fit.
int fixedTextLeft(const GraphFixedText &fixed, int width);



// The drawn extents of a text in `font`, as the picture measures its scale labels: the
// advance width and the font's line height.
MeasureText fontMeasure(const QFont &font);

// The frame and ticks in the axis colour of the palette's scheme, then each scale label in the
// window-text colour of `palette` on a button-face background, in the painter's font.
void DrawAxis(QPainter &painter, const GraphAxes &axes, const QPalette &palette);

// The three curves in the colours of the palette's scheme, then the axes over them. The
// painter's font must be the one the picture was measured with.
void drawGraph(QPainter &painter, const GraphPicture &picture, const QPalette &palette);

// The whole client area as the window shows it: the window colour of `palette`, the picture and
// the fixed texts (the legends in the scheme's colours), in graphFont(). The picture must have been
// measured with that font.
void drawGraphWindow(QPainter &painter, const GraphPicture &picture, const QPalette &palette);

} // namespace kelvara
