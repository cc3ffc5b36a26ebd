#include "item/calculators.h"

#include "core/textmatch.h"

namespace kelvara {

namespace {

// The quantity an item of `convert` names, as the tool takes it (in any case).
const ConversionQuantity *conversionQuantity(const JobItem &item)
{
    const std::string quantity = jobOptionValue(item, "quantity");
    for (const ConversionQuantity &known : kConversionQuantities)
        if (equalIgnoringCase(quantity, known.name))
            return &known;
    return nullptr;
}

} // namespace

const Calculator *findCalculator(std::string_view command)
{
    for (const Calculator *calculator : kCalculators)
        if (calculator->command == command)
            return calculator;
    return nullptr;
}

std::string calculatorTitle(const JobItem &item)
{
    const Calculator *calculator = findCalculator(item.command);
    if (!calculator)
        return item.command;
    if (calculator == &kConversion) {
        std::string quantity = jobOptionValue(item, "quantity");
        if (!quantity.empty() && quantity[0] >= 'a' && quantity[0] <= 'z')
            quantity[0] = static_cast<char>(quantity[0] - 'a' + 'A');
        return quantity + " " + std::string(calculator->title);
    }
    return std::string(calculator->title);
}

std::string_view calculatorWindow(const JobItem &item)
{
    const Calculator *calculator = findCalculator(item.command);
    if (!calculator)
        return {};
    if (calculator == &kConversion) {
        const ConversionQuantity *quantity = conversionQuantity(item);
        return quantity ? quantity->window : std::string_view();
    }
    return calculator->window;
}

} // namespace kelvara
