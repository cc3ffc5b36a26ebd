// The power-factor sheet: the chosen method by its title, its inputs in their units, and the
// capacitor in KVAR.

#include "powerfactor/powerfactorsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvara {
namespace {

std::vector<std::string> rows(const std::vector<SheetRow> &sheetRows)
{
    std::vector<std::string> texts;
    for (const SheetRow &row : sheetRows)
        texts.push_back(row.label + "|" + row.value + "|" + row.unit);
    return texts;
}

TEST(PowerFactorSheet, EachMethodListsItsOwnInputs)
{
    const ResultSheet first = powerFactorMethod1Sheet("12", "400", "7.65");
    EXPECT_EQ(first.title, "Power Factor Correction Calculations.");
    EXPECT_EQ(rows(first.inputs), (std::vector<std::string>{"Method|Method 1 (recommended)|",
                                                            "Magnetising Current|12|Amps",
                                                            "Supply Voltage|400|Volts"}));
    EXPECT_EQ(rows(first.results), (std::vector<std::string>{"Power Factor Correction|7.65|KVAR"}));

    const ResultSheet second = powerFactorMethod2Sheet("15", "89.0", "0.750", "4.2");
    EXPECT_EQ(second.title, first.title);
    EXPECT_EQ(rows(second.inputs),
              (std::vector<std::string>{"Method|Method 2|", "Motor Rating|15|KW",
                                        "1/2 Load Efficiency|89.0|%",
                                        "1/2 Load Power Factor|0.750|"}));
    EXPECT_EQ(rows(second.results), (std::vector<std::string>{"Power Factor Correction|4.2|KVAR"}));
}

} // namespace
} // namespace kelvara
