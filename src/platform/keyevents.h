#pragma once
// Key releases as the windows' key-up handlers see them.

class QWidget;

namespace kelvara {

// The code a key release is reported with: 13 for Enter, 9 for Tab (or Shift+Tab), otherwise
// the toolkit's key code.
int keyUpCode(int qtKey);

// Starts watching key presses for keyReleaseFollowsPress(); every control that reports key
// releases calls it when it is built.
void watchKeyPresses();

// Whether the key release being delivered follows a press that went to the same window. A
// release whose press went to another window (the Enter that closed a message box, say) is not
// a key-up of this one; the release of Tab or Enter in the control that took the focus during
// the press is.
bool keyReleaseFollowsPress();

// Marks a control whose key-up handler acts on the release of Tab, as the release of the Tab
// that moved the focus into it is delivered to it. A field the Tab leaves for a control that is
// not so marked (a button) confirms its own entry, as no one would see the release.
void markReportsKeyReleases(QWidget *control);
bool reportsKeyReleases(const QWidget *control);

} // namespace kelvara
