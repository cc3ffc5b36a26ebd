#pragma once
// Paints a start-current graph picture (graph/graphgeometry.h) with a QPainter: the same routine
// serves the window's paint event and an image, so what a test reads from an image is what the
// user sees. It only strokes lines and writes texts; every position comes from the picture.

#include "graph/graphgeometry.h"

#include <QColor>

class QFont;
class QPainter;
class QPalette;

namespace kelvara {

QColor toQColor(GraphRgb rgb);

// The drawn extents of a text in `font`, as the picture measures its scale labels: the
// advance width and the font's line height.
MeasureText fontMeasure(const QFont &font);

// The frame and ticks in black, then each scale label in the window-text colour of `palette`
// on a button-face background, in the painter's font.
void DrawAxis(QPainter &painter, const GraphAxes &axes, const QPalette &palette);

// The three curves, then the axes over them. The painter's font must be the one the picture
// was measured with.
void drawGraph(QPainter &painter, const GraphPicture &picture, const QPalette &palette);

} // namespace kelvara
