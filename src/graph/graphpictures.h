#pragma once
// The start-current graph's pictures, drawn by the graph window's own painter: for the clipboard,
// PNG and SVG files, a printed page and the report's pictures.
//
// A picture is the window's client area on white, under a band that names the starter and holds
// the two axis titles clear of the axes, so that a picture pasted into another document still
// says what it shows.

#include "graph/graphdata.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "report/reportrender.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace kelvara {

// Where the window's client area sits in the picture: under the band, with room left and right
// for the scale labels and below for the speed axis's title.
inline constexpr int kGraphPictureLeft = 16;
inline constexpr int kGraphPictureBand = 24;
inline constexpr QSize kGraphPictureSize{kGraphPictureWidth, kGraphPictureHeight};
static_assert(kGraphPictureWidth > kGraphClientSize.width() + kGraphPictureLeft
              && kGraphPictureHeight > kGraphClientSize.height() + kGraphPictureBand);

// The font of the report's pictures: the report lays a picture out smaller than the window,
// and its texts must still print at 8 points at least.
QFont reportGraphFont();

// The picture drawn by the window's own painter in `font`, which `picture` was measured with.
void drawGraphPicture(QPainter &painter, const GraphPicture &picture, const QString &starter,
                      const QFont &font = graphFont());
// The picture at `scale` times its size (a picture for print wants more pixels than the screen).
QImage graphImage(const GraphPicture &picture, const QString &starter, qreal scale = 1.0,
                  const QFont &font = graphFont());
// The picture the graph window shows for `samples` and the curves' values at standstill, laid
// out at the window's designed size with the texts measured in `font`.
GraphPicture graphPictureOf(const TSpeedPoint &standstill, const TGraphData &samples,
                            const QFont &font = graphFont());
QByteArray graphSvgBytes(const GraphPicture &picture, const QString &starter);
// The picture on one page, as large as the page's printable area allows, drawn as lines and
// texts.
void paintGraphPage(QPagedPaintDevice &device, const GraphPicture &picture, const QString &starter);

// The picture of one starter's graph in a report, named `name`, drawn from `data` as the graph
// window draws it, in the report's font.
ReportImage reportGraphImage(const QString &name, const GraphData &data, Starter starter);
// The same from the graph's samples and its curves' values at standstill, with the starter's
// name as the picture shows it.
ReportImage reportGraphImage(const QString &name, const TSpeedPoint &standstill,
                             const TGraphData &samples, const QString &starter);

// The pictures of the graphs `addStarterGraphs` (motor/motorsheet.h) names, one per starter,
// each drawn from the speed points as the graph window draws it, in the report's font. A graph
// that cannot be computed raises the error its window would show.
QList<ReportImage> starterGraphImages(const TSpeedPoints &points,
                                      const std::vector<Starter> &starters);

} // namespace kelvara
