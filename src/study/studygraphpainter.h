#pragma once
// The starting study's graph: rotor speed against time above, the line current against time
// below, for every starter that starts, drawn in the start-current graph's style
// (graph/graphpainter.h): frames with ticks in the axis colour and scale labels on the button
// face. Each starter's lines have their own colour of the palette's colour scheme (3:1 at least
// against the window colour, core/colourscheme.h), dash pattern and marker, so that runs that
// lie on one another can still be told apart; the legend names them, and a starter whose run
// equals an earlier one's says so.
// The study window paints with it and kelvara-calc draws its pictures with it.

#include "core/colourscheme.h"
#include "report/reportrender.h"
#include "study/startingstudy.h"
#include "study/studysheet.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;
class QPalette;

namespace kelvara {

// The picture's size in the window and in the command-line tool's pictures.
inline constexpr QSize kStudyGraphSize{kStudyGraphWidth, kStudyGraphHeight};

struct StudyCurve {
    Starter starter;
    std::vector<StudyTimePoint> points;
    std::vector<StudyCurrentPoint> currents;
    bool recommended = false; // drawn heavier, and named so in the legend
};

// The curves the graph shows: the starters that start within every limit, in the rows' order.
std::vector<StudyCurve> studyCurves(const StartingStudy &study);

// The colour of the n-th curve in `scheme`.
QColor studyCurveColour(const ColourScheme &scheme, std::size_t n);

// The n-th curve's line in words: "red solid line with circles".
QString studyCurveStyleName(std::size_t n);

// The time scale: from `first` to `last` seconds, both powers of ten, holding every curve's end.
struct StudyTimeScale {
    double first = 0.1;
    double last = 10.0;
};
StudyTimeScale studyTimeScale(const std::vector<StudyCurve> &curves);

// The index of the earlier curve whose run (speed and current against time) equals curve n's.
std::optional<std::size_t> sameRunAs(const std::vector<StudyCurve> &curves, std::size_t n);

// The graph for a screen reader: what it shows, then each curve as its legend names it with its
// line and its time to 90 % speed, then the relay's trip curve when there is one.
QString studyGraphDescription(const std::vector<StudyCurve> &curves,
                              const StudyTripCurve &trip = {});

// The whole graph inside `area`, in graphFont(): the window colour of `palette` and the colours
// of its scheme, the frame and scales (time in seconds on a logarithmic scale, so that starts of
// a fraction of a second and of a minute are both seen; speed 0 % to 100 %), the curves (the
// recommended starter's heavier), the legend, one entry under another and in two columns where
// the graph is too short for one, and the relay's trip curve (t = t_min · (7.2 / m)²) over the
// line current, so that a start is seen to pass under it. With no curve it says that no starter
// starts within every limit.
void drawStudyGraph(QPainter &painter, const QRect &area, const std::vector<StudyCurve> &curves,
                    const QPalette &palette, const StudyTripCurve &trip = {});

// The graph of `study` as a picture of kStudyGraphSize at `scale` times its pixels, black on
// white as pictures are (paperPalette).
QImage studyGraphImage(const StartingStudy &study, qreal scale = 1.0);

// The report's size of the graph (kStudyReportGraphWidth by kStudyReportGraphHeight), and its
// drawing at that size, black on white.
inline constexpr QSize kStudyReportGraphSize{kStudyReportGraphWidth, kStudyReportGraphHeight};
void drawStudyReportGraph(QPainter &painter, const std::vector<StudyCurve> &curves,
                          const StudyTripCurve &trip);
// The study's graph as a picture of a report, named `name`: drawn at the report's size.
ReportImage studyReportImage(const QString &name, const StartingStudy &study);

} // namespace kelvara
