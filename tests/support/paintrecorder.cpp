#include "support/paintrecorder.h"

#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>

namespace kelvara {

class PaintRecorder::Engine : public QPaintEngine {
public:
    explicit Engine(PaintRecorder &device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , device_(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &changed) override
    {
        if (changed.state() & QPaintEngine::DirtyPen)
            pen_ = changed.pen();
        if (changed.state() & QPaintEngine::DirtyTransform)
            transform_ = changed.transform();
        if (changed.state() & QPaintEngine::DirtyFont)
            font_ = changed.font();
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (mode != PolylineMode)
            return;
        QPolygonF line;
        for (int i = 0; i < count; ++i)
            line << transform_.map(points[i]);
        device_.strokes.push_back({pen_.color(), line});
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> real(points, points + count);
        drawPolygon(real.data(), count, mode);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            device_.strokes.push_back(
                {pen_.color(), QPolygonF{transform_.map(lines[i].p1()), transform_.map(lines[i].p2())}});
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        device_.texts.push_back({item.text(), transform_.map(p), item.font()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++device_.images; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        ++device_.images;
    }

private:
    PaintRecorder &device_;
    QPen pen_;
    QFont font_;
    QTransform transform_;
};

PaintRecorder::PaintRecorder(QSize size)
    : size_(size)
    , engine_(std::make_unique<Engine>(*this))
{
}

PaintRecorder::~PaintRecorder() = default;

QPaintEngine *PaintRecorder::paintEngine() const
{
    return engine_.get();
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 1 << 24;
    case PdmWidthMM:
        return size_.width() * 254 / 960;
    case PdmHeightMM:
        return size_.height() * 254 / 960;
    }
    return 0;
}

} // namespace kelvara
