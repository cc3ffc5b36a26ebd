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
#include <memory>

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
    image.save(&buffer, "PNG");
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

} // namespace

std::vector<std::uint8_t> graphImage(ImageFormat format, const TGraphData &samples)
{
    const GraphPicture picture = pictureOf(samples);
    const QByteArray bytes = format == ImageFormat::Png ? pngBytes(picture) : svgBytes(picture);
    return {bytes.begin(), bytes.end()};
}

OffscreenGui::OffscreenGui(char *programName)
    : argv_{programName, nullptr}
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the tool's own errors only: Qt's notes about the session (no
    // runtime folder, no font it was asked for) are not the user's concern.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    });
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenGui::~OffscreenGui() = default;

} // namespace kelvara::cli
