#include "study/studygraphpainter.h"

#include "graph/graphpainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <array>
#include <cmath>

namespace kelvara {
namespace {

constexpr int kLeftMargin = 44;
constexpr int kRightMargin = 212; // the legend
constexpr int kTopMargin = 20;
constexpr int kBottomMargin = 36;

// A step of 1, 2 or 5 times a power of ten that divides the longest time into at most ten.
double timeStep(double longest)
{
    if (!(longest > 0.0) || !std::isfinite(longest))
        return 1.0;
    const double raw = longest / 10.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

QString scaleText(double value, double step)
{
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QString::number(value, 'f', decimals);
}

void drawLabel(QPainter &painter, const QPalette &palette, const QString &text, QPoint topLeft)
{
    const QFontMetrics metrics(painter.font());
    const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(cell, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

std::vector<StudyCurve> studyCurves(const StartingStudy &study)
{
    std::vector<StudyCurve> curves;
    for (const StarterStudy &row : study.rows)
        if (row.starts)
            curves.push_back({row.StartMethod, row.points});
    return curves;
}

QColor studyCurveColour(std::size_t n)
{
    static constexpr std::array<QRgb, kStudyStarterCount> colours{0xff0000, 0x0000ff, 0x008000,
                                                                  0x800080, 0xff8000, 0x008080,
                                                                  0x800000, 0x000080, 0x808000,
                                                                  0xff00ff, 0x00a0a0, 0x404040,
                                                                  0xa05000, 0x5050ff};
    return QColor(colours[n % colours.size()]);
}

void drawStudyGraph(QPainter &painter, const QRect &area, const std::vector<StudyCurve> &curves,
                    const QPalette &palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(graphFont());
    const QFontMetrics metrics(painter.font());
    painter.fillRect(area, palette.color(QPalette::Window));

    const int x0 = area.left() + kLeftMargin;
    const int xr = area.right() - kRightMargin;
    const int yTop = area.top() + kTopMargin;
    const int y0 = area.bottom() - kBottomMargin;

    double longest = 0.0;
    for (const StudyCurve &curve : curves)
        if (!curve.points.empty())
            longest = std::max(longest, curve.points.back().time);
    const double step = timeStep(longest);
    const int steps = std::max(1, static_cast<int>(std::ceil(longest / step - 1e-9)));
    const double fullTime = steps * step;

    const auto at = [&](double time, double speed) {
        return QPoint(x0 + static_cast<int>(std::lround(time / fullTime * (xr - x0))),
                      y0 - static_cast<int>(std::lround(speed / 100.0 * (y0 - yTop))));
    };

    for (std::size_t n = 0; n < curves.size(); ++n) {
        QPolygon line;
        for (const StudyTimePoint &p : curves[n].points)
            line << at(p.time, p.speed);
        painter.setPen(QPen(studyCurveColour(n), 1, Qt::SolidLine));
        painter.drawPolyline(line);
        const int legendTop = yTop + static_cast<int>(n) * (metrics.height() + 2);
        // The legend's sample line in the curve's colour; its name in the text colour, since
        // several curve colours are too light for text to be read against the background.
        const QString sample = QStringLiteral("____ ");
        const QPoint legend(xr + 12, legendTop + metrics.ascent());
        painter.drawText(legend, sample);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(legend + QPoint(metrics.horizontalAdvance(sample), 0),
                         QString::fromStdString(studyStarterName(curves[n].StartMethod)));
    }

    // The frame, open at the top as the start-current graph's is, and the ticks.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawPolyline(
        QPolygon{QPoint(x0, yTop), QPoint(x0, y0), QPoint(xr, y0), QPoint(xr, yTop)});
    for (int k = 0; k <= 10; ++k) {
        const QPoint p = at(0.0, 10.0 * k);
        painter.setPen(Qt::black);
        painter.drawLine(p, p - QPoint(4, 0));
        const QString text = QString::number(10 * k);
        drawLabel(painter, palette, text,
                  QPoint(x0 - 6 - metrics.horizontalAdvance(text), p.y() - metrics.height() / 2));
    }
    for (int k = 0; k <= steps; ++k) {
        const QPoint p = at(k * step, 0.0);
        painter.setPen(Qt::black);
        painter.drawLine(p, p + QPoint(0, 4));
        const QString text = scaleText(k * step, step);
        drawLabel(painter, palette, text,
                  QPoint(p.x() - metrics.horizontalAdvance(text) / 2, y0 + 6));
    }
    painter.setPen(palette.color(QPalette::WindowText));
    const QString speedTitle = QStringLiteral("Rotor Speed (%)");
    painter.drawText(QPoint(area.left() + 4, area.top() + metrics.ascent() + 2), speedTitle);
    const QString timeTitle = QStringLiteral("Time (s), to 90 % speed");
    painter.drawText(QPoint((x0 + xr - metrics.horizontalAdvance(timeTitle)) / 2,
                            area.bottom() - metrics.descent() - 2),
                     timeTitle);
    if (curves.empty()) {
        const QString none = QStringLiteral("No starter starts within every limit");
        painter.drawText(QPoint((x0 + xr - metrics.horizontalAdvance(none)) / 2, (yTop + y0) / 2),
                         none);
    }
    painter.restore();
}

QImage studyGraphImage(const StartingStudy &study, qreal scale)
{
    QImage image(kStudyGraphSize * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    drawStudyGraph(painter, QRect(QPoint(0, 0), kStudyGraphSize), studyCurves(study),
                   QGuiApplication::palette());
    return image;
}

} // namespace kelvara
