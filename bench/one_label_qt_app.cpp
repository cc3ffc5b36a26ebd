// A second baseline for start-up: the Qt program showing one window with one line of text.
// Against the empty window it shows what any text costs a Qt program before the first window
// is drawn (the font database, the first font, shaping), which the empty window never pays.

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Busbar Current Rating"));
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
