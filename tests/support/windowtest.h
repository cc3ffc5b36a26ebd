#pragma once
// Support for window tests: real key and focus events on the offscreen platform, the recording
// platform, and a main() that fails a run in which an unexpected modal dialog appeared.

#include "app/application.h"
#include "platform/recordingplatform.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace kelvara::test {

// Presses `key` on the widget that has the focus, then releases it on the widget that has the
// focus afterwards, as a keyboard does (a Tab release reaches the field the focus moved to).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types each character of `text` as a key press and release on the focus widget.
void typeText(const QString &text);

// Shows `window`, makes it the active window and waits until it is.
bool showAndActivate(QWidget *window);

// Gives `widget` the keyboard focus the way a Tab or a mouse click would.
void focus(QWidget *widget, Qt::FocusReason reason = Qt::TabFocusReason);

// Clicks row `row` of `list` with the mouse, scrolling it into view first.
void clickListRow(QListWidget *list, int row);

// The last message box the user saw, as "title|text".
QString lastMessage(const RecordingPlatform &platform);

int runWindowTest(QObject &test, int argc, char **argv);

} // namespace kelvara::test

#define KELVARA_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return kelvara::test::runWindowTest(test, argc, argv);                                    \
    }
