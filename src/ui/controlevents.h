#pragma once
// Events the toolkit gives only to a widget's own overrides, turned into calls on a window:
// a mouse click on a label or an edit field, a control's focus entry and its key release. Each
// call lives as long as `context` (the window); the control's own event handling is untouched.

#include "platform/keyevents.h"

#include <functional>

class QObject;
class QWidget;

namespace kelvara {

// A left-button click: pressed and released over `control`.
void onClick(QWidget *control, QObject *context, std::function<void()> handler);

// `control` takes the keyboard focus from another control (by Tab, a click or the program); not
// when its window merely comes back to the front, after a message box for instance.
void onFocusEntry(QWidget *control, QObject *context, std::function<void()> handler);

// `control` loses the keyboard focus to another control (by Tab, a click or the program); not
// when its window merely goes to the back, behind a message box for instance.
void onFocusExit(QWidget *control, QObject *context, std::function<void()> handler);

// A key released in `control` after its press went to the same window, reported with keyUpCode.
void onKeyRelease(QWidget *control, QObject *context, std::function<void(int)> handler);

} // namespace kelvara
