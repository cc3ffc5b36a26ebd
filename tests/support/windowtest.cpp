/*
 * Gives window tests simulated keyboard, focus and mouse input, lookups of labels and report rows,
 * a palette switch, file and PDF text helpers, and the main loop that runs a test object. Key
 * events are built here and sent straight to the focus widget, or to the active window when
 * nothing has focus. typeInto chains the steps: control finds the field, focus gives it the focus,
 * typeText sends the keys, and pressKey sends the closing Tab. runWindowTest sets the platform and
 * a private settings folder before the application exists, then watches for modal windows while
 * QTest runs the test functions.
 */
#include "support/windowtest.h"

#include "item/calculators.h"

#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace kelvara::test {

namespace {

QString keyText(Qt::Key key)
{
    // Letter key codes are upper-case character values, so the text is lower-cased: Key_A gives
    // "a". Return, Enter, Backspace and Tab give their control characters, and any other key gives
    // empty text.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char16_t>(key))).toLower();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return {};
    }
}

QWidget *target()
{
    // Null when no widget has the focus and no window is active; sendKey then sends nothing.
    QWidget *widget = QApplication::focusWidget();
    return widget ? widget : QApplication::activeWindow();
}

void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QWidget *widget = target();
    if (!widget)
        return;
    QKeyEvent event(type, key, modifiers, text);
    // sendEvent delivers at once, so the release that follows goes to whatever widget holds the
    // focus after the press was handled.
    QApplication::sendEvent(widget, &event);
}

} // namespace

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With Control held the event carries no text, so a shortcut such as Ctrl+A does not also type
    // "a".
    const QString text = modifiers & Qt::ControlModifier ? QString() : keyText(key);
    sendKey(QEvent::KeyPress, key, modifiers, text);
    sendKey(QEvent::KeyRelease, key, modifiers, text);
}

void typeText(const QString &text)
{
    for (const QChar c : text) {
        // The event's text is the character itself; the key code is the character upper-cased, so
        // 'a' is sent as Key_A with text "a".
        const Qt::Key key = c == QLatin1Char('.')   ? Qt::Key_Period
                            : c == QLatin1Char('-') ? Qt::Key_Minus
                                                    : static_cast<Qt::Key>(c.toUpper().unicode());
        sendKey(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        sendKey(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

bool showAndActivate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    // False when the window is not active within QTest's default wait.
    return QTest::qWaitForWindowActive(window);
}

void focus(QWidget *widget, Qt::FocusReason reason)
{
    widget->setFocus(reason);
    // Processing events here delivers the focus change before the caller starts typing.
    QApplication::processEvents();
}

void typeInto(QWidget *window, const char *name, const QString &text)
{
    auto *box = control<QLineEdit>(window, QString::fromLatin1(name));
    focus(box);
    // Selecting everything first makes the typed text replace the field's old contents.
    box->selectAll();
    typeText(text);
    pressKey(Qt::Key_Tab);
}

QString labelNamed(const QWidget *window, const QString &name)
{
    for (const QLabel *shown : window->findChildren<QLabel *>())
        if (shown->accessibleName() == name)
            return shown->text();
    // This text never matches a real label, so a failing comparison shows which name was looked
    // for.
    return QStringLiteral("(no label named %1)").arg(name);
}

QStringList inputsLabelledApart(const CalculatorWindow &window)
{
    // "&Run Length (m or ft):" loses the '&' and the colon, then everything from the last " (",
    // leaving "Run Length".
    const auto withoutUnit = [](QString text) {
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(')')))
            text.truncate(text.lastIndexOf(QStringLiteral(" (")));
        return text.trimmed();
    };
    QSet<QString> labels;
    for (const QLabel *shown : window.findChildren<QLabel *>())
        labels.insert(withoutUnit(shown->text()));
    QStringList apart;
    // Rows are compared with their units left aside but listed in the report's own wording.
    for (const SheetRow &row : window.resultSheet().inputs)
        if (const QString named = QString::fromStdString(row.label);
            !labels.contains(withoutUnit(named)))
            apart << named;
    return apart;
}

void clickListRow(QListWidget *view, int row)
{
    QListWidgetItem *item = view->item(row);
    view->scrollToItem(item);
    // The click lands at the centre of the item's rectangle in viewport coordinates; scrolling
    // first keeps that point inside the viewport.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
}

QPalette darkPalette()
{
    const QColor text(0xe0, 0xe0, 0xe0);
    const QColor disabledText(0x80, 0x80, 0x80);
    // The two-colour constructor derives the roles not set below from the button and window
    // colours.
    QPalette palette(QColor(0x3a, 0x3a, 0x3a), QColor(0x32, 0x32, 0x32));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    // Disabled text is grey in all three text roles, and placeholder text shares that grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Base, QColor(0x27, 0x27, 0x27));
    palette.setColor(QPalette::AlternateBase, QColor(0x2f, 0x2f, 0x2f));
    palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    palette.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
    palette.setColor(QPalette::PlaceholderText, disabledText);
    return palette;
}

// Qt 6.4 tells the widgets of a new application palette through posted events: they have it
// once those are delivered.
ApplicationPalette::ApplicationPalette(const QPalette &palette)
    : before_(QApplication::palette())
{
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents();
}

ApplicationPalette::~ApplicationPalette()
{
    // Restores the earlier palette and flushes the posted events again, so the widgets have it
    // before the next test.
    QApplication::setPalette(before_);
    QCoreApplication::sendPostedEvents();
}

QString lastMessage(const RecordingPlatform &platform)
{
    // Empty when no message box was recorded.
    if (platform.messages.isEmpty())
        return {};
    const auto &m = platform.messages.back();
    return m.title + QLatin1Char('|') + m.text;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the whole run, not only the current test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return file.fileName();
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // An unreadable file gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // When pdftotext cannot be started, nothing is read and the result is empty.
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

int runWindowTest(QObject &test, int argc, char **argv)
{
    // A platform the caller chose through the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings a window keeps (report details, recent jobs) go to a folder of the run's own,
    // never the user's; a test that looks at them may point elsewhere again.
    const QTemporaryDir settings;
    if (!settings.isValid())
        qFatal("no folder for the test's settings");
    // Set before the application is constructed; the folder is declared first, so it outlives the
    // application and is removed when this function returns.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    KelvaraApplication app(argc, argv);

    // A modal window that a test did not expect would block the run: close it and fail instead.
    // A window the recorder shows modal runs no loop of its own and is left to the test.
    bool unexpectedModal = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &app, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // A non-dialog modal window with no nested event loop running belongs to the recorder and
        // is left alone.
        if (!modal || (!qobject_cast<QDialog *>(modal) && QThread::currentThread()->loopLevel() == 0))
            return;
        std::fprintf(stderr, "FAIL: unexpected modal window \"%s\" closed by the test\n",
                     qPrintable(modal->windowTitle()));
        unexpectedModal = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->hide(); // ends the modal loop the desktop's platform runs for it
    });
    // The check runs every 200 ms, whenever events are being processed.
    watchdog.start(200);

    const int result = QTest::qExec(&test, argc, argv);
    // A failure code from QTest is returned as it is; otherwise an unexpected modal window turns
    // success into EXIT_FAILURE.
    return result != 0 ? result : (unexpectedModal ? EXIT_FAILURE : EXIT_SUCCESS);
}

std::set<QString> calculatorWindowNames()
{
    const auto named = [](std::string_view name) {
        // A string_view need not end in a null character, so its length is passed explicitly.
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    std::set<QString> names;
    for (const Calculator *calculator : kCalculators)
        if (!calculator->window.empty())
            names.insert(named(calculator->window));
    for (const ConversionQuantity &quantity : kConversionQuantities)
        names.insert(named(quantity.window));
    return names;
}

} // namespace kelvara::test
