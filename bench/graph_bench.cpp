// What the start-current graph costs when it is opened or activated: its numbers, the picture
// laid out from the window size in the window's font, and the whole client area painted into an
// image by the routine the window paints with. Qt Gui on the offscreen platform; run with
// scripts/bench.

#include "benchgraph.h"
#include "graph/graphpainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <benchmark/benchmark.h>

namespace kelvara {
namespace {

// A redraw alone: the picture already computed, painted into an image.
void GraphDrawing(benchmark::State &state)
{
    const GraphData data = computeGraphData(bench::starDeltaGraph());
    const GraphPicture picture = graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(),
                                              fontMeasure(graphFont()), data.standstill,
                                              data.StartGraphData);
    QImage image(kGraphClientSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(GraphDrawing);

// Everything the window does when it becomes active: numbers, picture, painting.
void GraphDataAndDrawing(benchmark::State &state)
{
    const GraphState graph = bench::starDeltaGraph();
    QImage image(kGraphClientSize, QImage::Format_RGB32);
    for (auto _ : state) {
        const GraphData data = computeGraphData(graph);
        const GraphPicture picture =
            graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(),
                         fontMeasure(graphFont()), data.standstill, data.StartGraphData);
        QPainter painter(&image);
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(GraphDataAndDrawing);

} // namespace
} // namespace kelvara

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
