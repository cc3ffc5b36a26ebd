#include "study/studygraphpainter.h"

#include "graph/graphpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <array>
#include <cmath>

namespace kelvara {
namespace {

constexpr int kLeftMargin = 44;
constexpr int kRightMargin = 264; // the legend
constexpr int kTopMargin = 20;
constexpr int kBottomMargin = 36;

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
        if (row.starts && !row.linesSetting)
            curves.push_back({row.starter, row.points, row.currentPoints});
    return curves;
}

namespace {

static_assert(kStudyCurveColourCount == kStudyStarterCount, "a colour for every starter");

constexpr std::array<Qt::PenStyle, 5> kDashes{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
constexpr std::array<const char *, 5> kDashNames{"solid", "dashed", "dotted", "dash-dotted",
                                                 "dash-dot-dotted"};
constexpr std::array<const char *, 4> kMarkerNames{"circles", "squares", "triangles", "crosses"};

void drawMarker(QPainter &painter, QPoint at, std::size_t n)
{
    constexpr int r = 3;
    switch (n % kMarkerNames.size()) {
    case 0:
        painter.drawEllipse(at, r, r);
        break;
    case 1:
        painter.drawRect(QRect(at - QPoint(r, r), QSize(2 * r, 2 * r)));
        break;
    case 2:
        painter.drawPolygon(
            QPolygon{at + QPoint(0, -r - 1), at + QPoint(r + 1, r), at + QPoint(-r - 1, r)});
        break;
    default:
        painter.drawLine(at - QPoint(r, r), at + QPoint(r, r));
        painter.drawLine(at + QPoint(-r, r), at + QPoint(r, -r));
        break;
    }
}

QPen curvePen(const ColourScheme &scheme, std::size_t n)
{
    QPen pen(studyCurveColour(scheme, n), 2, kDashes[n % kDashes.size()]);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Markers along a curve, every `every` points from a start that differs from curve to curve,
// so that two curves on one another show both markers.
template <class Points, class Place>
void drawMarkers(QPainter &painter, const ColourScheme &scheme, const Points &points, std::size_t n,
                 Place place)
{
    constexpr std::size_t every = 12;
    painter.setPen(QPen(studyCurveColour(scheme, n), 1));
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = (n * 5) % every + 1; k < points.size(); k += every)
        drawMarker(painter, place(points[k]), n);
}

// A step of 1, 2 or 5 times a power of ten that divides `largest` into at most `parts`.
double niceStep(double largest, double parts)
{
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 1.0;
    const double raw = largest / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

} // namespace

QColor studyCurveColour(const ColourScheme &scheme, std::size_t n)
{
    return colourOf<QColor>(scheme.studyCurves[n % scheme.studyCurves.size()]);
}

QString studyCurveStyleName(std::size_t n)
{
    const std::string_view colour = kStudyCurveColourNames[n % kStudyCurveColourNames.size()];
    return QStringLiteral("%1 %2 line with %3")
        .arg(QLatin1String(colour.data(), static_cast<qsizetype>(colour.size())),
             QLatin1String(kDashNames[n % kDashNames.size()]),
             QLatin1String(kMarkerNames[n % kMarkerNames.size()]));
}

std::optional<std::size_t> sameRunAs(const std::vector<StudyCurve> &curves, std::size_t n)
{
    const auto close = [](double a, double b) {
        return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    };
    const StudyCurve &curve = curves[n];
    for (std::size_t m = 0; m < n; ++m) {
        const StudyCurve &other = curves[m];
        if (other.points.size() != curve.points.size()
            || other.currents.size() != curve.currents.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; same && k < curve.points.size(); ++k)
            same = close(curve.points[k].time, other.points[k].time)
                   && close(curve.points[k].speed, other.points[k].speed);
        for (std::size_t k = 0; same && k < curve.currents.size(); ++k)
            same = close(curve.currents[k].time, other.currents[k].time)
                   && close(curve.currents[k].current, other.currents[k].current);
        if (same)
            return m;
    }
    return std::nullopt;
}

namespace {

QString legendName(const std::vector<StudyCurve> &curves, std::size_t n)
{
    const auto nameOf = [](Starter starter) {
        const std::string_view name = starter.studyName();
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    QString name = nameOf(curves[n].starter);
    if (const std::optional<std::size_t> same = sameRunAs(curves, n))
        name += QStringLiteral(" = ") + nameOf(curves[*same].starter);
    return name;
}

bool drawsTrip(const StudyTripCurve &trip)
{
    return trip.relayClass != RelayClass::None && trip.settingPercent > 0.0;
}

// The trip curve's name in the legend and the description.
QString tripLegend(const StudyTripCurve &trip)
{
    return QStringLiteral("class %1 relay trips")
        .arg(QString::fromUtf8(relayClassName(trip.relayClass)));
}

} // namespace

QString studyGraphDescription(const std::vector<StudyCurve> &curves, const StudyTripCurve &trip)
{
    QString text = QStringLiteral(
        "Rotor speed against time above, line current against time below, to 90 % speed, for "
        "the starters that start within every limit.");
    if (curves.empty())
        text += QStringLiteral(" No starter starts within every limit.");
    for (std::size_t n = 0; n < curves.size(); ++n) {
        const double time = curves[n].points.empty() ? 0.0 : curves[n].points.back().time;
        text += QStringLiteral(" %1: %2, %3 s.")
                    .arg(legendName(curves, n), studyCurveStyleName(n),
                         QString::number(time, 'f', 2));
    }
    if (drawsTrip(trip))
        text +=
            QStringLiteral(
                " %1: dash-dot-dot line in the text colour over the line current, the relay set at "
                "%2 % of full-load current; a start stays below it to hold.")
                .arg(tripLegend(trip), QString::number(trip.settingPercent, 'f', 0));
    return text;
}

void drawStudyGraph(QPainter &painter, const QRect &area, const std::vector<StudyCurve> &curves,
                    const QPalette &palette, const StudyTripCurve &trip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(graphFont());
    const QFontMetrics metrics(painter.font());
    painter.fillRect(area, palette.color(QPalette::Window));
    const ColourScheme &scheme = colourScheme(palette);
    const QColor axes = colourOf<QColor>(scheme.axes);

    const int x0 = area.left() + kLeftMargin;
    const int xr = area.right() - kRightMargin;
    // Two panels one above the other, each with its title line above and its scale below.
    const int panelGap = kTopMargin + kBottomMargin - 12;
    const int panelHeight = (area.height() - kTopMargin - kBottomMargin - panelGap) / 2;
    const int speedTop = area.top() + kTopMargin;
    const int speedBottom = speedTop + panelHeight;
    const int currentTop = speedBottom + panelGap;
    const int currentBottom = currentTop + panelHeight;

    double longest = 0.0, highest = 0.0;
    for (const StudyCurve &curve : curves) {
        if (!curve.points.empty())
            longest = std::max(longest, curve.points.back().time);
        for (const StudyCurrentPoint &p : curve.currents)
            highest = std::max(highest, p.current);
    }
    const double step = niceStep(longest, 10.0);
    const int steps = std::max(1, static_cast<int>(std::ceil(longest / step - 1e-9)));
    const double fullTime = steps * step;
    const double currentStep = niceStep(highest > 0.0 ? highest : 100.0, 5.0);
    const int currentSteps = std::max(
        1, static_cast<int>(std::ceil((highest > 0.0 ? highest : 100.0) / currentStep - 1e-9)));
    const double fullCurrent = currentSteps * currentStep;

    const auto xAt = [&](double time) {
        return x0 + static_cast<int>(std::lround(time / fullTime * (xr - x0)));
    };
    const auto speedAt = [&](const StudyTimePoint &p) {
        return QPoint(xAt(p.time), speedBottom
                                       - static_cast<int>(std::lround(p.speed / 100.0
                                                                      * (speedBottom - speedTop))));
    };
    const auto currentAt = [&](const StudyCurrentPoint &p) {
        return QPoint(xAt(p.time),
                      currentBottom
                          - static_cast<int>(
                              std::lround(p.current / fullCurrent * (currentBottom - currentTop))));
    };

    for (std::size_t n = 0; n < curves.size(); ++n) {
        QPolygon speedLine, currentLine;
        for (const StudyTimePoint &p : curves[n].points)
            speedLine << speedAt(p);
        for (const StudyCurrentPoint &p : curves[n].currents)
            currentLine << currentAt(p);
        painter.setPen(curvePen(scheme, n));
        painter.drawPolyline(speedLine);
        painter.drawPolyline(currentLine);
        drawMarkers(painter, scheme, curves[n].points, n, speedAt);
        drawMarkers(painter, scheme, curves[n].currents, n, currentAt);

        // The legend: a sample of the line with its marker, and the name in the text colour.
        const int legendTop = speedTop + static_cast<int>(n) * (metrics.height() + 4);
        const int middle = legendTop + metrics.height() / 2;
        painter.setPen(curvePen(scheme, n));
        painter.drawLine(QPoint(xr + 10, middle), QPoint(xr + 40, middle));
        painter.setPen(QPen(studyCurveColour(scheme, n), 1));
        drawMarker(painter, QPoint(xr + 25, middle), n);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QPoint(xr + 46, legendTop + metrics.ascent()), legendName(curves, n));
    }

    if (drawsTrip(trip)) {
        // From where the curve comes down into the panel to the end of the time scale.
        const double tMin = relayMinimumTripTime(trip.relayClass);
        const double ratio = kRelayTestMultiple * trip.settingPercent / fullCurrent;
        const double first = std::max(tMin * ratio * ratio, fullTime / 1000.0);
        QPolygon tripLine;
        if (first < fullTime) {
            constexpr int kSteps = 120;
            for (int k = 0; k <= kSteps; ++k) {
                const double t = first
                                 * std::pow(fullTime / first, static_cast<double>(k) / kSteps);
                tripLine << currentAt(
                    {t, relayTripCurrent(trip.relayClass, trip.settingPercent, t)});
            }
        }
        const QPen tripPen(palette.color(QPalette::WindowText), 2, Qt::DashDotDotLine);
        painter.setPen(tripPen);
        painter.save();
        painter.setClipRect(QRect(QPoint(x0, currentTop), QPoint(xr, currentBottom)));
        painter.drawPolyline(tripLine);
        painter.restore();
        const int legendTop = currentTop;
        const int middle = legendTop + metrics.height() / 2;
        painter.drawLine(QPoint(xr + 10, middle), QPoint(xr + 40, middle));
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QPoint(xr + 46, legendTop + metrics.ascent()), tripLegend(trip));
    }

    // The frames, open at the top as the start-current graph's is, and the ticks.
    painter.setPen(QPen(axes, 1, Qt::SolidLine));
    for (const auto &[top, bottom] :
         {std::pair(speedTop, speedBottom), std::pair(currentTop, currentBottom)})
        painter.drawPolyline(
            QPolygon{QPoint(x0, top), QPoint(x0, bottom), QPoint(xr, bottom), QPoint(xr, top)});
    for (int k = 0; k <= 10; ++k) {
        const QPoint p = speedAt({0.0, 10.0 * k});
        painter.setPen(axes);
        painter.drawLine(p, p - QPoint(4, 0));
        if (k % 2)
            continue;
        const QString text = QString::number(10 * k);
        drawLabel(painter, palette, text,
                  QPoint(x0 - 6 - metrics.horizontalAdvance(text), p.y() - metrics.height() / 2));
    }
    for (int k = 0; k <= currentSteps; ++k) {
        const QPoint p = currentAt({0.0, k * currentStep});
        painter.setPen(axes);
        painter.drawLine(p, p - QPoint(4, 0));
        const QString text = scaleText(k * currentStep, currentStep);
        drawLabel(painter, palette, text,
                  QPoint(x0 - 6 - metrics.horizontalAdvance(text), p.y() - metrics.height() / 2));
    }
    for (const int bottom : {speedBottom, currentBottom}) {
        for (int k = 0; k <= steps; ++k) {
            const QPoint p(xAt(k * step), bottom);
            painter.setPen(axes);
            painter.drawLine(p, p + QPoint(0, 4));
            const QString text = scaleText(k * step, step);
            drawLabel(painter, palette, text,
                      QPoint(p.x() - metrics.horizontalAdvance(text) / 2, bottom + 6));
        }
    }
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(QPoint(area.left() + 4, speedTop - metrics.descent() - 4),
                     QStringLiteral("Rotor Speed (%)"));
    painter.drawText(QPoint(area.left() + 4, currentTop - metrics.descent() - 4),
                     QStringLiteral("Line Current (% of full-load current)"));
    const QString timeTitle = QStringLiteral("Time (s), to 90 % speed");
    painter.drawText(QPoint((x0 + xr - metrics.horizontalAdvance(timeTitle)) / 2,
                            area.bottom() - metrics.descent() - 2),
                     timeTitle);
    if (curves.empty()) {
        const QString none = QStringLiteral("No starter starts within every limit");
        painter.drawText(QPoint((x0 + xr - metrics.horizontalAdvance(none)) / 2,
                                (speedTop + speedBottom) / 2),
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
                   paperPalette(), studyTripCurve(study));
    return image;
}

} // namespace kelvara
