#pragma once
// The start-current graph's pictures, drawn by the graph window's own painter: for the clipboard,
// PNG and SVG files, a printed page and the report's pictures.

#include "graph/graphdata.h"
#include "graph/graphgeometry.h"
#include "report/reportrender.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace kelvara {

// The graph window's client area with `picture`, drawn by the window's own painter, at `scale`
// times its size (a picture for print wants more pixels than the screen).
QImage graphImage(const GraphPicture &picture, qreal scale = 1.0);
// The picture the graph window shows for `samples`, laid out at the window's designed size.
GraphPicture graphPictureOf(const TGraphData &samples);
QByteArray graphSvgBytes(const GraphPicture &picture, const QString &title);
// The graph on one page, as large as the page's printable area allows, drawn as lines and texts.
void paintGraphPage(QPagedPaintDevice &device, const GraphPicture &picture);

// The pictures of the graphs `addStarterGraphs` (motor/motorsheet.h) names, one per starter
// code, each drawn from the speed points as the graph window draws it. A graph that cannot be
// computed raises the error its window would show.
QList<ReportImage> starterGraphImages(const TSpeedPoints &points, const std::vector<int> &codes);

} // namespace kelvara
