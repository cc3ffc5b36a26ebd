#include "item/jobitem.h"

#include "core/messagetext.h"

namespace kelvara {

const JobOption *findJobOption(const JobItem &item, std::string_view name)
{
    for (const JobOption &option : item.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

std::string jobOptionValue(const JobItem &item, std::string_view name, std::string_view otherwise)
{
    const JobOption *option = findJobOption(item, name);
    return option && !option->flag ? option->value : std::string(otherwise);
}

bool jobOptionFlag(const JobItem &item, std::string_view name)
{
    const JobOption *option = findJobOption(item, name);
    return option && option->flag;
}

std::string jobItemName(std::size_t index, const JobItem &item)
{
    return "item " + std::to_string(index + 1) + " (" + shortMessageText(item.name) + ")";
}

} // namespace kelvara
