#include "graph/graphpictures.h"

#include "graph/graphpainter.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>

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

QByteArray graphSvgBytes(const GraphPicture &picture, const QString &title)
{
    return svgBytes(kGraphClientSize, title, [&picture](QPainter &painter) {
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    });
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

} // namespace kelvara
