#include "cli/commandoutput.h"

#include "core/errors.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace kelvara::cli {

namespace {

void refuseUnwritable(long double value)
{
    if (std::isnan(value))
        throw FloatError(kInvalidOperation);
    if (std::fabs(value) > std::numeric_limits<double>::max())
        throw FloatError(kOverflow);
}

void refuseUnwritable(const Json &member)
{
    if (member.is_number_float())
        refuseUnwritable(member.get<double>());
    else if (member.is_structured())
        for (const Json &item : member)
            refuseUnwritable(item);
}

} // namespace

Json result(long double value, std::string_view text)
{
    refuseUnwritable(value);
    return Json{{"value", static_cast<double>(value)}, {"text", std::string(text)}};
}

void CommandOutput::add(const std::string &key, const SheetRow &row, long double value)
{
    add(key, result(value, row.value), reportLabel(row) + ": " + row.value);
}

void CommandOutput::add(const std::string &key, Json member, std::string_view textLine)
{
    refuseUnwritable(member);
    json_[key] = std::move(member);
    if (!textLine.empty())
        addText(textLine);
}

void CommandOutput::addText(std::string_view line)
{
    text_ += line;
    text_ += '\n';
}

void CommandOutput::print(std::ostream &out, bool json) const
{
    if (json)
        out << json_.dump(2) << '\n';
    else
        out << text_;
}

} // namespace kelvara::cli
