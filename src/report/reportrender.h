#pragma once
// Drawing the report (report/resultsheet.h) and the start-current graph's pictures with Qt Gui:
// on a printer, into a PDF, as PNG or SVG. Shared by the windows and by kelvara-calc's picture
// module; needs no widgets.

#include "graph/graphdata.h"
#include "graph/graphgeometry.h"
#include "report/resultsheet.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace kelvara {

// The graph window's client area with `picture`, drawn by the window's own painter, at `scale`
// times its size (a picture for print wants more pixels than the screen).
QImage graphImage(const GraphPicture &picture, qreal scale = 1.0);
// The picture the graph window shows for `samples`, laid out at the window's designed size.
GraphPicture graphPictureOf(const TGraphData &samples);
QByteArray pngBytes(const QImage &image);
QByteArray graphSvgBytes(const GraphPicture &picture, const QString &title);
// The graph on one page, as large as the page's printable area allows, drawn as lines and texts.
void paintGraphPage(QPagedPaintDevice &device, const GraphPicture &picture);

// A picture the report's HTML names.
struct ReportImage {
    QString name;
    QImage image;
};

// A sheet appended to another report (ResultSheet::sections) with the pictures its graphs name.
struct ReportSection {
    ResultSheet sheet;
    QList<ReportImage> images;
};

// The pictures of the graphs `addStarterGraphs` (report/motorsheet.h) names, one per starter
// code, each drawn from the speed points as the graph window draws it. A graph that cannot be
// computed raises the error its window would show.
QList<ReportImage> starterGraphImages(const TSpeedPoints &points, const std::vector<int> &codes);

// Lays the report's HTML out on the device's pages, at the device's page size and margins.
void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images);

// The report as a PDF of `pageSize` with selectable text.
QByteArray reportPdf(const QString &html, const QList<ReportImage> &images, const QString &title,
                     const QPageSize &pageSize);

// The HTML of a report for a file of its own: the pictures inside it as data: addresses.
std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images);

// Letter where the locale measures in US units, A4 elsewhere: the page a printer set up for the
// user's country would take.
QPageSize defaultReportPageSize();

// The report's header for now, in the local time.
ReportHeader reportHeaderNow();

} // namespace kelvara
