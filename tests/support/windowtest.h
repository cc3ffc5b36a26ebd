#pragma once
// Support for window tests: real key and focus events on the offscreen platform, the recording
// platform, and a main() that fails a run in which an unexpected modal dialog appeared.

#include "app/application.h"
#include "app/tform1.h"
#include "app/windowroster.h"
#include "app/windows.h"
#include "ui/calculatorwindow.h"
#include "numedit/tnumberedit.h"
#include "ui/radiogroup.h"
#include "ui/resultlabel.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QPalette>
#include <QTest>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace kelvara::test {

// The control named `name` (its specified object name) inside `window`: a widget, an action or
// any other object of the window. A test that asks for a control the window lacks fails with
// the name it looked for.
template <class Control = QWidget>
Control *control(const QObject *window, const QString &name)
{
    auto *found = window->findChild<Control *>(name);
    if (!found)
        throw std::runtime_error("no control '" + name.toStdString() + "' of the expected kind in '"
                                 + window->objectName().toStdString() + "'");
    return found;
}

// The controls of a window by kind, for the kinds the window tests look at most:
// test::field(window, "bwidth"), test::button(window, "Exit").
template <class Control>
struct ControlsOfKind {
    Control *operator()(const QObject *window, const char *name) const
    {
        return control<Control>(window, QString::fromLatin1(name));
    }
};
inline constexpr ControlsOfKind<TNumberEdit> field;
inline constexpr ControlsOfKind<QLabel> label;
inline constexpr ControlsOfKind<ResultLabel> resultLabel;
inline constexpr ControlsOfKind<QPushButton> button;
inline constexpr ControlsOfKind<QCheckBox> checkBox;
inline constexpr ControlsOfKind<QRadioButton> radioButton;
inline constexpr ControlsOfKind<RadioGroup> radioGroup;
inline constexpr ControlsOfKind<QListWidget> list;
inline constexpr ControlsOfKind<QLineEdit> lineEdit;

// Presses `key` on the widget that has the focus, then releases it on the widget that has the
// focus afterwards, as a keyboard does (a Tab release reaches the field the focus moved to).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types each character of `text` as a key press and release on the focus widget.
void typeText(const QString &text);

// Shows `window`, makes it the active window and waits until it is.
bool showAndActivate(QWidget *window);

// Gives `widget` the keyboard focus the way a Tab or a mouse click would.
void focus(QWidget *widget, Qt::FocusReason reason = Qt::TabFocusReason);

// Types `text` into the field `name` of `window` as a user does: the focus to it, its text
// selected, the keys typed, then Tab out of it.
void typeInto(QWidget *window, const char *name, const QString &text);

// The text of the label a screen reader names `name` in `window`; a text that says it is missing
// when there is none.
QString labelNamed(const QWidget *window, const QString &name);

// The report's input rows of `window` that no label of the window names: a row is named by a
// label that reads as its own with a label's colon and the unit bracket of either left aside ("Run
// Length (m or ft)" names "Run Length" in ft). Empty when the report names its inputs as the window
// does.
QStringList inputsLabelledApart(const CalculatorWindow &window);

// Clicks row `row` of the list `view` with the mouse, scrolling it into view first.
void clickListRow(QListWidget *view, int row);

// The object names of the windows the calculators' rows name (item/calculators.h): the windows
// that calculate, and that open a job's items.
std::set<QString> calculatorWindowNames();

// The last message box the user saw, as "title|text".
QString lastMessage(const RecordingPlatform &platform);

// Writes `bytes` to the file `path` and returns its name; a file that cannot be written ends the
// test run. A file's whole contents, empty when it cannot be read.
QString writeFile(const QString &path, const QByteArray &bytes);
QByteArray fileContents(const QString &path);
// The text of the PDF file `path` as pdftotext lays its pages out (a form feed ends each), or
// an empty string when pdftotext is missing (havePdfToText).
QString pdfText(const QString &path);
bool havePdfToText();

// A dark desktop palette, as a dark desktop theme gives one: light text on dark greys, windows
// of #323232, and a selection colour that stands out little from them.
QPalette darkPalette();

// Gives the application `palette` for the life of the object, as a desktop that switches its
// colours does, and then the palette it had before.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette);
    ~ApplicationPalette();
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;

private:
    QPalette before_;
};

// Runs a test object's functions under the program's application object. A test that leaves a
// window waiting in a modal loop of its own (a message box, a dialog, a modal window shown
// through the desktop's platform) fails instead of hanging: the window is closed for it.
int runWindowTest(QObject &test, int argc, char **argv);

// The base of a window test: the recorder in place of the desktop, and the program's windows,
// which the test's own init() creates afresh for every test function and its cleanup()
// destroys.
class WindowTest : public QObject {
protected:
    void createWindows()
    {
        windows_ = std::make_unique<Windows>(windowRoster());
        platform_.clear();
        platform_.modalWindows.clear();
    }
    void destroyWindows() { windows_.reset(); }

    // The main window's command named `name` ("Rating1").
    QAction *mainCommand(const char *name) const
    {
        return control<QAction>(&windows_->get<TForm1>(), QString::fromLatin1(name));
    }

    // Runs a menu command and waits until `window` is the active window; false if it never is.
    static bool openByCommand(QAction *command, QWidget *window)
    {
        command->trigger();
        return showAndActivate(window);
    }

    RecordingPlatform platform_;
    std::unique_ptr<Windows> windows_;
};

} // namespace kelvara::test

#define KELVARA_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return kelvara::test::runWindowTest(test, argc, argv);                                    \
    }
