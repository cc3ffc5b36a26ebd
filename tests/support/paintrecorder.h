#pragma once
// A paint device that keeps what is painted on it as vectors: each polyline and line with its
// pen's colour, each text with where it starts, in the device's coordinates. A window test
// renders a control onto it to read what the control's painter drew, not the pixels it left.

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPaintEngine;

namespace kelvara {

class PaintRecorder : public QPaintDevice {
public:
    struct Stroke {
        QColor colour;
        QPolygonF points; // two points for a line
    };
    struct Text {
        QString text;
        QPointF baselineStart;
        QFont font;
    };

    explicit PaintRecorder(QSize size);
    ~PaintRecorder() override;

    std::vector<Stroke> strokes;
    std::vector<Text> texts;
    int images = 0; // pixmaps and images drawn

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};

} // namespace kelvara
