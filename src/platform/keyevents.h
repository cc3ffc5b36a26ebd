#pragma once
// Key releases as the windows' key-up handlers see them.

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

} // namespace kelvara
