/*
 * Turns a laid-out GraphPicture into QPainter calls. strokeCurve and DrawAxis draw lines and
 * labels from points that were computed earlier. drawGraph puts the three curves under the axes,
 * and drawGraphWindow adds the background and the fixed texts. Colours come from the ColourScheme
 * of whichever palette the caller passes. fontMeasure gives the layout a measuring function built
 * on the same QFontMetrics used when drawing, so measured and drawn texts line up only when both
 * use one font.
 */
#include "graph/graphpainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>

namespace kelvara {
namespace {

QString toQString(std::string_view text)
{
    // Each byte becomes one character, as fixed texts are held. The length is passed explicitly,
    // so the view need not end in a null.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QPoint toQPoint(GraphPoint p)
{
    return {p.x, p.y};
}

void strokeCurve(QPainter &painter, const std::vector<GraphPoint> &points, Rgb colour)
{
    // An empty curve draws nothing and leaves the painter's pen as it was.
    if (points.empty())
        return;
    QPolygon polyline;
    polyline.reserve(static_cast<qsizetype>(points.size()));
    for (const GraphPoint &p : points)
        polyline << toQPoint(p);
    // A one-pixel solid pen with antialiasing off (set in drawGraph) covers whole pixels, so the
    // curves come out identical in the window and in an image.
    painter.setPen(QPen(colourOf<QColor>(colour), 1, Qt::SolidLine));
    painter.drawPolyline(polyline);
}

} // namespace

QFont graphFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QPalette paperPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

int fixedTextLeft(const GraphFixedText &fixed, int width)
{
    constexpr int edgeMargin = 2;
    // Example: with the client width of 632, a text 60 pixels wide starts no further right than
    // 632 - 2 - 60 = 570. A text placed at x 580 moves to 570, and one placed at x 100 stays where
    // it is.
    return std::min(fixed.topLeft.x, kGraphClientSize.width() - edgeMargin - width);
}

MeasureText fontMeasure(const QFont &font)
{
    // The metrics are copied into the lambda, so the returned function keeps measuring after the
    // caller's font is gone.
    return [metrics = QFontMetrics(font)](std::string_view text) {
        // Height is the font's line height, not the glyphs' ink, so every label in one font
        // measures equally tall.
        return TextExtent{metrics.horizontalAdvance(toQString(text)), metrics.height()};
    };
}

void DrawAxis(QPainter &painter, const GraphAxes &axes, const QPalette &palette)
{
    painter.setPen(QPen(colourOf<QColor>(colourScheme(palette).axes), 1, Qt::SolidLine));
    QPolygon frame;
    for (const GraphPoint &p : axes.frame)
        frame << toQPoint(p);
    // One open polyline through the frame's points in order; it closes only if the geometry
    // repeats the first point.
    painter.drawPolyline(frame);
    for (const GraphLine &tick : axes.ticks)
        painter.drawLine(toQPoint(tick.from), toQPoint(tick.to));

    const QFontMetrics metrics(painter.font());
    painter.setPen(palette.color(QPalette::WindowText));
    for (const GraphLabel &label : axes.labels) {
        const QString text = QString::fromStdString(label.text);
        const QRect cell(toQPoint(label.topLeft),
                         QSize(metrics.horizontalAdvance(text), metrics.height()));
        // The cell is filled before the text so that a label reads clearly over any tick or curve
        // beneath it.
        painter.fillRect(cell, palette.color(QPalette::Button));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
}

void drawGraph(QPainter &painter, const GraphPicture &picture, const QPalette &palette)
{
    // save and restore return the caller's pen and render hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ColourScheme &scheme = colourScheme(palette);
    // Curves go first so that the frame, ticks and labels lie on top wherever they cross.
    strokeCurve(painter, picture.curves.current, scheme.currentLine);
    strokeCurve(painter, picture.curves.motorTorque, scheme.motorTorqueLine);
    strokeCurve(painter, picture.curves.loadTorque, scheme.loadTorqueLine);
    DrawAxis(painter, picture.axes, palette);
    painter.restore();
}

void drawGraphWindow(QPainter &painter, const GraphPicture &picture, const QPalette &palette)
{
    painter.save();
    painter.setFont(graphFont());
    painter.fillRect(QRect(QPoint(0, 0), kGraphClientSize), palette.color(QPalette::Window));
    drawGraph(painter, picture, palette);
    const QFontMetrics metrics(painter.font());
    const ColourScheme &scheme = colourScheme(palette);
    for (const GraphFixedText &fixed : kGraphFixedTexts) {
        const QString text = toQString(fixed.text);
        // The width is measured in graphFont, just set on the painter, and fixedTextLeft pulls a
        // wide text back inside the right edge.
        const QRect cell(QPoint(fixedTextLeft(fixed, metrics.horizontalAdvance(text)),
                                fixed.topLeft.y),
                         QSize(metrics.horizontalAdvance(text), metrics.height()));
        // A legend takes the scheme member that fixed.colour points to; any other text takes the
        // palette's window-text colour.
        painter.setPen(fixed.legend ? colourOf<QColor>(scheme.*fixed.colour)
                                    : palette.color(QPalette::WindowText));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    painter.restore();
}

} // namespace kelvara
