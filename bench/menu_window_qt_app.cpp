// The baseline for start-up: a Qt Widgets program that shows one main window with a menu bar of
// the program's size (six menus, thirty entries in all) and ends as soon as the event loop first
// falls idle.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    for (int menu = 1; menu <= 6; ++menu) {
        QMenu *items = window.menuBar()->addMenu(QStringLiteral("Menu &%1").arg(menu));
        for (int item = 1; item <= 4; ++item)
            items->addAction(QStringLiteral("Item %1.%2").arg(menu).arg(item));
    }
    window.setCentralWidget(new QWidget);
    window.setFixedSize(410, 264);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
