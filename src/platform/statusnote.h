#pragma once
// The words that say a command of a window is done ("Results copied to the clipboard as a
// table"): a line at the foot of the window, laid over its bottom-left corner so that no control
// moves, gone again after a few seconds or when the window is hidden. A screen reader meets it
// as a notification, which it speaks as it appears, and is sent an alert; while it shows, its
// words are its accessible name.

#include <chrono>

class QString;
class QWidget;

namespace kelvara {

// How long the note stays.
inline constexpr std::chrono::milliseconds kStatusNoteTime{5000};

// Shows `text` in the note of `window` (made at its first use, object name "StatusNote"); a
// note that shows already says the new words, and its time starts again.
void showStatusNote(QWidget *window, const QString &text);

} // namespace kelvara
