// The print preview from the keyboard alone: every command a named control in the tab order,
// Ctrl+P printing from wherever the focus is and Enter from any control but the other buttons,
// which it presses; a cancelled printer dialog printing nothing; the page field following the
// pages scrolled; the page view's focus mark. The printer writes a PDF, read back with
// pdftotext.

#include "ui/printpreview.h"
#include "support/focusmark.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace kelvara;

namespace {

// Two pages, each saying which it is.
void paintTwoPages(QPagedPaintDevice &device)
{
    QPainter painter(&device);
    painter.drawText(QPointF(200, 200), QStringLiteral("First page of the preview"));
    device.newPage();
    painter.drawText(QPointF(200, 200), QStringLiteral("Second page of the preview"));
}

QString pdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// What a screen reader says a control is: its name, and the labels that name it (a list box's
// name on this desktop is its current item; its label names it).
QString spokenName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    QStringList names{face->text(QAccessible::Name)};
    for (const auto &[other, relation] : face->relations(QAccessible::Label)) {
        QString label = other->text(QAccessible::Name);
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        names << label;
    }
    return names.join(QLatin1Char('|'));
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrintPreviewWindow> preview_;
    int printerDialogs_ = 0;
    bool printerConfirmed_ = true;

    QString pdfPath() const { return dir_.filePath(QStringLiteral("printed.pdf")); }

    bool openPreview()
    {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        preview_ = std::make_unique<PrintPreviewWindow>(printer_.get(), QStringLiteral("Busbar Rating"),
                                                  paintTwoPages);
        // The print dialog's answer: the PDF file as the printer, or a cancel.
        preview_->choosePrinter = [this](QPrinter &printer, QWidget *) {
            ++printerDialogs_;
            printer.setOutputFileName(pdfPath());
            return printerConfirmed_;
        };
        preview_->setUpPage = [](QPrinter &, QWidget *) { return false; };
        return test::showAndActivate(preview_.get());
    }

    QWidget *control(const char *name) const
    {
        return test::control(preview_.get(), QString::fromLatin1(name));
    }

private slots:
    void init()
    {
        printerDialogs_ = 0;
        printerConfirmed_ = true;
        QFile::remove(pdfPath());
    }
    void cleanup()
    {
        preview_.reset();
        printer_.reset();
    }

    // The preview opens on "Print…"; Tab goes round every command and field, back to it.
    void everyCommandIsANamedStopInTheTabOrder()
    {
        QVERIFY(openPreview());
        QCOMPARE(preview_->windowTitle(), QStringLiteral("Print Preview - Busbar Rating"));
        QCOMPARE(QApplication::focusWidget(), control("PrintButton"));
        const struct {
            const char *control;
            const char *name;
        } stops[] = {
            {"PrintButton", "Print\u2026"},
            {"PageSetupButton", "Page Setup\u2026"},
            {"Orientation", "Orientation"},
            {"Zoom", "Zoom"},
            {"Page", "Page"},
            {"Pages", "Pages"},
            {"CloseButton", "Close"},
            {"PrintButton", "Print\u2026"},
        };
        for (const auto &stop : stops) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(stop.control));
            const QString spoken = spokenName(QApplication::focusWidget());
            QVERIFY2(spoken.split(QLatin1Char('|')).contains(QString::fromUtf8(stop.name)),
                     qPrintable(spoken));
            test::pressKey(Qt::Key_Tab);
        }
    }

    // The page field counts the document's pages and says how many there are.
    void thePageFieldKnowsThePages()
    {
        QVERIFY(openPreview());
        auto *page = test::control<QSpinBox>(preview_.get(), QStringLiteral("Page"));
        QTRY_COMPARE(page->maximum(), 2);
        QCOMPARE(test::label(preview_.get(), "PageCount")->text(), QStringLiteral("of 2"));
        QCOMPARE(QAccessible::queryAccessibleInterface(page)->text(QAccessible::Description),
                 QStringLiteral("2 pages in all"));
    }

    // Ctrl+P prints from any control, Enter from any but Page Setup… and Close: the print
    // dialog is asked once, every page goes to the printer, and the preview closes.
    void printKeysPrintFromAnyControl_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter on Print") << "PrintButton" << int(Qt::Key_Return) << 0;
        QTest::newRow("Ctrl+P in the zoom list")
            << "Zoom" << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+P on Close")
            << "CloseButton" << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Enter in the page field") << "Page" << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter on the pages") << "Pages" << int(Qt::Key_Return) << 0;
        QTest::newRow("Space on Print") << "PrintButton" << int(Qt::Key_Space) << 0;
        QTest::newRow("Ctrl+P on Page Setup")
            << "PageSetupButton" << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+P in the page field")
            << "Page" << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+P on the pages")
            << "Pages" << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+P in the orientation list")
            << "Orientation" << int(Qt::Key_P) << int(Qt::ControlModifier);
    }
    void printKeysPrintFromAnyControl()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(openPreview());
        test::focus(control(from.toLatin1().constData()));
        test::pressKey(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(printerDialogs_, 1);
        const QString text = pdfText(pdfPath());
        QVERIFY2(text.contains(QStringLiteral("First page of the preview")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Second page of the preview")));
        QVERIFY(preview_->isHidden());
        QCOMPARE(preview_->result(), int(QDialog::Accepted));
    }

    // Enter on Page Setup… or Close presses that button, not Print…: a screen reader calls the
    // button with the focus the default, as Enter treats it, and Print… again once the focus
    // has left the buttons.
    void enterPressesTheFocusedButton()
    {
        int pageSetups = 0;
        QVERIFY(openPreview());
        preview_->setUpPage = [&pageSetups](QPrinter &, QWidget *) {
            ++pageSetups;
            return false;
        };
        const auto isDefault = [this](const char *name) {
            return QAccessible::queryAccessibleInterface(control(name))->state().defaultButton;
        };
        test::focus(control("PageSetupButton"));
        QVERIFY(isDefault("PageSetupButton"));
        QVERIFY(!isDefault("PrintButton"));
        test::pressKey(Qt::Key_Return);
        QCOMPARE(pageSetups, 1);
        QCOMPARE(printerDialogs_, 0);
        QVERIFY(preview_->isVisible());

        test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control("Orientation"));
        QVERIFY(isDefault("PrintButton"));
        QVERIFY(!isDefault("PageSetupButton"));

        test::focus(control("CloseButton"));
        QVERIFY(isDefault("CloseButton"));
        test::pressKey(Qt::Key_Enter);
        QVERIFY(preview_->isHidden());
        QCOMPARE(preview_->result(), int(QDialog::Rejected));
        QCOMPARE(printerDialogs_, 0);
        QCOMPARE(pageSetups, 1);
        QVERIFY(!QFile::exists(pdfPath()));
    }

    // Scrolled with the keys, the view's page is the page field's, as a screen reader reads
    // the field's value; the field typed in moves the view to its page.
    void thePageFieldFollowsThePagesScrolled()
    {
        QVERIFY(openPreview());
        auto *page = test::control<QSpinBox>(preview_.get(), QStringLiteral("Page"));
        QTRY_COMPARE(page->maximum(), 2);
        QAccessibleValueInterface *value =
            QAccessible::queryAccessibleInterface(page)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 1);
        test::focus(control("Pages"));
        const auto scrollUntil = [&](Qt::Key key, int wanted) {
            for (int press = 0; press < 100 && page->value() != wanted; ++press)
                test::pressKey(key);
            return page->value() == wanted;
        };
        QVERIFY(scrollUntil(Qt::Key_PageDown, 2));
        QCOMPARE(value->currentValue().toInt(), 2);
        QCOMPARE(QApplication::focusWidget(), control("Pages"));
        QVERIFY(scrollUntil(Qt::Key_PageUp, 1));
        QCOMPARE(value->currentValue().toInt(), 1);

        auto *view = qobject_cast<QAbstractScrollArea *>(control("Pages"));
        QVERIFY(view);
        const int top = view->verticalScrollBar()->value();
        page->setValue(2);
        QVERIFY(view->verticalScrollBar()->value() > top);
        QCOMPARE(page->value(), 2);
    }

    // The page view shows where the focus is: a mark two pixels wide at least, at a contrast
    // of 3:1 against what it covers, in the style's palette, in a dark one, and in one whose
    // highlight is too pale to stand out from the window's background.
    void thePagesShowTheFocus_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("highlight"); // empty: the style's palette as it is
        QTest::newRow("style's palette") << "" << "" << "";
        QTest::newRow("dark") << "#323232" << "#f0f0f0" << "#308cc6";
        QTest::newRow("pale highlight") << "#efefef" << "#000000" << "#b8d4ee";
    }
    void thePagesShowTheFocus()
    {
        QFETCH(QString, window);
        QFETCH(QString, text);
        QFETCH(QString, highlight);
        QVERIFY(openPreview());
        if (!highlight.isEmpty()) {
            QPalette colours = preview_->palette();
            colours.setColor(QPalette::Window, QColor(window));
            colours.setColor(QPalette::WindowText, QColor(text));
            colours.setColor(QPalette::Highlight, QColor(highlight));
            preview_->setPalette(colours);
        }
        QWidget *pages = control("Pages");
        const int area = test::focusMarkArea(pages, control("CloseButton"));
        QVERIFY2(area >= test::twoPixelPerimeter(pages),
                 qPrintable(QStringLiteral("%1 of %2").arg(area).arg(test::twoPixelPerimeter(pages))));
    }

    // A cancelled print dialog prints nothing and leaves the preview open; Escape and Close
    // then close it without printing.
    void cancelPrintsNothing_data()
    {
        QTest::addColumn<int>("closeKey");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Close button") << int(Qt::Key_Space);
    }
    void cancelPrintsNothing()
    {
        QFETCH(int, closeKey);
        printerConfirmed_ = false;
        QVERIFY(openPreview());
        test::pressKey(Qt::Key_Return);
        QCOMPARE(printerDialogs_, 1);
        QVERIFY(preview_->isVisible());
        QVERIFY(!QFile::exists(pdfPath()));
        if (closeKey == Qt::Key_Space)
            test::focus(control("CloseButton"));
        test::pressKey(static_cast<Qt::Key>(closeKey));
        QVERIFY(preview_->isHidden());
        QCOMPARE(preview_->result(), int(QDialog::Rejected));
        QCOMPARE(printerDialogs_, 1);
        QVERIFY(!QFile::exists(pdfPath()));
    }
};

KELVARA_WINDOW_TEST_MAIN(PrintPreviewTest)
#include "printpreview_test.moc"
