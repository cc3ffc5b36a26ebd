// The picture module of kelvara-calc (see graphimage.h): the only part of the tool that needs
// Qt Gui and Svg.

#include "cli/graphimage.h"

#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace kelvara::cli {

namespace {

GraphPicture pictureOf(const TGraphData &samples)
{
    return graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(),
                        fontMeasure(graphFont()), samples);
}

QByteArray pngBytes(const GraphPicture &picture)
{
    QImage image(kGraphClientSize, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("The graph could not be written as PNG");
    return bytes;
}

QByteArray svgBytes(const GraphPicture &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kGraphClientSize);
    generator.setViewBox(QRect(QPoint(0, 0), kGraphClientSize));
    generator.setTitle(QStringLiteral("Graph Start Current"));
    {
        QPainter painter(&generator);
        drawGraphWindow(painter, picture, QGuiApplication::palette());
    }
    return bytes;
}

// The Qt Gui application that fonts and painting need, on the offscreen platform whatever the
// environment says, so that no display is ever opened.
void drawOffscreen(const GraphImageRequest &request)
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

    const GraphPicture picture = pictureOf(*request.samples);
    if (request.png) {
        const QByteArray png = pngBytes(picture);
        request.receive(request.receiver, ImageFormat::Png,
                        reinterpret_cast<const std::uint8_t *>(png.constData()),
                        static_cast<std::size_t>(png.size()));
    }
    if (request.svg) {
        const QByteArray svg = svgBytes(picture);
        request.receive(request.receiver, ImageFormat::Svg,
                        reinterpret_cast<const std::uint8_t *>(svg.constData()),
                        static_cast<std::size_t>(svg.size()));
    }
}

} // namespace

} // namespace kelvara::cli

extern "C" void kelvara_draw_graph_images(const kelvara::cli::GraphImageRequest *request) noexcept
{
    try {
        kelvara::cli::drawOffscreen(*request);
    } catch (const std::exception &e) {
        request->fail(request->receiver, e.what());
    } catch (...) {
        request->fail(request->receiver, "The graph could not be drawn");
    }
}
