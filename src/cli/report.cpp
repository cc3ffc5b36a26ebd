#include "cli/report.h"

#include <ostream>

namespace kelvara::cli {

Json result(long double value, std::string_view text)
{
    return Json{{"value", static_cast<double>(value)}, {"text", std::string(text)}};
}

void Report::add(const std::string &key, std::string_view label, long double value,
                 std::string_view text)
{
    add(key, result(value, text), std::string(label) + ": " + std::string(text));
}

void Report::add(const std::string &key, Json member, std::string_view textLine)
{
    json_[key] = std::move(member);
    if (!textLine.empty())
        addText(textLine);
}

void Report::addText(std::string_view line)
{
    text_ += line;
    text_ += '\n';
}

void Report::print(std::ostream &out, bool json) const
{
    if (json)
        out << json_.dump(2) << '\n';
    else
        out << text_;
}

} // namespace kelvara::cli
