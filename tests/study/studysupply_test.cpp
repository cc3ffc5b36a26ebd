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
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kelvara {
namespace {

constexpr double kHugeFaultCurrent = 1e6; // kA: the dip is negligible
constexpr double kPf = 0.35;              // the motor's locked-rotor power factor

using test::constantMotor;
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
    given.lockedRotorPf = kPf;
    return given;
}

// The circuit worked apart: the motor drawing `amps` at rated voltage at its power factor
// through the supply, solved as a complex current: the dips at the motor and at the switchboard
// in %, and the current that flows.
struct Worked {
    double motorDip, boardDip, line;
};
Worked workedCircuit(const SupplyImpedances &z, double amps, double vph = 400.0 / std::sqrt(3.0))
{
    const std::complex<double> zm = std::polar(vph / amps, std::acos(kPf));
    const std::complex<double> i = vph / (z.source + z.transformer + z.cable + zm);
    return {(1.0 - std::abs(i * zm) / vph) * 100.0,
            (1.0 - std::abs(vph - i * (z.source + z.transformer)) / vph) * 100.0, std::abs(i)};
}

// 1000 kVA, 6 %, 400 V, infinite source, 50 m of 95 mm²: Z_tx 9.600 mΩ at the typical X/R of
// 5.6, the cable 0.193 Ω/km at 20 °C, 0.2309 Ω/km at 70 °C and 0.08 mΩ/m: 11.546 + j4.000 mΩ.
TEST(StudySupplyWorkedCheck, TransformerAndCable)
{
    const SupplyImpedances z = supplyImpedances(workedSupply());
    EXPECT_EQ(z.source, std::complex<double>());
    EXPECT_NEAR(std::abs(z.transformer) * 1000.0, 9.600, 1e-9);
    EXPECT_NEAR(z.transformer.imag() / z.transformer.real(), 5.6, 1e-9);
    EXPECT_NEAR(z.cable.real() * 1000.0, 0.193 * (1.0 + 0.00393 * 50.0) * 50.0, 1e-9);
    EXPECT_NEAR(z.cable.imag() * 1000.0, 4.0, 1e-9);
    const double total = std::abs(z.transformer + z.cable);
    EXPECT_NEAR(z.faultCurrent, 400.0 / (std::sqrt(3.0) * total) / 1000.0, 1e-9);
    EXPECT_NEAR(z.switchboardShare, std::abs(z.transformer) / total, 1e-9);
}

// A 250 MVA source adds 400² / 250 MVA = 0.64 mΩ at X/R 10: the fault current falls and the
// study's dips grow with it.
TEST(StudySupplyWorkedCheck, SourceFaultLevelChangesTheAnswer)
{
    StudySupply finite = workedSupply();
    finite.sourceFaultLevel = 250.0;
    const SupplyImpedances z = supplyImpedances(finite);
    EXPECT_NEAR(std::abs(z.source) * 1000.0, 0.64, 1e-9);
    EXPECT_NEAR(z.source.imag() / z.source.real(), 10.0, 1e-9);
    EXPECT_LT(z.faultCurrent, supplyImpedances(workedSupply()).faultCurrent);

    const StudyMotor motor = constantMotor("600", "200", "100", 300.0);
    const StarterStudy infinite = rowOf(runStartingStudy(motor, withSupply(workedSupply())),
                                        kStartDirectOnLine);
    const StartingStudy study = runStartingStudy(motor, withSupply(finite));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_DOUBLE_EQ(study.faultCurrent, z.faultCurrent);
    const Worked w = workedCircuit(z, 1800.0);
    EXPECT_NEAR(dol.largestDip, w.motorDip, 1e-9);
    EXPECT_NEAR(dol.switchboardDip, w.boardDip, 1e-9);
    EXPECT_NEAR(dol.peakCurrentAmps, w.line, 1e-6);
    EXPECT_GT(dol.largestDip, infinite.largestDip);
    EXPECT_GT(dol.switchboardDip, infinite.switchboardDip);
}

// Without a cable, the transformer alone runs as the fault current it gives at its X/R.
TEST(StudySupplyWorkedCheck, StudyRunsAsWithTheFaultCurrentItGives)
{
    const StudyMotor motor = constantMotor("600", "200", "100", 300.0);
    const StudyInputs supplied = withSupply(workedSupply(0.0));
    StudyInputs given{.inertia = 1.0,
                      .hotStallTime = 10.0,
                      .faultCurrent = supplyImpedances(workedSupply(0.0)).faultCurrent,
                      .dipLimit = 100.0 - 1e-9};
    given.supplyXr = 5.6;
    given.lockedRotorPf = kPf;
    const StartingStudy a = runStartingStudy(motor, supplied);
    const StartingStudy b = runStartingStudy(motor, given);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        SCOPED_TRACE(a.rows[i].name());
        EXPECT_EQ(a.rows[i].starter, b.rows[i].starter);
        EXPECT_NEAR(a.rows[i].time, b.rows[i].time, 1e-9 * b.rows[i].time);
        EXPECT_NEAR(a.rows[i].peakCurrent, b.rows[i].peakCurrent, 1e-9 * b.rows[i].peakCurrent);
        EXPECT_NEAR(a.rows[i].largestDip, b.rows[i].largestDip, 1e-9);
        EXPECT_NEAR(a.rows[i].heating, b.rows[i].heating, 1e-9 * b.rows[i].heating);
        // Without a cable, and given as a fault current, the switchboard is the motor's
        // terminals.
        EXPECT_NEAR(a.rows[i].switchboardDip, a.rows[i].largestDip, 1e-9);
        EXPECT_NEAR(b.rows[i].switchboardDip, b.rows[i].largestDip, 1e-9);
    }
}

// The permitted dip applies at the switchboard: I_r 470 A draws 2820 A at 600 %.
TEST(StudySupplyVerdicts, PermittedDipAppliesAtTheSwitchboard)
{
    const StudyMotor motor = constantMotor("600", "200", "40", 470.0);
    const StartingStudy study = runStartingStudy(motor, withSupply(workedSupply(), 5.0));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    const Worked w = workedCircuit(supplyImpedances(workedSupply()), 2820.0);
    EXPECT_NEAR(dol.largestDip, w.motorDip, 1e-6);
    EXPECT_NEAR(dol.switchboardDip, w.boardDip, 1e-6);
    ASSERT_GT(w.boardDip, 5.0);
    EXPECT_EQ(dol.largestDipSpeed, 0);
    EXPECT_EQ(dol.verdict, "dip at the switchboard " + studyFigure(w.boardDip, 1) + " % above 5 %");
    EXPECT_FALSE(dol.starts);
    const StudyRowTexts texts = studyRowTexts(dol);
    EXPECT_EQ(texts.dip, studyFigure(w.motorDip, 1) + " %");
    EXPECT_EQ(texts.switchboardDip, studyFigure(w.boardDip, 1) + " %");
    // The motor's larger dip alone would pass a limit above it at the switchboard.
    const StarterStudy loose = rowOf(runStartingStudy(motor, withSupply(workedSupply(), 25.0)),
                                     kStartDirectOnLine);
    ASSERT_LT(w.motorDip, 25.0);
    EXPECT_EQ(loose.verdict, "starts");
}

// 300 m of 95 mm²: 600 A drawn dips the motor's terminals above their 10 % limit, while the
// switchboard holds within 8 %.
TEST(StudySupplyVerdicts, LongCableBreaksTheMotorsLimitWhileTheSwitchboardHolds)
{
    StudyInputs given = withSupply(workedSupply(300.0), 8.0);
    given.motorDipLimit = 10.0;
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "40"), given);
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    const Worked w = workedCircuit(supplyImpedances(workedSupply(300.0)), 600.0);
    EXPECT_NEAR(dol.largestDip, w.motorDip, 1e-6);
    EXPECT_NEAR(dol.switchboardDip, w.boardDip, 1e-6);
    ASSERT_GT(w.motorDip, 10.0);
    ASSERT_LT(w.boardDip, 8.0);
    EXPECT_EQ(dol.verdict, "dip at the motor " + studyFigure(w.motorDip, 1) + " % above 10 %");
    // Without the motor's limit the same start is within every limit.
    given.motorDipLimit.reset();
    EXPECT_EQ(rowOf(runStartingStudy(constantMotor("600", "200", "40"), given), kStartDirectOnLine)
                  .verdict,
              "starts");
}

// A reduced voltage that does not break away still draws its standstill current, and the
// switchboard's dip is that current's. 100 % torque against 40 % load: in star (33.6 %) the
// motor never moves; the supply sees Z_m / 0.58².
TEST(StudySupplyVerdicts, NoBreakawayDipsTheSwitchboardToo)
{
    const StartingStudy study = runStartingStudy(constantMotor("600", "100", "40", 470.0),
                                                 withSupply(workedSupply(), 8.0));
    const StarterStudy &star = rowOf(study, kStartStarDelta);
    ASSERT_FALSE(star.breaksAway);
    const Worked w = workedCircuit(supplyImpedances(workedSupply()), 0.58 * 0.58 * 2820.0);
    EXPECT_NEAR(star.largestDip, w.motorDip, 1e-6);
    EXPECT_NEAR(star.switchboardDip, w.boardDip, 1e-6);
    EXPECT_NEAR(star.peakCurrentAmps, w.line, 1e-6);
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
    const std::complex<double> awg =
        supplyImpedances({.cableSize = " 1/0 awg ", .cableLength = 10.0}).cable;
    EXPECT_NEAR(awg.real(), 0.3224 * (1.0 + 0.00393 * 50.0) * 10.0 / 1000.0, 1e-9);
    EXPECT_NEAR(awg.imag(), 0.08e-3 * 10.0, 1e-12);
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
                                                    "Starts in a row", "Starts down to",
                                                    "Worst case",    "Verdict"};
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
    EXPECT_EQ(valueOf("Fault current at the motor I_sc"),
              studyFigure(supplyImpedances(workedSupply()).faultCurrent, 2) + " kA");
    // A typical X/R is worked out: three digits, not every digit of its double.
    EXPECT_EQ(valueOf("Transformer X/R"), "5.60 (typical) ");
    EXPECT_EQ(valueOf("Cable resistance at 70 \u00b0C"), "0.2309 \u03a9/km");
    EXPECT_EQ(valueOf("Permitted dip at the switchboard"), "8.0 %");
    EXPECT_EQ(valueOf("Overload relay class"), "20 ");
    EXPECT_EQ(valueOf("Relay setting"), "full-load current (/ \u221a3 in delta windings) ");
    EXPECT_EQ(valueOf("Relay location"), "winding ");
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
