// The print preview from the keyboard alone: every command a named control in the tab order,
// Ctrl+P and Enter printing from wherever the focus is, a cancelled printer dialog printing
// nothing. The printer writes a PDF, read back with pdftotext.

#include "ui/printpreview.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QAccessibleInterface>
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

    // Ctrl+P and Enter print from any control: the print dialog is asked once, every page goes
    // to the printer, and the preview closes.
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
        QTest::newRow("Space on Print") << "PrintButton" << int(Qt::Key_Space) << 0;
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
