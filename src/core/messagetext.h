#pragma once
// Texts from files and from the user as a message quotes them. A message is shown in an error
// box and printed on a terminal, so a control character from a data file or a box must neither
// act there (an escape sequence clearing the screen) nor end the message early (a NUL).

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvara {

// `text` with every control character written as a visible escape and everything else as it is,
// never cut: NUL as "\0", tab, line feed and carriage return as "\t", "\n" and "\r", the other
// C0 controls and DEL as "\x1b" and the like, the C1 controls U+0080 to U+009F as "\u0085" and
// the like, the marks that turn the text's direction (U+202E and the like) as "\u202e" and the
// like, and a byte that is not part of valid UTF-8 as "\xff" and the like. A backslash is
// left as it is, so an ordinary printable text, a Windows path included, reads unchanged.
std::string messageText(std::string_view text);

// The most of a quoted text a message shows, in characters.
inline constexpr std::size_t kLongestMessageQuote = 60;

// A text from a file or the command line as a message quotes it: messageText of its first 60
// characters, and "…" after them when the text goes on, so that a value of any length makes a
// message of one short line.
std::string shortMessageText(std::string_view text);

// `text` ending in one full stop: "." added unless it ends in one (or in "?", "!" or "…").
std::string sentence(std::string text);

} // namespace kelvara
