#include "report/reportrender.h"

#include "core/errors.h"
#include "graph/graphpainter.h"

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

static_assert(kGraphClientSize.width() == kReportGraphWidth
              && kGraphClientSize.height() == kReportGraphHeight);

GraphPicture graphPictureOf(const TGraphData &samples)
{
    return graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(), fontMeasure(graphFont()),
                        samples);
}

QImage graphImage(const GraphPicture &picture, qreal scale)
{
    QImage image(kGraphClientSize * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    drawGraphWindow(painter, picture, QGuiApplication::palette());
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error("The picture could not be written as PNG");
    return bytes;
}

QByteArray graphSvgBytes(const GraphPicture &picture, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kGraphClientSize);
    generator.setViewBox(QRect(QPoint(0, 0), kGraphClientSize));
    generator.setTitle(title);
    {
        QPainter painter(&generator);
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    }
    return bytes;
}

void paintGraphPage(QPagedPaintDevice &device, const GraphPicture &picture)
{
    QPainter painter(&device);
    const qreal scale = std::min(device.width() / qreal(kGraphClientSize.width()),
                                 device.height() / qreal(kGraphClientSize.height()));
    painter.scale(scale, scale);
    // The window's font in its pixels: the picture's texts were measured in it.
    drawGraphWindow(painter, picture, QGuiApplication::palette());
}

QList<ReportImage> starterGraphImages(const TSpeedPoints &points, const std::vector<int> &codes)
{
    QList<ReportImage> images;
    for (const int code : codes) {
        GraphState state;
        state.GraphSpeedPoints = points;
        state.StartMethod = code;
        const GraphData data = computeGraphData(state);
        images.append({QStringLiteral("graph%1.png").arg(code),
                       graphImage(graphPictureOf(data.StartGraphData), 2.0)});
    }
    return images;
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
