// The study's supply given as transformer and cable, and the overload relay's check. Every
// expected figure is worked here by hand from the impedances and the relay's budget.

#include "study/startingstudy.h"
#include "study/studysheet.h"

#include "motor/motormodel.h"
#include "motor/starter.h"

#include "support/studyrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kelvara {
namespace {

constexpr double kHugeFaultCurrent = 1e6; // kA: the dip is negligible

// A motor whose ten speed points are the same (current, motor torque, load torque) in per cent,
// T_r 100 N·m, I_r as given, 4 poles at 50 Hz.
StudyMotor constantMotor(const char *current, const char *motorTorque, const char *loadTorque,
                         double ratedCurrent = 100.0)
{
    MotorTableTexts rows;
    rows.fill({current, motorTorque, loadTorque});
    MotorStarting state;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, state, {});
    StudyMotor motor = studyMotor(state, 4);
    motor.RatedTorque = 100.0;
    motor.RatedCurrent = ratedCurrent;
    motor.LineFrequency = 50.0;
    return motor;
}

using test::rowOf;

StudySupply workedSupply(double cableLength = 50.0)
{
    return {.transformerKva = 1000.0,
            .transformerImpedance = 6.0,
            .supplyVoltage = 400.0,
            .sourceFaultLevel = std::nullopt,
            .cableSize = "95 mm",
            .cableLength = cableLength};
}

StudyInputs withSupply(const StudySupply &supply, double dipLimit = 15.0)
{
    StudyInputs given{.inertia = 1.0,
                      .hotStallTime = 10.0,
                      .faultCurrent = 10.0,
                      .dipLimit = dipLimit};
    given.supply = supply;
    return given;
}

// 1000 kVA, 6 %, 400 V, infinite source, 50 m of 95 mm² (0.251 mV/A/m): Z_tx = 9.600 mΩ,
// Z_c = 12.55 mΩ, I_sc = 400 / (√3 · 22.15 mΩ) = 10.43 kA; the switchboard sees 43.3 %.
TEST(StudySupplyWorkedCheck, TransformerAndCable)
{
    const SupplyImpedances z = supplyImpedances(workedSupply());
    EXPECT_DOUBLE_EQ(z.source, 0.0);
    EXPECT_NEAR(z.transformer * 1000.0, 9.600, 1e-9);
    EXPECT_NEAR(z.cable * 1000.0, 12.55, 1e-9);
    EXPECT_NEAR(z.faultCurrent, 10.43, 0.005);
    EXPECT_NEAR(z.switchboardShare, 9.600 / 22.15, 1e-9);
    EXPECT_NEAR(z.switchboardShare * 100.0, 43.3, 0.05);
}

// A 250 MVA source adds 400² / 250 MVA = 0.64 mΩ: 22.79 mΩ in all, 10.13 kA, and the switchboard
// sees (0.64 + 9.60) / 22.79 = 44.9 % of the motor's dip. The study's dip grows with it.
TEST(StudySupplyWorkedCheck, SourceFaultLevelChangesTheAnswer)
{
    StudySupply finite = workedSupply();
    finite.sourceFaultLevel = 250.0;
    const SupplyImpedances z = supplyImpedances(finite);
    EXPECT_NEAR(z.source * 1000.0, 0.64, 1e-9);
    EXPECT_NEAR(z.faultCurrent, 400.0 / (std::sqrt(3.0) * 22.79e-3) / 1000.0, 1e-9);
    EXPECT_NEAR(z.faultCurrent, 10.13, 0.005);
    EXPECT_NEAR(z.switchboardShare, 10.24 / 22.79, 1e-9);

    const StudyMotor motor = constantMotor("600", "200", "100", 300.0);
    const StarterStudy infinite = rowOf(runStartingStudy(motor, withSupply(workedSupply())),
                                        kStartDirectOnLine);
    const StartingStudy study = runStartingStudy(motor, withSupply(finite));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_DOUBLE_EQ(study.faultCurrent, z.faultCurrent);
    // 1800 A drawn: the dip is I / (I_sc + I).
    EXPECT_NEAR(dol.largestDip, 1800.0 / (z.faultCurrent * 1000.0 + 1800.0) * 100.0, 1e-9);
    EXPECT_NEAR(dol.switchboardDip, dol.largestDip * 10.24 / 22.79, 1e-9);
    EXPECT_GT(dol.largestDip, infinite.largestDip);
    EXPECT_GT(dol.switchboardDip, infinite.switchboardDip);
}

// Given as transformer and cable, the study runs as it does with the fault current they give.
TEST(StudySupplyWorkedCheck, StudyRunsAsWithTheFaultCurrentItGives)
{
    const StudyMotor motor = constantMotor("600", "200", "100", 300.0);
    const StudyInputs supplied = withSupply(workedSupply());
    const StudyInputs given{.inertia = 1.0,
                            .hotStallTime = 10.0,
                            .faultCurrent = supplyImpedances(workedSupply()).faultCurrent,
                            .dipLimit = 100.0 - 1e-9};
    const StartingStudy a = runStartingStudy(motor, supplied);
    const StartingStudy b = runStartingStudy(motor, given);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        SCOPED_TRACE(a.rows[i].name());
        EXPECT_EQ(a.rows[i].starter, b.rows[i].starter);
        EXPECT_DOUBLE_EQ(a.rows[i].time, b.rows[i].time);
        EXPECT_DOUBLE_EQ(a.rows[i].peakCurrent, b.rows[i].peakCurrent);
        EXPECT_DOUBLE_EQ(a.rows[i].largestDip, b.rows[i].largestDip);
        EXPECT_DOUBLE_EQ(a.rows[i].heating, b.rows[i].heating);
        // Given as a fault current, the switchboard is the motor's terminals.
        EXPECT_DOUBLE_EQ(b.rows[i].switchboardDip, b.rows[i].largestDip);
    }
}

// The permitted dip applies at the switchboard: I_r 470 A draws 2820 A at 600 %, the motor's dip
// 2820 / (10426 + 2820) = 21.3 %, the switchboard's 43.3 % of it, 9.2 %.
TEST(StudySupplyVerdicts, PermittedDipAppliesAtTheSwitchboard)
{
    const StudyMotor motor = constantMotor("600", "200", "40", 470.0);
    const StartingStudy study = runStartingStudy(motor, withSupply(workedSupply(), 8.0));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    const double isc = 400.0 / (std::sqrt(3.0) * 22.15e-3);
    const double motorDip = 2820.0 / (isc + 2820.0) * 100.0;
    EXPECT_NEAR(dol.largestDip, motorDip, 1e-6);
    EXPECT_NEAR(dol.switchboardDip, motorDip * 9.6 / 22.15, 1e-6);
    EXPECT_NEAR(dol.switchboardDip, 9.23, 0.005);
    EXPECT_EQ(dol.largestDipSpeed, 0);
    EXPECT_EQ(dol.verdict, "dip at the switchboard 9.2 % above 8 %");
    EXPECT_FALSE(dol.starts);
    const StudyRowTexts texts = studyRowTexts(dol);
    EXPECT_EQ(texts.dip, "21.3 %");
    EXPECT_EQ(texts.switchboardDip, "9.2 %");
    // The motor's 21.3 % alone would pass a 25 % limit at the switchboard.
    const StarterStudy loose = rowOf(runStartingStudy(motor, withSupply(workedSupply(), 25.0)),
                                     kStartDirectOnLine);
    EXPECT_EQ(loose.verdict, "starts");
}

// 300 m of 95 mm²: Z_c = 75.3 mΩ, 84.9 mΩ in all, I_sc = 2.720 kA. 600 A drawn dips the motor's
// terminals 600 / 3320 = 18.1 %, above its 15 % limit, while the switchboard sees 9.6 / 84.9 of
// it, 2.0 %, within 8 %.
TEST(StudySupplyVerdicts, LongCableBreaksTheMotorsLimitWhileTheSwitchboardHolds)
{
    StudyInputs given = withSupply(workedSupply(300.0), 8.0);
    given.motorDipLimit = 15.0;
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "40"), given);
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    const double isc = 400.0 / (std::sqrt(3.0) * (9.6e-3 + 0.251 * 300.0 / 1000.0));
    EXPECT_NEAR(study.faultCurrent * 1000.0, isc, 1e-6);
    EXPECT_NEAR(dol.largestDip, 600.0 / (isc + 600.0) * 100.0, 1e-6);
    EXPECT_NEAR(dol.switchboardDip, dol.largestDip * 9.6 / 84.9, 1e-6);
    EXPECT_LT(dol.switchboardDip, 8.0);
    EXPECT_EQ(dol.verdict, "dip at the motor 18.1 % above 15 %");
    // Without the motor's limit the same start is within every limit.
    given.motorDipLimit.reset();
    EXPECT_EQ(rowOf(runStartingStudy(constantMotor("600", "200", "40"), given), kStartDirectOnLine)
                  .verdict,
              "starts");
}

// A reduced voltage that does not break away still draws its standstill current, and the
// switchboard sees its share of that dip too. 100 % torque against 40 % load: in star (33.6 %)
// the motor never moves. It draws 0.58² × 2820 A = 948.6 A against I_sc = 10 426 A, so
// u = 10 426 / 11 375 and the line carries 869.5 A: 8.34 % at the motor, and 9.6 / 22.15 of it,
// 3.6 %, at the switchboard.
TEST(StudySupplyVerdicts, NoBreakawayDipsTheSwitchboardByItsShare)
{
    const StartingStudy study = runStartingStudy(constantMotor("600", "100", "40", 470.0),
                                                 withSupply(workedSupply(), 8.0));
    const StarterStudy &star = rowOf(study, kStartStarDelta);
    ASSERT_FALSE(star.breaksAway);
    const double isc = 400.0 / (std::sqrt(3.0) * 22.15e-3);
    const double drawn = 0.58 * 0.58 * 2820.0;
    const double line = drawn * isc / (isc + drawn);
    EXPECT_NEAR(star.largestDip, line / isc * 100.0, 1e-6);
    EXPECT_NEAR(star.switchboardDip, star.largestDip * 9.6 / 22.15, 1e-6);
    EXPECT_EQ(studyRowTexts(star).switchboardDip, "3.6 %");
}

TEST(StudyRelay, EveryClassesBudgetAndTripCurve)
{
    struct Case {
        RelayClass relayClass;
        const char *name;
        double tMin;
    };
    const Case cases[] = {{RelayClass::Class10A, "10A", 2.0},
                          {RelayClass::Class10, "10", 4.0},
                          {RelayClass::Class20, "20", 6.0},
                          {RelayClass::Class30, "30", 9.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(relayClassName(c.relayClass), c.name);
        EXPECT_EQ(relayClassFromText(c.name), c.relayClass);
        EXPECT_DOUBLE_EQ(relayMinimumTripTime(c.relayClass), c.tMin);
        EXPECT_NEAR(relayBudget(c.relayClass), 51.84 * c.tMin, 1e-9);
        // At 7.2 × the setting the curve passes t_min; at half that current, four times as long.
        EXPECT_NEAR(relayTripTime(c.relayClass, 7.2), c.tMin, 1e-12);
        EXPECT_NEAR(relayTripTime(c.relayClass, 3.6), 4.0 * c.tMin, 1e-12);
        // The graph's form of the curve: 720 % of a full-load setting at t_min, 360 % at 4 t_min.
        EXPECT_NEAR(relayTripCurrent(c.relayClass, 100.0, c.tMin), 720.0, 1e-9);
        EXPECT_NEAR(relayTripCurrent(c.relayClass, 100.0, 4.0 * c.tMin), 360.0, 1e-9);
    }
    EXPECT_NEAR(relayBudget(RelayClass::Class10), 207.36, 1e-9);
    EXPECT_NEAR(relayBudget(RelayClass::Class20), 311.04, 1e-9);
    EXPECT_DOUBLE_EQ(relayBudget(RelayClass::None), 0.0);
    EXPECT_EQ(relayClassFromText("10a"), RelayClass::Class10A);
    EXPECT_EQ(relayClassFromText("none"), RelayClass::None);
    EXPECT_FALSE(relayClassFromText("15"));
    EXPECT_FALSE(relayClassFromText(""));
}

// Constant 600 % current at the setting = full-load current, on a stiff supply: T_a = 150 − 50 =
// 100 N·m, t = J · ω_s · 0.9 / T_a, so J = 3.0 · 100 / (157.08 · 0.9) gives 3.0 s to 90 % speed.
// 36 · 3.0 = 108 of class 10's 207.4: 52 %, holds. Twice the inertia, 6.0 s: 104 %, class 10 may
// trip; class 20 (311.0) holds at 69 %.
TEST(StudyRelay, WorkedCheck)
{
    const StudyMotor motor = constantMotor("600", "150", "50");
    const double omega = 2.0 * std::numbers::pi * 1500.0 / 60.0;
    const double jFor3s = 3.0 * 100.0 / (omega * 0.9);
    struct Case {
        double inertia;
        RelayClass relayClass;
        double share;
        const char *text;
    };
    const Case cases[] = {
        {jFor3s, RelayClass::Class10, 108.0 / 207.36 * 100.0, "holds"},
        {2.0 * jFor3s, RelayClass::Class10, 216.0 / 207.36 * 100.0, "may trip: class 20 holds"},
        {2.0 * jFor3s, RelayClass::Class20, 216.0 / 311.04 * 100.0, "holds"},
        {2.0 * jFor3s, RelayClass::Class10A, 216.0 / 103.68 * 100.0, "may trip: class 20 holds"},
        {4.0 * jFor3s, RelayClass::Class20, 432.0 / 311.04 * 100.0, "may trip: class 30 holds"},
        {9.0 * jFor3s, RelayClass::Class30, 972.0 / 466.56 * 100.0, "may trip: no class holds"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(relayClassName(c.relayClass)) + " " + c.text);
        StudyInputs given{.inertia = c.inertia,
                          .hotStallTime = 1000.0,
                          .faultCurrent = kHugeFaultCurrent,
                          .dipLimit = 15.0};
        given.relayClass = c.relayClass;
        const StartingStudy study = runStartingStudy(motor, given);
        const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
        // The stiff supply still takes a few parts per million of the torque.
        EXPECT_NEAR(dol.time, c.inertia * omega * 0.9 / 100.0, 1e-5 * dol.time);
        EXPECT_NEAR(dol.relayShare, c.share, 1e-3);
        EXPECT_EQ(dol.relayText, c.text);
        EXPECT_DOUBLE_EQ(study.relaySetting, 100.0);
        const bool holds = std::string(c.text) == "holds";
        EXPECT_EQ(dol.relayHolds, holds);
        EXPECT_EQ(dol.starts, holds);
        EXPECT_EQ(dol.verdict, holds ? std::string("starts")
                                     : std::string("class ") + relayClassName(c.relayClass)
                                           + " relay " + c.text);
    }
    // Without a relay the long start is within its limits.
    const StarterStudy free = rowOf(runStartingStudy(motor, {.inertia = 2.0 * jFor3s,
                                                             .hotStallTime = 1000.0,
                                                             .faultCurrent = kHugeFaultCurrent,
                                                             .dipLimit = 15.0}),
                                    kStartDirectOnLine);
    EXPECT_EQ(free.verdict, "starts");
    EXPECT_TRUE(free.relayText.empty());
}

// A setting of twice the full-load current sees a quarter of the integral; the row's text and
// the recommendation give the share.
TEST(StudyRelay, SettingScalesTheShareAndTheRecommendationSaysWhenNoneHolds)
{
    const StudyMotor motor = constantMotor("600", "150", "50");
    const double omega = 2.0 * std::numbers::pi * 1500.0 / 60.0;
    StudyInputs given{.inertia = 6.0 * 100.0 / (omega * 0.9),
                      .hotStallTime = 1000.0,
                      .faultCurrent = kHugeFaultCurrent,
                      .dipLimit = 15.0};
    given.relayClass = RelayClass::Class10;
    given.relaySetting = 200.0;
    const StarterStudy dol = rowOf(runStartingStudy(motor, given), kStartDirectOnLine);
    EXPECT_NEAR(dol.relayShare, 216.0 / 4.0 / 207.36 * 100.0, 1e-3);
    EXPECT_DOUBLE_EQ(runStartingStudy(motor, given).relaySettingPercent, 200.0);
    EXPECT_EQ(studyRowTexts(dol).relay, "26 % holds");

    // On class 10A at the full-load current every starter that reaches speed may trip, and
    // the recommendation names the relay as what stops them.
    given.relayClass = RelayClass::Class10A;
    given.relaySetting.reset();
    const StartingStudy study = runStartingStudy(motor, given);
    for (const StarterStudy &row : study.rows) {
        SCOPED_TRACE(row.name());
        if (row.reachesSpeed) {
            EXPECT_FALSE(row.relayHolds);
            EXPECT_FALSE(row.starts);
        }
    }
    EXPECT_FALSE(study.recommended);
    EXPECT_NE(study.recommendation.find("no starter's start passes the class 10A overload relay"),
              std::string::npos)
        << study.recommendation;
}

TEST(StudySupplyRefusals, InTheUsersWords)
{
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *why;
        void (*change)(StudyInputs &);
    };
    const Case cases[] = {
        {"Transformer rating must be greater than zero",
         [](StudyInputs &i) { i.supply->transformerKva = 0.0; }},
        {"Transformer impedance must be less than 100 %",
         [](StudyInputs &i) { i.supply->transformerImpedance = 100.0; }},
        {"Transformer impedance must be greater than zero",
         [](StudyInputs &i) { i.supply->transformerImpedance = 0.0; }},
        {"Supply voltage must be greater than zero",
         [](StudyInputs &i) { i.supply->supplyVoltage = -400.0; }},
        {"Source fault level must be greater than zero",
         [](StudyInputs &i) { i.supply->sourceFaultLevel = 0.0; }},
        {"Cable length must not be negative", [](StudyInputs &i) { i.supply->cableLength = -1.0; }},
        {"Cable size \"96 mm\" is not a size in the copper cable table",
         [](StudyInputs &i) { i.supply->cableSize = "96 mm"; }},
        {"Dip limit at the motor must be less than 100 %",
         [](StudyInputs &i) { i.motorDipLimit = 100.0; }},
        {"Relay setting must be greater than zero", [](StudyInputs &i) { i.relaySetting = 0.0; }},
        // A number too large for a double (1e999, 1 and 400 zeros) is read as infinity: too
        // large, never "not greater than zero"; and each input has its largest value.
        {"Moment of inertia is too large: at most 1000000 kg\u00b7m\u00b2",
         [](StudyInputs &i) { i.inertia = kInfinity; }},
        {"Hot stall time is too large: at most 10000 s",
         [](StudyInputs &i) { i.hotStallTime = 10000.5; }},
        {"Fault current is too large: at most 1000000 kA",
         [](StudyInputs &i) { i.faultCurrent = kInfinity; }},
        {"Permitted dip must be less than 100 %", [](StudyInputs &i) { i.dipLimit = kInfinity; }},
        {"Transformer rating is too large: at most 1000000 kVA",
         [](StudyInputs &i) { i.supply->transformerKva = kInfinity; }},
        {"Transformer impedance must be less than 100 %",
         [](StudyInputs &i) { i.supply->transformerImpedance = kInfinity; }},
        {"Supply voltage is too large: at most 1000000 V",
         [](StudyInputs &i) { i.supply->supplyVoltage = kInfinity; }},
        {"Source fault level is too large: at most 1000000 MVA",
         [](StudyInputs &i) { i.supply->sourceFaultLevel = kInfinity; }},
        {"Cable length is too large: at most 10000 m",
         [](StudyInputs &i) { i.supply->cableLength = 1e308; }},
        {"Dip limit at the motor must be less than 100 %",
         [](StudyInputs &i) { i.motorDipLimit = kInfinity; }},
        {"Relay setting is too large: at most 1000000 A",
         [](StudyInputs &i) { i.relaySetting = kInfinity; }},
    };
    const StudyMotor motor = constantMotor("600", "200", "100");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        StudyInputs given = withSupply(workedSupply());
        c.change(given);
        try {
            runStartingStudy(motor, given);
            ADD_FAILURE() << "accepted";
        } catch (const StudyInputError &error) {
            EXPECT_STREQ(error.what(), c.why);
        }
    }
    // A cable of no length is the transformer's own terminals: the switchboard sees every volt.
    const SupplyImpedances none = supplyImpedances(workedSupply(0.0));
    EXPECT_DOUBLE_EQ(none.switchboardShare, 1.0);
    EXPECT_EQ(supplyImpedances({.cableSize = " 1/0 awg ", .cableLength = 10.0}).cable,
              0.372 * 10.0 / 1000.0);
}

// The table gains the switchboard's dip and the relay's share when they apply; the inputs list
// the supply, the fault current it gives and the relay.
TEST(StudySupplySheet, ColumnsAndInputsFollowTheSupplyAndRelay)
{
    StudyInputs given = withSupply(workedSupply(), 8.0);
    given.relayClass = RelayClass::Class20;
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100", 300.0), given);
    const ResultSheet sheet = studySheet(study, studyInputRows(given));
    const std::vector<std::string> expectedHeadings{"Starter",       "Time to 90 % speed",
                                                    "Peak current",  "Peak current (A)",
                                                    "Peak at speed", "Largest dip",
                                                    "Dip at speed",  "Dip at the switchboard",
                                                    "Heating",       "Overload relay",
                                                    "Verdict"};
    ASSERT_EQ(sheet.table.headers, expectedHeadings);
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    for (std::size_t i = 0; i < study.rows.size(); ++i) {
        if (study.rows[i].starter.code() != kStartDirectOnLine)
            continue;
        const auto &cells = sheet.table.rows[i].cells;
        ASSERT_EQ(cells.size(), sheet.table.headers.size());
        EXPECT_EQ(cells[7], studyRowTexts(dol).switchboardDip);
        EXPECT_EQ(cells[9], studyRowTexts(dol).relay);
    }
    const auto valueOf = [&](const std::string &label) {
        for (const SheetRow &row : sheet.inputs)
            if (row.label == label)
                return row.value + " " + row.unit;
        return std::string("(missing)");
    };
    EXPECT_EQ(valueOf("Transformer rating S"), "1000 kVA");
    EXPECT_EQ(valueOf("Source fault level S_sc"), "infinite ");
    EXPECT_EQ(valueOf("Cable size"), "95 mm ");
    EXPECT_EQ(valueOf("Fault current at the motor I_sc"), "10.43 kA");
    EXPECT_EQ(valueOf("Permitted dip at the switchboard"), "8.0 %");
    EXPECT_EQ(valueOf("Overload relay class"), "20 ");
    EXPECT_EQ(valueOf("Relay setting"), "full-load current ");
    EXPECT_EQ(valueOf("Fault current I_sc"), "(missing)");

    // Given as a fault current without a relay, the table is as it always was.
    const StudyInputs plain{.inertia = 1.0,
                            .hotStallTime = 10.0,
                            .faultCurrent = 10.0,
                            .dipLimit = 15.0};
    std::vector<std::string> plainHeadings = expectedHeadings;
    std::erase(plainHeadings, "Dip at the switchboard");
    std::erase(plainHeadings, "Overload relay");
    EXPECT_EQ(studyColumnHeadings(plain), plainHeadings);
}

} // namespace
} // namespace kelvara
