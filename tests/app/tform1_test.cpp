// The application shell: start-up, the main window and its menu, the error box, ending.

#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "support/windowtest.h"
#include "ui/calculatorwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace kelvara;

namespace {

// An object whose event handler fails, as a calculation can.
class FailingHandler : public QObject {
public:
    explicit FailingHandler(const char *message) : message_(message) {}
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error(message_);
        return QObject::event(e);
    }

private:
    const char *message_;
};

QStringList captions(const QList<QAction *> &actions)
{
    QStringList out;
    for (const QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class TForm1Test : public test::WindowTest {
    Q_OBJECT


private slots:
    void init()
    {
        KelvaraApplication::instance()->setHelpFile(QString::fromLatin1(kStartupHelpFile));
        createWindows();
    }
    void cleanup() { destroyWindows(); }

    void startUpNamesTheApplicationAndCreatesHiddenWindows()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Kelvara Calculations"));
        QCOMPARE(KelvaraApplication::instance()->helpFile(),
                 QStringLiteral("C:\\KELVARA\\KELVARA32\\KELVARA.HLP"));
        QVERIFY(windows_->BBRating->isHidden());
        QCOMPARE(windows_->BBRating->bwidth->text(), QStringLiteral("12.0"));
    }

    void mainWindowHasItsCaptionSizeAndTitles()
    {
        TForm1 &main = *windows_->Form1;
        QVERIFY(test::showAndActivate(&main));
        QCOMPARE(main.windowTitle(), QStringLiteral("  Kelvara Calculations"));
        QCOMPARE(main.centralWidget()->size(), QSize(410, 242));
        QCOMPARE(main.minimumSize(), main.maximumSize());
        QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList texts;
        for (const QLabel *label : main.findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Busbar and Powerfactor")));
        QVERIFY(texts.contains(QStringLiteral("Calculations")));
        // All six entries fit on the menu bar: none is pushed into an overflow button.
        const QMenuBar *bar = main.menuBar();
        const QList<QAction *> entries = bar->actions();
        QCOMPARE(entries.size(), 6);
        for (QAction *entry : entries)
            QVERIFY2(bar->actionGeometry(entry).right() < bar->width(),
                     qPrintable(entry->text()));
    }

    void menuBarHasEveryEntryWithItsMnemonics()
    {
        const TForm1 &main = *windows_->Form1;
        QCOMPARE(captions(main.menuBar()->actions()),
                 (QStringList{"&Busbar", "&Cable", "PowerFactor", "Motor Starting",
                              "Conversions", "&Help"}));
        QCOMPARE(captions(main.Calculate1->actions()),
                 (QStringList{"&Rating", "&Dissipation", "&Voltage Drop", "-", "&Exit"}));
        QCOMPARE(captions(main.Cable1->actions()), (QStringList{"Rating", "Voltage Drop"}));
        QCOMPARE(captions(main.PowerFactor1->actions()),
                 (QStringList{"About &pf correction", "&Calculate correction"}));
        QVERIFY(main.MotorStarting1->menu() == nullptr);
        QCOMPARE(captions(main.Conversion->actions()),
                 (QStringList{"Area", "Length", "Mass", "Pressure", "Torque", "Volume"}));
        QCOMPARE(captions(main.Help1->actions()),
                 (QStringList{"Contents", "Introduction", "-", "&About"}));
    }

    void everyControlHasAUniqueAccessibleName()
    {
        int windowsChecked = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!qobject_cast<CalculatorWindow *>(window))
                continue;
            ++windowsChecked;
            QStringList names;
            QList<QWidget *> controls;
            for (QWidget *w : window->findChildren<QLineEdit *>())
                controls << w;
            for (QWidget *w : window->findChildren<QAbstractButton *>())
                controls << w;
            for (QWidget *w : window->findChildren<QAbstractItemView *>())
                controls << w;
            for (QWidget *control : controls) {
                const QString name = control->accessibleName().isEmpty()
                                         ? qobject_cast<QAbstractButton *>(control)
                                               ? qobject_cast<QAbstractButton *>(control)->text()
                                               : QString()
                                         : control->accessibleName();
                QVERIFY2(!name.isEmpty(), qPrintable(window->objectName() + QLatin1Char('.')
                                                      + control->objectName()));
                QVERIFY2(!names.contains(name),
                         qPrintable(window->objectName() + QStringLiteral(": ") + name));
                names << name;
            }
        }
        QCOMPARE(windowsChecked, 14); // every calculator window built so far
    }

    void busbarRatingSetsPresetsCalculatesAndShows()
    {
        TBBRating &rating = *windows_->BBRating;
        rating.bwidth->setValue(20);
        rating.bThickness->setValue(5);
        windows_->Form1->Rating1->trigger();
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QVERIFY(rating.isVisible());
        QCOMPARE(rating.bwidth->text(), QStringLiteral("12.0"));
        QCOMPARE(rating.bThickness->text(), QStringLiteral("3.0"));
        QCOMPARE(rating.AlRating->text(), QStringLiteral("101.2"));
        QCOMPARE(rating.CuRating->text(), QStringLiteral("168.4"));
    }

    void errorsEscapingAHandlerAreShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("without a stop") << "Floating point overflow" << "Floating point overflow.";
        QTest::newRow("with a stop") << "Done." << "Done.";
    }
    void errorsEscapingAHandlerAreShownAndTheProgramGoesOn()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const QByteArray text = message.toUtf8();
        FailingHandler handler(text.constData());
        QEvent event(QEvent::User);
        QCOMPARE(QApplication::sendEvent(&handler, &event), false);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.messages.back().title, QStringLiteral("Kelvara Calculations"));
        QCOMPARE(platform_.messages.back().text, shown);
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
    }

    void closingTheMainWindowEndsTheProgramWithOtherWindowsOpen()
    {
        TForm1 &main = *windows_->Form1;
        main.show();
        windows_->Form1->Rating1->trigger();
        QVERIFY(windows_->BBRating->isVisible());
        QTimer::singleShot(0, &main, [&main] { main.Exit1->trigger(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(main.isHidden());
    }
};

KELVARA_WINDOW_TEST_MAIN(TForm1Test)
#include "tform1_test.moc"
