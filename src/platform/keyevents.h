#pragma once
// Key releases as the windows' key-up handlers see them.

class QWidget;

namespace kelvara {

// The codes a key release is reported with for Enter and for Tab (or Shift+Tab).
inline constexpr int kEnterKeyUp = 13;
inline constexpr int kTabKeyUp = 9;

// The code a key release is reported with: kEnterKeyUp, kTabKeyUp, otherwise the toolkit's key
// code.
int keyUpCode(int qtKey);

// Whether the release of a key confirms an entry: Enter or Tab, on which every window's key-up
// handler recalculates.
constexpr bool confirmsEntry(int keyUpCode)
{
    return keyUpCode == kEnterKeyUp || keyUpCode == kTabKeyUp;
}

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
