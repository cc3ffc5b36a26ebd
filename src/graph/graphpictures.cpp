/*
 * Builds every exported form of the graph (images, SVG, printed pages, report images) on the
 * painter functions the window itself uses. graphPictureOf lays out a picture at the window's
 * outer size in a given font. drawGraphPicture paints it on white under a title band, shifted
 * right and down by the margin and band. Every other entry point calls drawGraphPicture on its own
 * device: a scaled QImage, an SVG writer, a page scaled to fit, or a deferred report drawing. The
 * font given to drawGraphPicture must be the one the picture was measured with, so the report path
 * passes reportGraphFont at both steps.
 */
#include "graph/graphpictures.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace kelvara {

// Ties the report's graph size to the window's client area: changing either one alone stops the
// build.
static_assert(kGraphClientSize.width() == kReportGraphWidth
              && kGraphClientSize.height() == kReportGraphHeight);

namespace {

QString fixedText(std::string_view name)
{
    // Linear search by name; a name not in the table gives an empty string, which draws nothing.
    for (const GraphFixedText &fixed : kGraphFixedTexts)
        if (fixed.name == name)
            return QString::fromLatin1(fixed.text.data(),
                                       static_cast<qsizetype>(fixed.text.size()));
    return {};
}

} // namespace

QFont reportGraphFont()
{
    QFont font = graphFont();
    // Same family and style hint as the window font, but 15 pixels instead of 11.
    font.setPixelSize(15);
    return font;
}

GraphPicture graphPictureOf(const TSpeedPoint &standstill, const TGraphData &samples,
                            const QFont &font)
{
    // Laid out from the outer size, as OnCreate lays out the window's own picture, so both
    // pictures match.
    return graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(), fontMeasure(font),
                        standstill, samples);
}

void drawGraphPicture(QPainter &painter, const GraphPicture &picture, const QString &starter,
                      const QFont &font)
{
    const QPalette palette = paperPalette();
    painter.save();
    // The whole picture, band and margins included, is white whatever the desktop's colours;
    // paperPalette supplies black text to match.
    painter.fillRect(QRect(QPoint(0, 0), kGraphPictureSize), Qt::white);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int band = kGraphPictureBand;
    const int width = kGraphPictureSize.width();
    // The band: the current axis's title over the left axis, the torque axis's over the right
    // one, the starter's name between them.
    painter.setPen(Qt::black);
    // A 4-pixel inset on each side keeps the two titles off the picture's edges. All three band
    // texts share this rect and differ only in alignment.
    const QRect bandRect(4, 0, width - 8, band);
    painter.drawText(bandRect, Qt::AlignLeft | Qt::AlignVCenter, fixedText("StaticText2"));
    painter.drawText(bandRect, Qt::AlignRight | Qt::AlignVCenter, fixedText("StaticText3"));
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(bandRect, Qt::AlignHCenter | Qt::AlignVCenter, starter);
    // The plain font comes back before the graph, because its labels were measured without bold.
    painter.setFont(font);

    // From here on the client area's origin sits at (16, 24), so the fixed texts' window positions
    // need no adjusting.
    painter.translate(kGraphPictureLeft, band);
    drawGraph(painter, picture, palette);
    for (const GraphFixedText &fixed : kGraphFixedTexts) {
        // These two axis titles were already drawn in the band.
        if (fixed.name == "StaticText2" || fixed.name == "StaticText3")
            continue;
        const QString text = QString::fromLatin1(fixed.text.data(),
                                                 static_cast<qsizetype>(fixed.text.size()));
        const int textWidth = metrics.horizontalAdvance(text);
        // The speed axis's title at the foot of the picture, under the scale labels of any font.
        const int top = fixed.legend ? fixed.topLeft.y
                                     : kGraphPictureHeight - band - metrics.height() - 1;
        // fixedTextLeft still clamps to the client width, so a wide text stays inside the client
        // area even in a larger font.
        const QRect cell(QPoint(fixedTextLeft(fixed, textWidth), top),
                         QSize(textWidth, metrics.height()));
        painter.setPen(fixed.legend ? colourOf<QColor>(colourScheme(palette).*fixed.colour)
                                    : QColor(Qt::black));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    painter.restore();
}

QImage graphImage(const GraphPicture &picture, const QString &starter, qreal scale,
                  const QFont &font)
{
    // The image has scale times as many pixels each way (scale 2 doubles both), while the device
    // pixel ratio lets the painter keep drawing in picture coordinates.
    QImage image(kGraphPictureSize * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    drawGraphPicture(painter, picture, starter, font);
    return image;
}

QByteArray graphSvgBytes(const GraphPicture &picture, const QString &starter)
{
    // No font is passed, so drawGraphPicture uses graphFont(), and `picture` must have been
    // measured in that font.
    return svgBytes(kGraphPictureSize, starter, [&picture, &starter](QPainter &painter) {
        drawGraphPicture(painter, picture, starter);
    });
}

void paintGraphPage(QPagedPaintDevice &device, const GraphPicture &picture, const QString &starter)
{
    QPainter painter(&device);
    // One uniform scale, the smaller of the two ratios, keeps the proportions. Example: a width
    // ratio of 1.5 and a height ratio of 1.2 draw at 1.2, leaving space at the right.
    const qreal scale = std::min(device.width() / qreal(kGraphPictureSize.width()),
                                 device.height() / qreal(kGraphPictureSize.height()));
    painter.scale(scale, scale);
    // The window's font in its pixels: the picture's texts were measured in it.
    drawGraphPicture(painter, picture, starter);
}

ReportImage reportGraphImage(const QString &name, const TSpeedPoint &standstill,
                             const TGraphData &samples, const QString &starter)
{
    // The picture is laid out once, here, and held by value in the lambda; each call of the lambda
    // only draws it again.
    return {name, kGraphPictureSize,
            [picture = graphPictureOf(standstill, samples, reportGraphFont()),
             starter](QPainter &painter) {
                drawGraphPicture(painter, picture, starter, reportGraphFont());
            }};
}

ReportImage reportGraphImage(const QString &name, const GraphData &data, Starter starter)
{
    // The starter's title is converted from UTF-8, unlike the fixed texts, which are Latin-1.
    const std::string_view title = starter.title();
    return reportGraphImage(name, data.standstill, data.StartGraphData,
                            QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

QList<ReportImage> starterGraphImages(const TSpeedPoints &points,
                                      const std::vector<Starter> &starters)
{
    QList<ReportImage> images;
    for (const Starter starter : starters) {
        // One image per starter, named after its code: code 3 gives "graph3.png".
        images.append(reportGraphImage(QStringLiteral("graph%1.png").arg(starter.code()),
                                       computeGraphData({points, starter.code()}), starter));
    }
    return images;
}

} // namespace kelvara
