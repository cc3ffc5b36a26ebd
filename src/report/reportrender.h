#pragma once
// Drawing the report (report/resultsheet.h) with Qt Gui: on a printer, into a PDF, its pictures
// as PNG or SVG. Shared by the windows and by kelvara-calc's picture
// module; needs no widgets.

#include "report/resultsheet.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageSize>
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

// Lays the report's HTML out on the device's pages, at the device's page size and margins, each
// page under the header's line (pageHeaderText) and over its footer ("Page 2 of 4", the date
// and time). A page ends only between rows of a table and between paragraphs, never after a
// heading, and a table that goes on to the next page takes at least two of its rows there.
void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images,
                 const ReportHeader &header);

// The report as a PDF of `pageSize` with selectable text.
QByteArray reportPdf(const QString &html, const QList<ReportImage> &images, const QString &title,
                     const QPageSize &pageSize, const ReportHeader &header);

// The HTML of a report for a file of its own: the pictures inside it as data: addresses.
std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images);

// Letter where the locale measures in US units, A4 elsewhere: the page a printer set up for the
// user's country would take.
QPageSize defaultReportPageSize();

// Now in the local time, as reports and copied results write it: "2026-12-13 15:40".
std::string dateTimeNow();
// The report's header for now, with `details`.
ReportHeader reportHeaderNow(const ReportDetails &details);

} // namespace kelvara
