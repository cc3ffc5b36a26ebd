#include "report/reportrender.h"

#include "core/errors.h"

#include <QBuffer>
#include <algorithm>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QUrl>

namespace kelvara {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error("The picture could not be written as PNG");
    return bytes;
}

QByteArray svgBytes(QSize size, const QString &title, const PictureDrawing &drawing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    {
        QPainter painter(&generator);
        drawing(painter);
    }
    return bytes;
}

void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images)
{
    QTextDocument document;
    for (const ReportImage &image : images)
        document.addResource(QTextDocument::ImageResource, QUrl(image.name), image.image);
    document.setHtml(html);
    // The page's printable area as the document's page, in the document's units (pixels of a
    // 96-dpi screen): the print then keeps the device's margins rather than adding 2 cm of its
    // own, and the graphs, as wide as their window, fit across the page.
    document.setPageSize(device.pageLayout().paintRect(QPageLayout::Inch).size() * 96.0);
    document.print(&device);
}

QByteArray reportPdf(const QString &html, const QList<ReportImage> &images, const QString &title,
                     const QPageSize &pageSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QString::fromLatin1(kProgramName));
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        paintReport(writer, html, images);
    }
    return bytes;
}

std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images)
{
    return reportHtml(sheet, header, [&images](const SheetGraph &graph) {
        for (const ReportImage &image : images) {
            if (image.name.toStdString() == graph.image) {
                const QByteArray png = pngBytes(image.image);
                return "data:image/png;base64," + png.toBase64().toStdString();
            }
        }
        return graph.image;
    });
}

ReportHeader reportHeaderNow()
{
    return {
        kProgramName, kProgramVersion,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()};
}

} // namespace kelvara

namespace kelvara {

QPageSize defaultReportPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

} // namespace kelvara
