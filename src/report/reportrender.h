#pragma once
// Drawing the report (report/resultsheet.h) with Qt Gui: on a printer, into a PDF, its pictures
// as PNG or SVG. Shared by the windows and by kelvara-calc's picture
// module; needs no widgets.

#include "report/resultsheet.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kelvara {

// A picture's bytes as PNG; a picture of `size` drawn by `drawing` as SVG, titled `title`.
QByteArray pngBytes(const QImage &image);
using PictureDrawing = std::function<void(QPainter &)>;
QByteArray svgBytes(QSize size, const QString &title, const PictureDrawing &drawing);

// A picture the report's HTML names: its size in its own pixels and how it is drawn at that
// size. The report draws it on its page as lines and texts (a PDF holds no image of it), and its
// HTML file holds it as SVG.
struct ReportImage {
    QString name;
    QSize size;
    PictureDrawing drawing;
};

// A sheet appended to another report (ResultSheet::sections) with the pictures its graphs name.
struct ReportSection {
    ResultSheet sheet;
    QList<ReportImage> images;
};

// The page header's and footer's font: 10 of the report's pixels, 7.5 points.
QFont bandFont();

// A text of a page's header or footer: as drawn (shortened with "…" where it does not fit), as
// given, and its box in the report's pixels.
struct BandText {
    QString text;
    QString whole;
    QRectF box;
    bool atRight = false; // drawn against the band's right edge
};
// The lines of a header (`ruleBelow`) or footer laid out in `band` from the texts' measured
// widths in bandFont(): a left text at the left edge and a right text at the right edge of each
// line, both whole when they fit side by side with a gap between them, otherwise shortened so
// that they do not overlap; the whole texts are in the report's title block.
std::vector<BandText> bandLayout(const std::vector<PageBandLine> &lines, const QRectF &band,
                                 bool ruleBelow);

// Lays the report's HTML out on the device's pages, at the device's page size and margins, each
// page under its header (pageHeaderLines) and over its footer (pageFooterLine), both laid out
// by bandLayout. A page ends only between rows of a table and between paragraphs, never after a
// heading, and a table that goes on to the next page takes at least two of its rows there.
void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images,
                 const ReportHeader &header);

// The report as a PDF of `pageSize` with selectable text.
QByteArray reportPdf(const QString &html, const QList<ReportImage> &images, const QString &title,
                     const QPageSize &pageSize, const ReportHeader &header);

// The HTML of a report for a file of its own: the pictures inside it as SVG data: addresses.
std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images);
// Where such a file finds each of `images`: an SVG data: address of it, by the name its graph
// gives; the name itself for a picture not among them.
ImageSource embeddedPictures(const QList<ReportImage> &images);

// Letter where the locale measures in US units, A4 elsewhere: the page a printer set up for the
// user's country would take.
QPageSize defaultReportPageSize();


} // namespace kelvara
