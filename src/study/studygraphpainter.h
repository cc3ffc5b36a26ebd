#pragma once
// The starting study's graph: rotor speed against time for every starter that starts, drawn in
// the start-current graph's style (graph/graphpainter.h): a black frame with ticks, scale labels
// on the button face, one thin line per curve in its own colour and a legend in the same colours.
// The study window paints with it and kelvara-calc draws its pictures with it.

#include "study/startingstudy.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;
class QPalette;

namespace kelvara {

// The picture's size in the window and in the command-line tool's pictures.
inline constexpr QSize kStudyGraphSize{kStudyGraphWidth, kStudyGraphHeight};

struct StudyCurve {
    int StartMethod = 0;
    std::vector<StudyTimePoint> points;
};

// The curves the graph shows: the starters that start within every limit, in the rows' order.
std::vector<StudyCurve> studyCurves(const StartingStudy &study);

// The colour of the n-th curve.
QColor studyCurveColour(std::size_t n);

// The whole graph inside `area`, in graphFont(): the window colour of `palette`, the frame and
// scales (time in seconds, speed 0 % to 100 %), the curves, the legend. With no curve it says
// that no starter starts within every limit.
void drawStudyGraph(QPainter &painter, const QRect &area, const std::vector<StudyCurve> &curves,
                    const QPalette &palette);

// The graph of `study` as a picture of kStudyGraphSize at `scale` times its pixels, in the
// application's palette.
QImage studyGraphImage(const StartingStudy &study, qreal scale = 1.0);

} // namespace kelvara
