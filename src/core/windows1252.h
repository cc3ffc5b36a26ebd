#pragma once
// Texts in the Windows-1252 single-byte character set, as the motor and load data files store
// them, converted to and from the program's UTF-8 strings.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are the Unicode characters of the same number; 0x80-0x9F map
// through a table. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// read as the control characters of the same number and write back to those bytes, so any file
// that opens can be saved again unchanged.

#include <string>
#include <string_view>

namespace kelvara {

std::string fromWindows1252(std::string_view bytes);

struct Windows1252Text {
    std::string bytes;   // the converted text, complete only when refused is empty
    std::string refused; // the first character without a code, in UTF-8; U+FFFD for bad UTF-8
};

Windows1252Text toWindows1252(std::string_view utf8);

} // namespace kelvara
