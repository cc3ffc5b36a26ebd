#pragma once
// Matching a typed name against a list's captions: letter case and surrounding blanks are not
// part of what a user means by a name. Only ASCII letters fold; the lists hold nothing else.

#include <string_view>

namespace kelvara {

// The text without its leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// The two texts are equal when ASCII letter case is ignored.
bool equalIgnoringCase(std::string_view a, std::string_view b);

} // namespace kelvara
