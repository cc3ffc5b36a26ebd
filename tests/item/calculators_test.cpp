#include "item/calculators.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace kelvara;

namespace {

std::string helpFile()
{
    std::ifstream in(KELVARA_HELP_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

JobItem itemOf(std::string_view command, std::vector<JobOption> options = {})
{
    return {.name = "x", .command = std::string(command), .options = std::move(options)};
}

} // namespace

// Every calculator has its own command, a title and a description, a topic the help file holds
// and a window that opens its items.
TEST(Calculators, EveryRowIsWhole)
{
    const std::string help = helpFile();
    ASSERT_FALSE(help.empty()) << KELVARA_HELP_FILE;
    std::set<std::string_view> commands;
    for (const Calculator *calculator : kCalculators) {
        const std::string_view command = calculator->command;
        SCOPED_TRACE(std::string(command));
        EXPECT_TRUE(commands.insert(command).second) << "named twice";
        EXPECT_FALSE(calculator->title.empty());
        EXPECT_FALSE(calculator->description.empty());
        EXPECT_NE(help.find("id=\"" + std::string(calculator->helpTopic) + "\""), std::string::npos)
            << "no help topic " << calculator->helpTopic;
        EXPECT_EQ(findCalculator(command), calculator);
        if (calculator != &kConversion) {
            EXPECT_EQ(calculatorWindow(itemOf(command)), calculator->window);
        }
    }
    EXPECT_EQ(findCalculator("nothing"), nullptr);
}

// The job, its schedule and its report name an item by its calculator's title; a conversion
// by its quantity's, in whatever case the item names it; a command none has stays as it is.
TEST(Calculators, AnItemsTitleAndWindow)
{
    EXPECT_EQ(calculatorTitle(itemOf("cable-size")), "Cable Size for a Load");
    EXPECT_EQ(calculatorTitle(itemOf("busbar-size")), "Busbar Size for a Current");
    EXPECT_EQ(calculatorTitle(itemOf("cable-vdrop")), "Copper Cable Voltage Drop");
    EXPECT_EQ(calculatorTitle(itemOf("nothing")), "nothing");
    EXPECT_EQ(calculatorWindow(itemOf("nothing")), "");

    for (const ConversionQuantity &quantity : kConversionQuantities) {
        SCOPED_TRACE(std::string(quantity.name));
        std::string upper(quantity.name);
        for (char &c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        for (const std::string &spelling : {std::string(quantity.name), upper}) {
            const JobItem item = itemOf("convert", {{"quantity", spelling}});
            EXPECT_EQ(calculatorWindow(item), quantity.window);
        }
        std::string title(quantity.name);
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
        EXPECT_EQ(calculatorTitle(itemOf("convert", {{"quantity", std::string(quantity.name)}})),
                  title + " Conversion");
    }
    EXPECT_EQ(calculatorWindow(itemOf("convert", {{"quantity", "speed"}})), "");
}
