// Draws the vector application icon into PNG files, one a size, at build time:
//   kelvara-icon-pixmaps <icon.svg> <folder> <size>...  →  <folder>/<size>.png
// The program's window icon is made of these pictures, which the toolkit reads with its own
// PNG reader: a vector icon would load the SVG libraries at every start.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fputs("usage: kelvara-icon-pixmaps <icon.svg> <folder> <size>...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    if (!icon.isValid()) {
        std::fprintf(stderr, "kelvara-icon-pixmaps: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "kelvara-icon-pixmaps: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        icon.render(&painter);
        painter.end();
        const QString path = folder.filePath(QString::number(size) + QStringLiteral(".png"));
        if (!picture.save(path)) {
            std::fprintf(stderr, "kelvara-icon-pixmaps: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
