// The start-current graph window: what it shows for each starter, that a repaint draws the last
// picture and that showing or activating the window computes it again.

#include "app/windowroster.h"
#include "app/windows.h"
#include "graph/graphpainter.h"
#include "graph/tgraphmincurrent.h"
#include "motor/motormodel.h"
#include "support/paintrecorder.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

using namespace kelvara;

namespace {

// The graph is made with the motor window's item and graph, never without them.
static_assert(!std::is_default_constructible_v<TGraphMinCurrent>);
static_assert(!std::is_constructible_v<TGraphMinCurrent, QWidget *>);
static_assert(std::is_constructible_v<TGraphMinCurrent, MotorItemLink, std::function<GraphState()>,
                                      QWidget *>);

// The motor-starting window's speed points after its first calculation with its own defaults:
// row 0 holds 600 % current, 150 % torque and 40 % load torque, every other row 0.
TSpeedPoints defaultSpeedPoints()
{
    MotorTableTexts rows{};
    rows[0] = {"600", "150", "40"};
    MotorStarting state;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, state, {});
    return state.SpeedPoints;
}

// A 37 kW 4-pole fan drive as the motor-starting window's rows give it, in per cent.
TSpeedPoints fanDrive()
{
    const MotorTableTexts rows{{{"650", "200", "15"}, {"640", "190", "5"}, {"630", "185", "5"},
                                {"620", "185", "8"}, {"600", "190", "14"}, {"580", "200", "22"},
                                {"550", "220", "32"}, {"500", "250", "44"}, {"420", "280", "57"},
                                {"300", "260", "72"}}};
    MotorStarting state;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, state, {});
    return state.SpeedPoints;
}

GraphPicture expectedPicture(const TGraphMinCurrent &window, const GraphState &state)
{
    const GraphData data = computeGraphData(state);
    return graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(),
                        fontMeasure(window.font()), data.standstill, data.StartGraphData);
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

struct Segment {
    QPoint from, to;
};

void addPolyline(std::vector<Segment> &out, const std::vector<GraphPoint> &points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        out.push_back({{points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y}});
}

// The pixels of a curve's samples that nothing drawn after it comes near: no later curve, no
// axis line or tick, no scale label and no label of the window. Each must show the curve's
// colour.
std::vector<QPoint> visibleSamples(const TGraphMinCurrent &window, const GraphPicture &picture,
                                   int curve)
{
    const std::vector<GraphPoint> *curves[] = {&picture.curves.current,
                                               &picture.curves.motorTorque,
                                               &picture.curves.loadTorque};
    std::vector<Segment> later;
    for (int c = curve + 1; c < 3; ++c)
        addPolyline(later, *curves[c]);
    addPolyline(later, {picture.axes.frame.begin(), picture.axes.frame.end()});
    for (const GraphLine &tick : picture.axes.ticks)
        later.push_back({{tick.from.x, tick.from.y}, {tick.to.x, tick.to.y}});

    std::vector<QRect> covered;
    const MeasureText measure = fontMeasure(window.font());
    for (const GraphLabel &label : picture.axes.labels) {
        const TextExtent extent = measure(label.text);
        covered.push_back(QRect(label.topLeft.x, label.topLeft.y, extent.width, extent.height));
    }
    for (const QLabel *label : window.findChildren<QLabel *>())
        covered.push_back(label->geometry());

    const QRect client(QPoint(0, 0), kGraphClientSize);
    std::vector<QPoint> samples;
    const std::vector<GraphPoint> &points = *curves[curve];
    // The first point is the origin, under both axes.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint p(points[i].x, points[i].y);
        if (!client.contains(p))
            continue;
        bool hidden = false;
        for (const Segment &s : later)
            hidden = hidden || distanceToSegment(p, s.from, s.to) < 2.0;
        for (const QRect &r : covered)
            hidden = hidden || r.adjusted(-1, -1, 1, 1).contains(p);
        if (!hidden)
            samples.push_back(p);
    }
    return samples;
}

// The curves' colours in `scheme`, in the order of the picture's curves.
std::array<QColor, 3> curveColours(const ColourScheme &scheme)
{
    return {colourOf<QColor>(scheme.currentLine), colourOf<QColor>(scheme.motorTorqueLine),
            colourOf<QColor>(scheme.loadTorqueLine)};
}
const std::array<QColor, 3> kCurveColours = curveColours(kLightScheme);
const char *const kCurveNames[] = {"current", "motor torque", "load torque"};

// How many pixels of `colour` the image has outside the window's labels.
int pixelsOutsideLabels(const QImage &image, const TGraphMinCurrent &window, QColor colour)
{
    int count = 0;
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != colour)
                continue;
            const bool onLabel = std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
                return l->geometry().contains(x, y);
            });
            count += onLabel ? 0 : 1;
        }
    return count;
}

double colourDistance(QColor a, QColor b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The pixel of `area` that differs most from the background.
QColor strongestInk(const QImage &image, QRect area, QColor background)
{
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (colourDistance(c, background) > colourDistance(strongest, background))
                strongest = c;
        }
    return strongest;
}

QImage shot(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TGraphMinCurrentTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;
    std::unique_ptr<Windows> windows_;
    TGraphMinCurrent *w_ = nullptr;

    bool open(int startMethod, const TSpeedPoints &points)
    {
        w_->showFor(startMethod, points);
        return QTest::qWaitForWindowExposed(w_);
    }

private slots:
    void init()
    {
        windows_ = std::make_unique<Windows>(windowRoster());
        w_ = &windows_->get<TGraphMinCurrent>();
        platform_.clear();
        platform_.modalWindows.clear();
    }
    void cleanup() { windows_.reset(); }

    // Under the pointer a tool tip reads the curves at the speed there; away from the curves'
    // span it shows nothing. The readings of each starter are worked in graphdata_test.cpp.
    void aToolTipReadsTheCurvesUnderThePointer_data()
    {
        QTest::addColumn<int>("startMethod");
        QTest::addColumn<int>("speed");     // where the pointer is, in % of synchronous speed
        QTest::addColumn<QString>("reading"); // empty: no tool tip
        QTest::newRow("direct on line at 50 %")
            << kStartDirectOnLine << 50
            << "Speed 50 %\nCurrent 580 % = 116 A\nMotor torque 200 % = 480 N·m\n"
               "Load torque 22 % = 52.8 N·m";
        QTest::newRow("past 90 %") << kStartDirectOnLine << 96 << QString();
    }
    void aToolTipReadsTheCurvesUnderThePointer()
    {
        QFETCH(int, startMethod);
        QFETCH(int, speed);
        QFETCH(QString, reading);
        w_->showFor(startMethod, fanDrive(), {20, 240});
        QVERIFY(QTest::qWaitForWindowExposed(w_));
        const PlotFrame &frame = w_->picture().frame;
        const QPoint at(frame.x0 + speed * (frame.xr - frame.x0) / 100, frame.y0 - 100);
        QHelpEvent help(QEvent::ToolTip, at, w_->mapToGlobal(at));
        QApplication::sendEvent(w_, &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), reading);
        QToolTip::hideText();
        QVERIFY(platform_.messages.isEmpty());
    }

    // A screen reader hears the picture summarised: the starter, the highest current, a stall
    // or changeover, and whether the motor gets to 90 % speed.
    void theAccessibleDescriptionSummarisesThePicture_data()
    {
        QTest::addColumn<int>("startMethod");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("direct on line")
            << kStartDirectOnLine
            << QStringList{"Direct On Line Starter curves. Highest current 649 % = 130 A",
                           "The motor reaches 90 % speed."};
        QTest::newRow("soft starter that stalls")
            << kStartSoftStarter200
            << QStringList{"Constant Current Soft Starter at 200% current.", "The motor stalls at",
                           "The motor does not reach 90 % speed"};
        QTest::newRow("autotransformer on its 50 % tap")
            << kStartAutotransformer50
            << QStringList{"Autotransformer Starter on 50% Tap.",
                           "The starter changes over to full voltage at 8",
                           "The motor reaches 90 % speed."};
    }
    void theAccessibleDescriptionSummarisesThePicture()
    {
        QFETCH(int, startMethod);
        QFETCH(QStringList, says);
        w_->showFor(startMethod, fanDrive(), {20, 240});
        QVERIFY(QTest::qWaitForWindowExposed(w_));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w_);
        QVERIFY(face);
        const QString description = face->text(QAccessible::Description);
        GraphState state;
        state.GraphSpeedPoints = fanDrive();
        state.StartMethod = startMethod;
        state.rating = {20, 240};
        QCOMPARE(description, QString::fromStdString(graphSummary(computeGraphData(state), state)));
        for (const QString &words : says)
            QVERIFY2(description.contains(words), qPrintable(description));
    }

    void createdHiddenWithItsFixedSizeAndEmptyData()
    {
        QVERIFY(w_->isHidden());
        QCOMPARE(w_->objectName(), QStringLiteral("GraphMinCurrent"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("Graph Start Current"));
        QCOMPARE(w_->size(), QSize(632, 426));
        QCOMPARE(w_->minimumSize(), w_->maximumSize());
        QVERIFY(!(w_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w_->graphState().StartMethod, kStartNone);
        // Computed once at creation, before any data: the axes without motor curves.
        QVERIFY(w_->picture().curves.current.empty());
        QVERIFY(w_->picture().curves.motorTorque.empty());
        QCOMPARE(w_->picture().axes.labels.size(), std::size_t{23});
    }

    void showForSetsTheStarterCopiesThePointsAndShowsModal_data()
    {
        QTest::addColumn<int>("startMethod");
        QTest::addColumn<QString>("caption");
        QTest::newRow("direct on line") << 1 << "  Direct On Line Starter curves";
        QTest::newRow("soft starter 200") << 2 << "  Constant Current Soft Starter at 200% current";
        QTest::newRow("soft starter 600") << 10 << "  Constant Current Soft Starter at 600% current";
        QTest::newRow("autotransformer 50") << 20 << "  Autotransformer Starter on 50% Tap";
        QTest::newRow("autotransformer 66") << 21 << "  Autotransformer Starter on 66% Tap";
        QTest::newRow("autotransformer 80") << 22 << "  Autotransformer Starter on 80% Tap";
        QTest::newRow("star-delta") << 25 << "  Star / Delta Starter";
        QTest::newRow("no starter") << 0 << "Graph Start Current";
    }
    void showForSetsTheStarterCopiesThePointsAndShowsModal()
    {
        QFETCH(int, startMethod);
        QFETCH(QString, caption);
        TSpeedPoints points = defaultSpeedPoints();
        points[10] = {1, 2, 3, 4, 5, 6}; // never used, but copied with the rest
        QVERIFY(open(startMethod, points));
        QCOMPARE(w_->windowTitle(), caption);
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("GraphMinCurrent")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(w_->graphState().StartMethod, startMethod);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TSpeedPoint &got = w_->graphState().GraphSpeedPoints[i];
            QCOMPARE(got.Speed, points[i].Speed);
            QCOMPARE(got.MotorCurrent, points[i].MotorCurrent);
            QCOMPARE(got.MotorTorque, points[i].MotorTorque);
            QCOMPARE(got.LoadTorque, points[i].LoadTorque);
            QCOMPARE(got.MinStartCurrent, points[i].MinStartCurrent);
            QCOMPARE(got.MinStartVolt, points[i].MinStartVolt);
        }
    }

    // The plot sits where the window's designed outer size of 638 by 451 puts it: left axis at
    // x 35, torque axis at x 596, baseline at y 392.
    void framePlacedFromTheDesignedOuterSize()
    {
        QVERIFY(open(kStartDirectOnLine, defaultSpeedPoints()));
        const QImage image = shot(*w_);
        for (QPoint p : {QPoint(35, 200), QPoint(35, 391), QPoint(596, 200), QPoint(100, 392),
                         QPoint(500, 392)})
            QVERIFY2(image.pixelColor(p) == QColor(Qt::black),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // No top line.
        QVERIFY(image.pixelColor(400, 0) != QColor(Qt::black));
    }

    void curvesDrawnInTheirColours_data()
    {
        QTest::addColumn<int>("startMethod");
        QTest::addColumn<bool>("noData");
        QTest::newRow("direct on line") << kStartDirectOnLine << false;
        QTest::newRow("soft starter 300, current limited") << kStartSoftStarter300 << false;
        QTest::newRow("soft starter 600") << kStartSoftStarter600 << false;
        QTest::newRow("autotransformer 66") << kStartAutotransformer66 << false;
        QTest::newRow("star-delta") << kStartStarDelta << false;
        QTest::newRow("direct on line, no motor data") << kStartDirectOnLine << true;
    }
    void curvesDrawnInTheirColours()
    {
        QFETCH(int, startMethod);
        QFETCH(bool, noData);
        const TSpeedPoints points = noData ? TSpeedPoints{} : defaultSpeedPoints();
        QVERIFY(open(startMethod, points));
        const QImage image = shot(*w_);
        const GraphPicture expected = expectedPicture(*w_, w_->graphState());
        const std::vector<GraphPoint> *curves[] = {&expected.curves.current,
                                                   &expected.curves.motorTorque,
                                                   &expected.curves.loadTorque};
        for (int c = 0; c < 3; ++c) {
            if (curves[c]->empty()) {
                QCOMPARE(pixelsOutsideLabels(image, *w_, kCurveColours[c]), 0);
                continue;
            }
            const std::vector<QPoint> samples = visibleSamples(*w_, expected, c);
            // With no data the load curve runs along the baseline, under the axis.
            if (!noData)
                QVERIFY2(samples.size() >= 3, kCurveNames[c]);
            for (QPoint p : samples)
                QVERIFY2(image.pixelColor(p) == kCurveColours[c],
                         qPrintable(QStringLiteral("%1 at %2,%3")
                                        .arg(QLatin1String(kCurveNames[c]))
                                        .arg(p.x())
                                        .arg(p.y())));
        }
        if (noData) {
            QVERIFY(expected.curves.current.empty());
            QVERIFY(expected.curves.motorTorque.empty());
        }
    }

    // Each curve is painted from its value at standstill, 0 % speed (the locked-rotor current
    // and torque and the load's breakaway torque under the starter), not from the origin: the
    // first point of each painted polyline, read from what the window's painter drew.
    void curvesStartAtTheirStandstillValues_data()
    {
        // The fan drive at standstill: 650 % current, 200 % torque, 15 % load torque.
        QTest::addColumn<int>("startMethod");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("torque");
        QTest::newRow("direct on line") << kStartDirectOnLine << 650.0 << 200.0;
        QTest::newRow("soft starter 400") << kStartSoftStarter400 << 400.0
                                          << 200.0 * (400.0 / 650.0) * (400.0 / 650.0);
        QTest::newRow("autotransformer 80") << kStartAutotransformer80 << 650.0 * 0.64
                                            << 200.0 * 0.64;
        QTest::newRow("star-delta") << kStartStarDelta << 650.0 * 0.58 * 0.58
                                    << 200.0 * 0.58 * 0.58;
    }
    void curvesStartAtTheirStandstillValues()
    {
        QFETCH(int, startMethod);
        QFETCH(double, current);
        QFETCH(double, torque);
        QVERIFY(open(startMethod, fanDrive()));
        auto *drawing = w_->findChild<QWidget *>(QStringLiteral("GraphPicture"));
        QVERIFY(drawing);
        PaintRecorder recorder(drawing->size());
        drawing->render(&recorder);

        // The designed plot: x0 = 638 div 18, y0 = Trunc(0.87 · 451).
        const int x0 = 35;
        const int y0 = 392;
        const struct {
            const char *name;
            QColor colour;
            double value, fullScale;
        } curves[] = {
            {"current", colourOf<QColor>(kLightScheme.currentLine), current, 900.0},
            {"motor torque", colourOf<QColor>(kLightScheme.motorTorqueLine), torque, 300.0},
            {"load torque", colourOf<QColor>(kLightScheme.loadTorqueLine), 15.0, 300.0},
        };
        for (const auto &curve : curves) {
            const auto stroke = std::find_if(
                recorder.strokes.begin(), recorder.strokes.end(),
                [&](const PaintRecorder::Stroke &s) { return s.colour == curve.colour; });
            QVERIFY2(stroke != recorder.strokes.end(), curve.name);
            // The standstill point, then one point per 1 % of speed to 90 %.
            QCOMPARE(stroke->points.size(), 91);
            const QPointF first = stroke->points.front();
            QCOMPARE(first.x(), double(x0));
            QVERIFY2(std::abs(first.y() - (y0 - curve.value * y0 / curve.fullScale)) <= 1.0,
                     qPrintable(QStringLiteral("%1 starts at %2").arg(curve.name).arg(first.y())));
            QVERIFY2(first.y() < y0, curve.name);
            QCOMPARE(stroke->points[1].x(), double(x0 + 1 * (596 - x0) / 100));
        }
    }

    // The star-delta changeover draws the motor curves as an unbroken spike up to the top edge
    // of the plot; the torque curve, drawn after the current curve, is on top.
    void starDeltaChangeoverReachesTheTopEdge()
    {
        QVERIFY(open(kStartStarDelta, defaultSpeedPoints()));
        const QImage image = shot(*w_);
        const GraphPicture &picture = w_->picture();
        int spikeX = -1;
        for (const GraphPoint &p : picture.curves.motorTorque)
            if (p.y == 0)
                spikeX = p.x;
        QVERIFY(spikeX > picture.frame.x0);
        QCOMPARE(image.pixelColor(spikeX, 0), colourOf<QColor>(kLightScheme.motorTorqueLine));
        for (int y = 0; y < picture.frame.y0 / 2; ++y) {
            bool inked = false;
            for (int x = spikeX - 8; x <= spikeX + 8; ++x)
                inked = inked || image.pixelColor(x, y) == colourOf<QColor>(kLightScheme.motorTorqueLine)
                        || image.pixelColor(x, y) == colourOf<QColor>(kLightScheme.currentLine);
            QVERIFY2(inked, qPrintable(QStringLiteral("row %1").arg(y)));
        }
    }

    void fixedTextsInPlaceAndColourWithoutOverlap()
    {
        QVERIFY(open(kStartDirectOnLine, defaultSpeedPoints()));
        const QImage image = shot(*w_);
        const QRect client(QPoint(0, 0), kGraphClientSize);
        const MeasureText measure = fontMeasure(w_->font());
        std::vector<QRect> taken;
        for (const GraphLabel &label : w_->picture().axes.labels) {
            const TextExtent extent = measure(label.text);
            taken.push_back(QRect(label.topLeft.x, label.topLeft.y, extent.width, extent.height));
        }
        for (const GraphFixedText &fixed : kGraphFixedTexts) {
            const QString name = QString::fromLatin1(fixed.name.data(),
                                                     static_cast<qsizetype>(fixed.name.size()));
            const auto *label = w_->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), QString::fromLatin1(fixed.text.data(),
                                                        static_cast<qsizetype>(fixed.text.size())));
            // Where the window was laid out, or as little to the left as keeps it whole.
            QCOMPARE(label->y(), fixed.topLeft.y);
            QVERIFY2(label->x() <= fixed.topLeft.x, qPrintable(name));
            QVERIFY2(label->x() == fixed.topLeft.x || label->geometry().right() >= client.right() - 4,
                     qPrintable(name));
            // Drawn whole: inside the window and clear of every scale label and other text.
            const QRect drawn(label->pos(), label->fontMetrics().size(0, label->text()));
            QVERIFY2(client.contains(drawn), qPrintable(name));
            for (const QRect &other : taken)
                QVERIFY2(!drawn.intersects(other), qPrintable(name));
            taken.push_back(drawn);

            const QColor colour = fixed.legend ? colourOf<QColor>(kLightScheme.*fixed.colour)
                                               : w_->palette().color(QPalette::WindowText);
            QCOMPARE(label->palette().color(QPalette::WindowText), colour);
            // The text is smoothed into the background: its strongest pixel has the colour.
            const QColor ink = strongestInk(image, drawn, w_->palette().color(QPalette::Window));
            QVERIFY2(colourDistance(ink, colour) < 40,
                     qPrintable(name + QStringLiteral(" inked in ") + ink.name()));
        }
    }

    // A repaint draws the last picture; it does not compute a new one from changed input.
    void repaintRestoresTheLastPicture()
    {
        QVERIFY(open(kStartDirectOnLine, defaultSpeedPoints()));
        const QImage first = shot(*w_);
        QVERIFY(pixelsOutsideLabels(first, *w_, colourOf<QColor>(kLightScheme.currentLine)) > 0);

        w_->graphState().StartMethod = kStartStarDelta;
        w_->repaint();
        QCOMPARE(shot(*w_), first);
        QCOMPARE(w_->picture().curves.current,
                 expectedPicture(*w_, {defaultSpeedPoints(), kStartDirectOnLine}).curves.current);
    }

    void activationComputesAgain()
    {
        w_->graphState() = {defaultSpeedPoints(), kStartDirectOnLine};
        QVERIFY(test::showAndActivate(w_));
        const QImage directOnLine = shot(*w_);

        QWidget other;
        QVERIFY(test::showAndActivate(&other));
        w_->graphState().StartMethod = kStartStarDelta;
        QCOMPARE(shot(*w_), directOnLine);

        QVERIFY(test::showAndActivate(w_));
        const GraphPicture expected = expectedPicture(*w_, w_->graphState());
        QCOMPARE(w_->picture().curves.current, expected.curves.current);
        QCOMPARE(w_->picture().curves.motorTorque, expected.curves.motorTorque);
        QVERIFY(shot(*w_) != directOnLine);
    }

    // A current so large that the samples overflow is refused while they are computed, naming
    // the starter of the caption, and leaves an empty picture instead of a broken graph.
    void overflowingSamplesShowTheOverflowAndAnEmptyPicture()
    {
        TSpeedPoints points = defaultSpeedPoints();
        points[0].MotorCurrent = 1e307;
        QVERIFY(open(kStartStarDelta, points));
        QVERIFY(test::showAndActivate(w_));
        QCOMPARE(w_->windowTitle(), QStringLiteral("  Star / Delta Starter"));
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow in the graph for the "
                                "Star / Delta Starter."));
        QVERIFY(w_->picture().curves.current.empty());
        QVERIFY(w_->picture().axes.labels.empty());
        QCOMPARE(pixelsOutsideLabels(shot(*w_), *w_, QColor(Qt::black)), 0);
        QCOMPARE(pixelsOutsideLabels(shot(*w_), *w_, colourOf<QColor>(kLightScheme.currentLine)), 0);
    }

    // Speed points that cannot be drawn end the computation with the error box once, leave an
    // empty picture, and do not raise the box again each time it gives the activation back.
    void undrawableInputShowsOneErrorAndAnEmptyPicture()
    {
        TSpeedPoints points = defaultSpeedPoints();
        points[3].MotorCurrent = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(open(kStartDirectOnLine, points));
        QVERIFY(test::showAndActivate(w_));
        QWidget other;
        QVERIFY(test::showAndActivate(&other));
        QVERIFY(test::showAndActivate(w_));
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Invalid floating point operation."));
        QVERIFY(w_->picture().curves.loadTorque.empty());
        QVERIFY(w_->picture().axes.labels.empty());
        QCOMPARE(pixelsOutsideLabels(shot(*w_), *w_, QColor(Qt::black)), 0);

        w_->hide();
        QVERIFY(open(kStartDirectOnLine, defaultSpeedPoints()));
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(!w_->picture().curves.current.empty());
    }

    // On a dark desktop the curves, the axes, the legends and the focus frame take the dark
    // scheme's colours, others than the light ones, each standing out from the window colour it
    // is drawn on; back on a light desktop the window is drawn as it was.
    void aDarkPaletteDrawsInColoursThatStandOut()
    {
        QVERIFY(open(kStartDirectOnLine, defaultSpeedPoints()));
        const QImage light = shot(*w_);
        const GraphPicture expected = expectedPicture(*w_, w_->graphState());
        const auto contrast = [](QColor a, QColor b) { return contrastRatio(rgbOf(a), rgbOf(b)); };
        const auto legend = [this](const GraphFixedText &fixed) {
            return test::control<QLabel>(w_, QString::fromLatin1(fixed.name.data(),
                                                                 static_cast<qsizetype>(
                                                                     fixed.name.size())));
        };
        {
            test::ApplicationPalette dark(test::darkPalette());
            const QColor window = w_->palette().color(QPalette::Window);
            QCOMPARE(window, QColor(0x32, 0x32, 0x32));
            const QImage image = shot(*w_);
            const std::array<QColor, 3> colours = curveColours(kDarkScheme);
            for (int c = 0; c < 3; ++c) {
                QVERIFY2(colours[c] != kCurveColours[c], kCurveNames[c]);
                QVERIFY2(contrast(colours[c], window) >= 3.0, kCurveNames[c]);
                const std::vector<QPoint> samples = visibleSamples(*w_, expected, c);
                QVERIFY2(samples.size() >= 3, kCurveNames[c]);
                for (QPoint p : samples) {
                    QCOMPARE(light.pixelColor(p), kCurveColours[c]);
                    QCOMPARE(image.pixelColor(p), colours[c]);
                }
            }
            const QColor axes = image.pixelColor(35, 200);
            QCOMPARE(axes, colourOf<QColor>(kDarkScheme.axes));
            QVERIFY(contrast(axes, window) >= 3.0);
            for (const GraphFixedText &fixed : kGraphFixedTexts) {
                if (!fixed.legend)
                    continue;
                const QColor colour = legend(fixed)->palette().color(QPalette::WindowText);
                QCOMPARE(colour, colourOf<QColor>(kDarkScheme.*fixed.colour));
                QVERIFY2(contrast(colour, window) >= 4.5, fixed.name.data());
                const QRect drawn(legend(fixed)->pos(),
                                  legend(fixed)->fontMetrics().size(0, legend(fixed)->text()));
                QVERIFY2(colourDistance(strongestInk(image, drawn, window), colour) < 40,
                         fixed.name.data());
            }
            // The picture has the focus; the dark desktop's selection colour hardly stands out
            // from its windows, so the frame is drawn in the scheme's focus colour.
            QVERIFY(contrast(w_->palette().color(QPalette::Highlight), window) < 3.0);
            const QColor focus = colourOf<QColor>(kDarkScheme.focusMark);
            QVERIFY(contrast(focus, window) >= 3.0);
            int framePixels = 0;
            for (int x = 0; x < image.width(); ++x)
                framePixels += image.pixelColor(x, 1) == focus ? 1 : 0;
            QVERIFY2(framePixels > image.width() / 4, qPrintable(QString::number(framePixels)));
        }
        QCOMPARE(shot(*w_), light);
        for (const GraphFixedText &fixed : kGraphFixedTexts)
            if (fixed.legend)
                QCOMPARE(legend(fixed)->palette().color(QPalette::WindowText),
                         colourOf<QColor>(kLightScheme.*fixed.colour));
    }
};

KELVARA_WINDOW_TEST_MAIN(TGraphMinCurrentTest)
#include "tgraphmincurrent_test.moc"
