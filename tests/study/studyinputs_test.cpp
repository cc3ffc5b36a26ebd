#include "study/studyinputs.h"

#include "study/studyfile.h"
#include "support/studyinputsgiven.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelvara {
namespace {

// Each row reaches its own member: changing one input through the table changes that one and
// no other, and the study file carries the change under the row's key.
TEST(StudyInputTable, EachRowSetsItsOwnMemberAndTheFileCarriesIt)
{
    const StudyInputs base = test::everyStudyInputGiven();
    for (const StudyInput &input : kStudyInputTable) {
        SCOPED_TRACE(input.key);
        const StudyInputs changed = test::withStudyInputChanged(input, base, 0.5);
        if (isNumberInput(input)) {
            EXPECT_EQ(studyNumber(input, changed), *studyNumber(input, base) + 0.5);
        }
        EXPECT_NE(changed, base);
        for (const StudyInput &other : kStudyInputTable) {
            if (&other == &input)
                continue;
            EXPECT_EQ(studyNumber(other, changed), studyNumber(other, base)) << other.key;
            EXPECT_EQ(studyText(other, changed), studyText(other, base)) << other.key;
        }
        const std::string text = writeStudyText(changed);
        EXPECT_EQ(readStudyText(text, "pump.study"), changed);
        // A choice at its default is still written, but no relay class is left out.
        if (&input != &studyInput("relay_class")) {
            EXPECT_NE(text.find(std::string("\"") + input.key + "\""), std::string::npos)
                << text;
        }
    }
}

TEST(StudyInputTable, NamesOptionsAndKeysAreEachTheirOwn)
{
    std::set<std::string> names, options, keys;
    for (const StudyInput &input : kStudyInputTable) {
        EXPECT_TRUE(names.insert(input.name).second) << input.name;
        EXPECT_TRUE(options.insert(input.option).second) << input.option;
        EXPECT_TRUE(keys.insert(input.key).second) << input.key;
        EXPECT_EQ(&studyInput(input.key), &input);
    }
}

// Saved files keep the order of their keys, so that an item or a file saved again unchanged
// reads the same byte for byte.
TEST(StudyInputTable, TheFileWritesItsKeysInTheirEstablishedOrder)
{
    EXPECT_EQ(writeStudyText(test::everyStudyInputGiven()), R"({
  "format": "kelvara starting study",
  "version": 3,
  "inertia_kgm2": 2.5,
  "hot_stall_time_s": 12.5,
  "fault_current_kA": 7.25,
  "permitted_dip_percent": 12.5,
  "supply": {
    "transformer_kVA": 630.0,
    "transformer_impedance_percent": 4.5,
    "supply_voltage_V": 415.0,
    "source_fault_level_MVA": 250.0,
    "cable_size": "1/0 AWG",
    "cable_length_m": 35.5,
    "source_xr": 8.0,
    "transformer_xr": 6.5,
    "cable_reactance_mohm_per_m": 0.09
  },
  "supply_xr": 4.0,
  "locked_rotor_pf": 0.35,
  "torque_tolerance_percent": 10.0,
  "current_tolerance_percent": 15.0,
  "prestart_voltage_percent": 95.0,
  "recommend": "lowest-peak",
  "relay_location": "line",
  "rated_speed_rpm": 1470.0,
  "motor_dip_limit_percent": 20.0,
  "relay_class": "20",
  "relay_setting_A": 68.0
}
)");
}

// The window's field for none, and what a 0 typed in it means.
TEST(StudyInputTable, AFieldShowsNoneAsZeroOrAsItsOwnValue)
{
    const StudyInputs defaults;
    EXPECT_EQ(studyFieldValue(studyInput("source_fault_level_MVA"), defaults), 0.0);
    EXPECT_EQ(studyFieldValue(studyInput("transformer_kVA"), defaults), 1000.0);
    EXPECT_EQ(studyFieldValue(studyInput("cable_reactance_mohm_per_m"), defaults),
              kCableReactance);
    EXPECT_EQ(studyFieldInput(studyInput("relay_setting_A"), 0.0), std::nullopt);
    EXPECT_EQ(studyFieldInput(studyInput("cable_reactance_mohm_per_m"), 0.0), 0.0);
    EXPECT_EQ(studyFieldInput(studyInput("supply_xr"), 0.0), 0.0);
}

} // namespace
} // namespace kelvara
