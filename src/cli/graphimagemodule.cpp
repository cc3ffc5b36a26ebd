// The picture module of kelvara-calc (see graphimage.h): the only part of the tool that needs
// Qt Gui and Svg.

#include "cli/graphimage.h"

#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "graph/graphpictures.h"
#include "report/reportrender.h"
#include "study/studygraphpainter.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include <cstdio>
#include <exception>
#include <functional>
#include <vector>
#include <stdexcept>
#include <utility>

namespace kelvara::cli {

namespace {

// The Qt Gui application that fonts and painting need, on the offscreen platform whatever the
// environment says, so that no display is ever opened; `work` runs while it lives.
template <class Work>
void offscreen(Work &&work)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the tool's own errors only: Qt's notes about the session (no
    // runtime folder, no font it was asked for) are not the user's concern.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    });
    // QGuiApplication keeps references to both for its whole life.
    char programName[] = "kelvara-calc";
    int argc = 1;
    char *argv[] = {programName, nullptr};
    const QGuiApplication application(argc, argv);
    work();
}

std::vector<StudyCurve> studyCurvesOf(const StudyImage &study)
{
    std::vector<StudyCurve> curves;
    for (int n = 0; n < study.curveCount; ++n) {
        const StudyImageCurve &curve = study.curves[n];
        curves.push_back(
            {Starter::ofCode(curve.StartMethod),
             std::vector<StudyTimePoint>(curve.points, curve.points + curve.count),
             std::vector<StudyCurrentPoint>(curve.currents, curve.currents + curve.currentCount),
             curve.recommended});
    }
    return curves;
}

void drawOffscreen(const GraphImageRequest &request)
{
    QSize size = kGraphPictureSize;
    QString title = QString::fromLatin1(kGraphWindowTitle);
    PictureDrawing drawing;
    if (request.study) {
        size = kStudyGraphSize;
        title = QString::fromLatin1(kStartingStudyTitle);
        drawing = [curves = studyCurvesOf(*request.study),
                   trip = request.study->trip](QPainter &painter) {
            drawStudyGraph(painter, QRect(QPoint(0, 0), kStudyGraphSize), curves,
                           paperPalette(), trip);
        };
    } else {
        const QString starter = QString::fromUtf8(request.starter ? request.starter : "");
        title = starter;
        drawing = [picture = graphPictureOf(*request.standstill, *request.samples), starter](QPainter &painter) {
            drawGraphPicture(painter, picture, starter);
        };
    }
    if (request.png) {
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            drawing(painter);
        }
        const QByteArray png = pngBytes(image);
        request.receive(request.receiver, ImageFormat::Png,
                        reinterpret_cast<const std::uint8_t *>(png.constData()),
                        static_cast<std::size_t>(png.size()));
    }
    if (request.svg) {
        const QByteArray svg = svgBytes(size, title, drawing);
        request.receive(request.receiver, ImageFormat::Svg,
                        reinterpret_cast<const std::uint8_t *>(svg.constData()),
                        static_cast<std::size_t>(svg.size()));
    }
}

void writePdf(const ReportPdfRequest &request)
{
    QList<ReportImage> images;
    for (std::size_t i = 0; i < request.graphCount; ++i) {
        const ReportGraphRequest &graph = request.graphs[i];
        images.append(reportGraphImage(QString::fromUtf8(graph.name), *graph.standstill,
                                       *graph.samples,
                                       QString::fromUtf8(graph.starter ? graph.starter : "")));
    }
    for (std::size_t i = 0; i < request.studyCount; ++i) {
        const ReportStudyRequest &study = request.studies[i];
        images.append({QString::fromUtf8(study.name), kStudyReportGraphSize,
                       [curves = studyCurvesOf(*study.study),
                        trip = study.study->trip](QPainter &painter) {
                           drawStudyReportGraph(painter, curves, trip);
                       }});
    }
    if (request.receivePictureSvg)
        for (qsizetype i = 0; i < images.size(); ++i) {
            const QByteArray svg = svgBytes(images[i].size, images[i].name, images[i].drawing);
            request.receivePictureSvg(request.receiver, static_cast<std::size_t>(i),
                                      reinterpret_cast<const std::uint8_t *>(svg.constData()),
                                      static_cast<std::size_t>(svg.size()));
        }
    if (request.html == nullptr)
        return;
    ReportHeader header;
    if (const ReportHeaderTexts *h = request.header)
        header = {h->program,
                  h->version,
                  h->dateTime,
                  {h->project, h->document, h->tag, h->preparedBy, h->checkedBy, h->revision,
                   h->note}};
    const QByteArray pdf = reportPdf(QString::fromUtf8(request.html), images,
                                     QString::fromUtf8(request.title),
                                     QPageSize(request.letter ? QPageSize::Letter : QPageSize::A4),
                                     header);
    request.receive(request.receiver, reinterpret_cast<const std::uint8_t *>(pdf.constData()),
                    static_cast<std::size_t>(pdf.size()));
}

// Runs `work` offscreen for a request from the tool, handing any failure back through the
// request's own `fail` with its message, or with `otherwise` when it carries none: nothing may
// leave the module as an exception.
template <class Request, class Work>
void answer(const Request &request, Work &&work, const char *otherwise) noexcept
{
    try {
        offscreen(std::forward<Work>(work));
    } catch (const std::exception &e) {
        request.fail(request.receiver, e.what());
    } catch (...) {
        request.fail(request.receiver, otherwise);
    }
}

} // namespace

} // namespace kelvara::cli

extern "C" void kelvara_write_report_pdf(const kelvara::cli::ReportPdfRequest *request) noexcept
{
    kelvara::cli::answer(
        *request, [request] { kelvara::cli::writePdf(*request); },
        "The report could not be written");
}

extern "C" void kelvara_draw_graph_images(const kelvara::cli::GraphImageRequest *request) noexcept
{
    kelvara::cli::answer(
        *request, [request] { kelvara::cli::drawOffscreen(*request); },
        "The graph could not be drawn");
}
