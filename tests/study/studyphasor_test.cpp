// The supply and the motor as phasors, the worst case of the motor's data and the recommendation
// that has to survive it. The worked figures are the hand calculation's, to the digits it gives.

#include "study/startingstudy.h"

#include "cable/cablemodel.h"
#include "motor/motormodel.h"
#include "motor/starter.h"

#include "support/studyrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvara {
namespace {

using test::rowOf;

// Ten equal speed points (current, motor torque, load torque in %), T_r 100 N·m, 4 poles, 50 Hz.
StudyMotor constantMotor(const char *current, const char *motorTorque, const char *loadTorque,
                         double ratedCurrent)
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

// 400 V, 1000 kVA, 6 % at X/R 5.6, an infinite source, 50 m of 95 mm² copper.
StudySupply workedSupply()
{
    return {.transformerKva = 1000.0,
            .transformerImpedance = 6.0,
            .supplyVoltage = 400.0,
            .sourceFaultLevel = std::nullopt,
            .cableSize = "95 mm",
            .cableLength = 50.0,
            .transformerXr = 5.6};
}

// Z_tx = 9.600 mΩ at X/R 5.6 = 1.688 + j9.451 mΩ; the cable 0.193 Ω/km at 20 °C, 0.2309 at
// 70 °C, with 0.08 mΩ/m: 11.546 + j4.000 mΩ; |Z| = |13.234 + j13.451| = 18.87 mΩ, 12.24 kA.
TEST(StudyPhasorWorkedCheck, SupplyImpedances)
{
    const SupplyImpedances z = supplyImpedances(workedSupply());
    EXPECT_NEAR(z.transformer.real() * 1000.0, 1.688, 0.0005);
    EXPECT_NEAR(z.transformer.imag() * 1000.0, 9.451, 0.0005);
    EXPECT_NEAR(z.cableResistance20, 0.193, 1e-12);
    EXPECT_NEAR(z.cableResistance70, 0.2309, 0.00005);
    EXPECT_NEAR(z.cable.real() * 1000.0, 11.546, 0.0005);
    EXPECT_NEAR(z.cable.imag() * 1000.0, 4.000, 0.0005);
    EXPECT_NEAR(z.faultCurrent, 12.24, 0.005);
    EXPECT_DOUBLE_EQ(z.transformerXr, 5.6);
    EXPECT_DOUBLE_EQ(z.cableReactance, 0.08);
}

// 1185 A locked-rotor current at pf 0.30: Z_m = 58.47 + j185.91 mΩ; 8.01 % at the motor (the
// in-phase sum gives 8.83 %), 1090 A flowing, 4.46 % at the switchboard. A soft starter holding
// 474 A: 3.46 % at the motor, 1.95 % at the switchboard.
TEST(StudyPhasorWorkedCheck, DipsOfDirectOnLineAndSoftStarter)
{
    // I_r 118.5 A: 1000 % is 1185 A, the soft starter's 400 % is 474 A.
    const StudyMotor motor = constantMotor("1000", "200", "20", 118.5);
    StudyInputs given{.inertia = 1.0, .hotStallTime = 10.0, .faultCurrent = 10.0,
                      .dipLimit = 15.0};
    given.supply = workedSupply();
    given.lockedRotorPf = 0.30;
    const StartingStudy study = runStartingStudy(motor, given);
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_NEAR(dol.largestDip, 8.01, 0.005);
    EXPECT_NEAR(dol.peakCurrentAmps, 1090.0, 0.5);
    EXPECT_NEAR(dol.switchboardDip, 4.46, 0.005);
    const StarterStudy &soft = rowOf(study, kStartSoftStarter400);
    EXPECT_NEAR(soft.peakCurrentAmps, 474.0, 1e-9);
    EXPECT_NEAR(soft.largestDip, 3.46, 0.005);
    EXPECT_NEAR(soft.switchboardDip, 1.95, 0.005);
}

// The same drive with a limit of 8.5 % at the motor: the phasor dip, 8.01 %, keeps it; the
// in-phase sum's 8.83 % would have broken it.
TEST(StudyPhasorVerdicts, PhasorDipPassesWhereTheInPhaseSumFailed)
{
    const StudyMotor motor = constantMotor("1000", "200", "20", 118.5);
    StudyInputs given{.inertia = 1.0, .hotStallTime = 10.0, .faultCurrent = 10.0,
                      .dipLimit = 15.0};
    given.supply = workedSupply();
    given.lockedRotorPf = 0.30;
    given.motorDipLimit = 8.5;
    const StarterStudy &dol = rowOf(runStartingStudy(motor, given), kStartDirectOnLine);
    EXPECT_EQ(dol.verdict, "starts");
    // In phase: |Z_s| / (|Z_s| + |Z_m|) with |Z_m| = 400 / (√3 · 1185).
    const SupplyImpedances z = supplyImpedances(workedSupply());
    const double zs = std::abs(z.transformer + z.cable);
    const double inPhase = zs / (zs + 400.0 / (std::sqrt(3.0) * 1185.0)) * 100.0;
    EXPECT_NEAR(inPhase, 8.83, 0.005);
    EXPECT_GT(inPhase, *given.motorDipLimit);
}

// With the supply and the motor at the same angle the phasors add as magnitudes: the fault
// current given at X/R 5 and a power factor of cos(atan 5) give I_sc / (I_sc + I).
TEST(StudyPhasorWorkedCheck, SameAngleIsTheInPhaseSum)
{
    const StudyMotor motor = constantMotor("600", "200", "100", 100.0);
    StudyInputs given{.inertia = 1.0, .hotStallTime = 10.0, .faultCurrent = 10.0,
                      .dipLimit = 15.0};
    given.lockedRotorPf = std::cos(std::atan(5.0));
    const StarterStudy &dol = rowOf(runStartingStudy(motor, given), kStartDirectOnLine);
    EXPECT_NEAR(dol.largestDip, 600.0 / 10600.0 * 100.0, 1e-9);
}

// The typical tables: the rating's figure where the table has it, between rows on the
// logarithm of the rating, held at the ends.
TEST(StudyPhasorTables, TypicalValues)
{
    EXPECT_DOUBLE_EQ(typicalTransformerXr(1000.0), 5.6);
    EXPECT_DOUBLE_EQ(typicalTransformerXr(10.0), 2.0);
    EXPECT_DOUBLE_EQ(typicalTransformerXr(1e6), 14.0);
    const double between = typicalTransformerXr(std::sqrt(1000.0 * 1600.0));
    EXPECT_NEAR(between, (5.6 + 6.7) / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(typicalLockedRotorPf(200.0), 0.30);
    EXPECT_GT(typicalLockedRotorPf(2.0), typicalLockedRotorPf(20.0));
    // 1/0 AWG, 53.49 mm²: 0.017241 / 53.49 Ω/m.
    EXPECT_NEAR(copperResistance20(cableSizeIndex("1/0 AWG")), 0.3224, 0.00005);
}

} // namespace
} // namespace kelvara
