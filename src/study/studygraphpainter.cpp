#include "study/studygraphpainter.h"

#include "graph/graphpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kelvara {
namespace {

constexpr int kLeftMargin = 44;
constexpr int kRightMargin = 200; // the legend, at least
constexpr int kTopMargin = 26;
constexpr int kBottomMargin = 40;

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
            curves.push_back({row.starter, row.points, row.currentPoints, row.recommended});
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

QPen curvePen(const ColourScheme &scheme, std::size_t n, bool heavy = false)
{
    QPen pen(studyCurveColour(scheme, n), heavy ? 3.5 : 1.5, kDashes[n % kDashes.size()]);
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

// Where the curves end: "to running speed" when they go on past 90 % speed (the study was given
// the motor's rated speed), "to 90 % speed" otherwise.
QString curvesEnd(const std::vector<StudyCurve> &curves)
{
    const bool pastNinety = std::ranges::any_of(curves, [](const StudyCurve &curve) {
        return !curve.points.empty() && curve.points.back().speed > 90.0 + 1e-9;
    });
    return pastNinety ? QStringLiteral("to running speed") : QStringLiteral("to 90 % speed");
}

} // namespace

QString studyGraphDescription(const std::vector<StudyCurve> &curves, const StudyTripCurve &trip)
{
    QString text = QStringLiteral("Rotor speed against time above, line current against time "
                                  "below, %1, for the starters that start within every limit.")
                       .arg(curvesEnd(curves));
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

StudyTimeScale studyTimeScale(const std::vector<StudyCurve> &curves)
{
    double shortest = 0.0, longest = 0.0;
    for (const StudyCurve &curve : curves) {
        if (curve.points.empty() || !(curve.points.back().time > 0.0))
            continue;
        const double end = curve.points.back().time;
        shortest = shortest > 0.0 ? std::min(shortest, end) : end;
        longest = std::max(longest, end);
    }
    if (!(longest > 0.0) || !std::isfinite(longest))
        return {};
    // A decade and more before the quickest start ends, so that its rise is seen too.
    StudyTimeScale scale;
    scale.first = std::pow(10.0, std::floor(std::log10(shortest)) - 1.0);
    // The longest start's end rounded up to 1, 2 or 5 times a power of ten.
    const double decade = std::pow(10.0, std::floor(std::log10(longest)));
    scale.last = 10.0 * decade;
    for (const double m : {1.0, 2.0, 5.0})
        if (m * decade >= longest * (1.0 - 1e-9)) {
            scale.last = m * decade;
            break;
        }
    if (scale.last <= scale.first)
        scale.last = scale.first * 10.0;
    return scale;
}

namespace {

// A curve's name in the legend, the recommended one saying so.
QString legendText(const std::vector<StudyCurve> &curves, std::size_t n)
{
    return curves[n].recommended ? legendName(curves, n) + QStringLiteral(" (recommended)")
                                 : legendName(curves, n);
}

// The same in short: "soft-300"; the recommended one's bold type says it is.
QString shortLegendText(const std::vector<StudyCurve> &curves, std::size_t n)
{
    const std::string_view name = curves[n].starter.toolName();
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The legend's entries, one under another down the room beside the panels, in a second column
// where one is too short for them all.
struct LegendPlace {
    int left = 0;
    int top = 0;
    int width = 0;
};
std::vector<LegendPlace> legendPlaces(std::size_t count, int left, int top, int bottom,
                                      int width, int lineHeight)
{
    const int step = lineHeight + 4;
    const int perColumn = std::max(1, (bottom - top) / step);
    const int columns = std::max(1, static_cast<int>((count + perColumn - 1) / perColumn));
    const int columnWidth = width / columns;
    std::vector<LegendPlace> places;
    for (std::size_t k = 0; k < count; ++k) {
        const int column = static_cast<int>(k) / perColumn;
        const int row = static_cast<int>(k) % perColumn;
        places.push_back({left + column * columnWidth, top + row * step, columnWidth});
    }
    return places;
}

// One entry: a sample of the line with its marker (none for the trip curve), and the name in the
// text colour; where the entry is too narrow for the name, its short form (the starter as
// kelvara-calc names it), which tells the starters apart where a shortened name would not.
void drawLegendEntry(QPainter &painter, const LegendPlace &place, const QPen &line,
                     std::optional<std::size_t> marker, const QString &longName,
                     const QString &shortName, const QFont &font, const QColor &text)
{
    const QFontMetrics metrics(font);
    const int middle = place.top + metrics.height() / 2;
    const int sample = std::min(30, place.width / 4);
    painter.setPen(line);
    painter.drawLine(QPoint(place.left + 6, middle), QPoint(place.left + 6 + sample, middle));
    if (marker) {
        painter.setPen(QPen(line.color(), 1));
        drawMarker(painter, QPoint(place.left + 6 + sample / 2, middle), *marker);
    }
    painter.setFont(font);
    painter.setPen(text);
    const int textLeft = place.left + 12 + sample;
    const int room = place.left + place.width - textLeft;
    const QString &name = metrics.horizontalAdvance(longName) <= room ? longName : shortName;
    painter.drawText(QPoint(textLeft, place.top + metrics.ascent()),
                     metrics.elidedText(name, Qt::ElideRight, room));
}

} // namespace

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

    // The legend beside the panels as wide as its longest name needs, within bounds.
    QFont emphasis = painter.font();
    emphasis.setBold(true);
    int legendWidth = 0;
    for (std::size_t n = 0; n < curves.size(); ++n)
        legendWidth = std::max(legendWidth,
                               QFontMetrics(curves[n].recommended ? emphasis : painter.font())
                                   .horizontalAdvance(legendText(curves, n)));
    if (drawsTrip(trip))
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(tripLegend(trip)));
    legendWidth = std::min(std::max(legendWidth + 52, kRightMargin),
                           std::max(kRightMargin, area.width() * 9 / 20));
    const int x0 = area.left() + kLeftMargin;
    const int xr = area.right() - legendWidth;
    // Two panels one above the other, each with its title line above and its scale below.
    const int panelGap = kTopMargin + kBottomMargin - 12;
    const int panelHeight = (area.height() - kTopMargin - kBottomMargin - panelGap) / 2;
    const int speedTop = area.top() + kTopMargin;
    const int speedBottom = speedTop + panelHeight;
    const int currentTop = speedBottom + panelGap;
    const int currentBottom = currentTop + panelHeight;

    double highest = 0.0;
    for (const StudyCurve &curve : curves)
        for (const StudyCurrentPoint &p : curve.currents)
            highest = std::max(highest, p.current);
    const StudyTimeScale time = studyTimeScale(curves);
    const double decades = std::log10(time.last / time.first);
    const double currentStep = niceStep(highest > 0.0 ? highest : 100.0, 5.0);
    const int currentSteps = std::max(
        1, static_cast<int>(std::ceil((highest > 0.0 ? highest : 100.0) / currentStep - 1e-9)));
    const double fullCurrent = currentSteps * currentStep;

    // Times before the scale's first (the start itself, at 0 s) at its left edge.
    const auto xAt = [&](double t) {
        const double share = t > time.first ? std::log10(t / time.first) / decades : 0.0;
        return x0 + static_cast<int>(std::lround(share * (xr - x0)));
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

    const std::size_t entries = curves.size() + (drawsTrip(trip) ? 1 : 0);
    const std::vector<LegendPlace> legend = legendPlaces(entries, xr + 4, speedTop, currentBottom,
                                                         area.right() - xr - 4, metrics.height());

    // The recommended starter's curves last, over the others.
    std::vector<std::size_t> order;
    for (std::size_t n = 0; n < curves.size(); ++n)
        if (!curves[n].recommended)
            order.push_back(n);
    for (std::size_t n = 0; n < curves.size(); ++n)
        if (curves[n].recommended)
            order.push_back(n);
    for (const std::size_t n : order) {
        QPolygon speedLine, currentLine;
        for (const StudyTimePoint &p : curves[n].points)
            speedLine << speedAt(p);
        for (const StudyCurrentPoint &p : curves[n].currents)
            currentLine << currentAt(p);
        painter.setPen(curvePen(scheme, n, curves[n].recommended));
        painter.drawPolyline(speedLine);
        painter.drawPolyline(currentLine);
        drawMarkers(painter, scheme, curves[n].points, n, speedAt);
        drawMarkers(painter, scheme, curves[n].currents, n, currentAt);
    }
    for (std::size_t n = 0; n < curves.size(); ++n) {
        drawLegendEntry(painter, legend[n], curvePen(scheme, n, curves[n].recommended), n,
                        legendText(curves, n), shortLegendText(curves, n),
                        curves[n].recommended ? emphasis : graphFont(),
                        palette.color(QPalette::WindowText));
    }
    painter.setFont(graphFont());

    if (drawsTrip(trip)) {
        // From where the curve comes down into the panel to the end of the time scale.
        const double tMin = relayMinimumTripTime(trip.relayClass);
        const double ratio = kRelayTestMultiple * trip.settingPercent / fullCurrent;
        const double first = std::max(tMin * ratio * ratio, time.first);
        QPolygon tripLine;
        if (first < time.last) {
            constexpr int kSteps = 120;
            for (int k = 0; k <= kSteps; ++k) {
                const double t = first
                                 * std::pow(time.last / first, static_cast<double>(k) / kSteps);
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
        drawLegendEntry(painter, legend.back(), tripPen, std::nullopt, tripLegend(trip),
                        QStringLiteral("%1 relay")
                            .arg(QString::fromUtf8(relayClassName(trip.relayClass))),
                        graphFont(), palette.color(QPalette::WindowText));
        painter.setFont(graphFont());
    }

    // The frames, open at the top as the start-current graph's is, and the ticks.
    painter.setPen(QPen(axes, 1, Qt::SolidLine));
    for (const auto &[top, bottom] :
         {std::pair(speedTop, speedBottom), std::pair(currentTop, currentBottom)})
        painter.drawPolyline(
            QPolygon{QPoint(x0, top), QPoint(x0, bottom), QPoint(xr, bottom), QPoint(xr, top)});
    // Scale labels a line apart at least: every 20 % of speed, or fewer on a short panel.
    const auto labelEvery = [&](int spacing, std::initializer_list<int> choices) {
        for (const int every : choices)
            if (every * spacing >= metrics.height())
                return every;
        return *std::prev(choices.end());
    };
    const int speedEvery = labelEvery((speedBottom - speedTop) / 10, {2, 5, 10});
    const int currentEvery =
        labelEvery((currentBottom - currentTop) / currentSteps, {1, 2, 5, currentSteps});
    for (int k = 0; k <= 10; ++k) {
        const QPoint p = speedAt({time.first, 10.0 * k});
        painter.setPen(axes);
        painter.drawLine(p, p - QPoint(4, 0));
        if (k % speedEvery)
            continue;
        const QString text = QString::number(10 * k);
        drawLabel(painter, palette, text,
                  QPoint(x0 - 6 - metrics.horizontalAdvance(text), p.y() - metrics.height() / 2));
    }
    for (int k = 0; k <= currentSteps; ++k) {
        const QPoint p = currentAt({time.first, k * currentStep});
        painter.setPen(axes);
        painter.drawLine(p, p - QPoint(4, 0));
        if (k % currentEvery)
            continue;
        const QString text = scaleText(k * currentStep, currentStep);
        drawLabel(painter, palette, text,
                  QPoint(x0 - 6 - metrics.horizontalAdvance(text), p.y() - metrics.height() / 2));
    }
    // A labelled tick at 1, 2 and 5 times each power of ten on the scale.
    for (const int bottom : {speedBottom, currentBottom}) {
        for (double decade = time.first; decade <= time.last * (1.0 + 1e-9); decade *= 10.0) {
            for (const double m : {1.0, 2.0, 5.0}) {
                const double t = m * decade;
                if (t > time.last * (1.0 + 1e-9))
                    break;
                const QPoint p(xAt(t), bottom);
                painter.setPen(axes);
                painter.drawLine(p, p + QPoint(0, m == 1.0 ? 4 : 3));
                const QString text = scaleText(t, decade);
                // Below the speed scale's "0", which stands half a line below the panel.
                drawLabel(painter, palette, text,
                          QPoint(p.x() - metrics.horizontalAdvance(text) / 2,
                                 bottom + metrics.height() / 2 + 2));
            }
        }
    }
    painter.setPen(palette.color(QPalette::WindowText));
    // Each panel's title above the half line its top scale label takes.
    const int titleRise = metrics.height() / 2 + 2 + metrics.descent();
    painter.drawText(QPoint(area.left() + 4, speedTop - titleRise),
                     QStringLiteral("Rotor Speed (%)"));
    painter.drawText(QPoint(area.left() + 4, currentTop - titleRise),
                     QStringLiteral("Line Current (% of full-load current)"));
    const QString timeTitle = QStringLiteral("Time (s, logarithmic), ") + curvesEnd(curves);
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

void drawStudyReportGraph(QPainter &painter, const std::vector<StudyCurve> &curves,
                          const StudyTripCurve &trip)
{
    drawStudyGraph(painter, QRect(QPoint(0, 0), kStudyReportGraphSize), curves, paperPalette(),
                   trip);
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

ReportImage studyReportImage(const QString &name, const StartingStudy &study)
{
    return {name, kStudyReportGraphSize,
            [curves = studyCurves(study), trip = studyTripCurve(study)](QPainter &painter) {
                drawStudyReportGraph(painter, curves, trip);
            }};
}

} // namespace kelvara
