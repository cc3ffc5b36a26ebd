// Four drives on transformer-and-cable supplies, every starter in the nominal and the worst case,
// against the reference solution of tests/support (its own spline, the circuit solved as complex
// currents, a fine fixed-step integration). The supplies' impedances are worked here from the
// transformer's and the cable's data, apart from the program's.

#include "study/startingstudy.h"

#include "motor/motormodel.h"
#include "motor/starter.h"

#include "support/startreference.h"
#include "support/studyrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace kelvara {
namespace {

struct Drive {
    const char *name;
    MotorTableTexts curves;
    double ratedTorque; // N·m
    double ratedCurrent; // A
    double inertia;      // kg·m²
    double hotStallTime; // s
    double pf;           // locked-rotor power factor
    double kva, impedance, xr; // transformer: kVA, %, X/R
    const char *cableSize;
    double r20;    // Ω/km at 20 °C, copper, class 2
    double length; // m
    double prestart; // % before the start, in the worst case
};

const Drive kDrives[] = {
    {"37 kW fan",
     {{{"620", "210", "8"}, {"610", "195", "3"}, {"600", "185", "5"}, {"585", "180", "10"},
       {"565", "180", "17"}, {"535", "185", "26"}, {"495", "200", "37"}, {"435", "230", "50"},
       {"345", "270", "65"}, {"210", "250", "82"}}},
     240.0, 68.0, 3.0, 15.0, 0.38, 630.0, 4.5, 4.8, "25 mm", 0.727, 80.0, 100.0},
    {"55 kW pump",
     {{{"720", "230", "10"}, {"710", "215", "11.1"}, {"700", "205", "14.4"}, {"690", "198", "20"},
       {"670", "195", "27.8"}, {"640", "200", "37.8"}, {"600", "215", "50"},
       {"540", "240", "64.4"}, {"450", "275", "81.1"}, {"310", "300", "100"}}},
     355.0, 100.0, 3.0, 15.0, 0.33, 500.0, 4.0, 4.3, "35 mm", 0.524, 120.0, 95.0},
    {"90 kW conveyor",
     {{{"650", "220", "70"}, {"640", "205", "62"}, {"630", "195", "60"}, {"615", "190", "60"},
       {"595", "190", "61"}, {"565", "195", "62"}, {"525", "210", "63"}, {"465", "235", "64"},
       {"375", "265", "65"}, {"240", "250", "66"}}},
     580.0, 160.0, 8.0, 20.0, 0.30, 1000.0, 6.0, 5.6, "70 mm", 0.268, 60.0, 100.0},
    {"15 kW compressor",
     {{{"700", "230", "55"}, {"690", "215", "57"}, {"680", "205", "58"}, {"670", "200", "59"},
       {"650", "200", "60"}, {"620", "205", "61"}, {"580", "215", "62"}, {"520", "240", "63"},
       {"430", "275", "64"}, {"290", "290", "65"}}},
     96.8, 29.0, 0.6, 12.0, 0.45, 250.0, 4.0, 3.0, "6 mm", 3.08, 150.0, 100.0},
};

StudyMotor studyMotorOf(const Drive &d)
{
    MotorStarting state;
    calculateMotorTable(MotorRating{}, d.curves, UnitChoice{}, state, {});
    StudyMotor motor = studyMotor(state, 4);
    motor.RatedTorque = d.ratedTorque;
    motor.RatedCurrent = d.ratedCurrent;
    motor.LineFrequency = 50.0;
    return motor;
}

// The study's inputs for the drive: its transformer and cable at 400 V, the voltage before the
// start for the worst case.
StudyInputs studyInputsOf(const Drive &d)
{
    StudyInputs given{.inertia = d.inertia,
                      .hotStallTime = d.hotStallTime,
                      .faultCurrent = 10.0,
                      .dipLimit = 15.0};
    given.supply = StudySupply{.transformerKva = d.kva,
                               .transformerImpedance = d.impedance,
                               .supplyVoltage = 400.0,
                               .cableSize = d.cableSize,
                               .cableLength = d.length,
                               .transformerXr = d.xr};
    given.lockedRotorPf = d.pf;
    given.prestartVoltage = d.prestart;
    return given;
}

// The reference's drive: 400 V, the transformer's and the cable's impedances per phase.
test::ReferenceDrive referenceOf(const Drive &d, const StudyMotor &motor, bool worst)
{
    test::ReferenceDrive r;
    test::setReferenceCurves(r, motor);
    r.ratedTorque = d.ratedTorque;
    r.ratedCurrent = d.ratedCurrent;
    r.inertia = d.inertia;
    r.hotStallTime = d.hotStallTime;
    r.lockedRotorPf = d.pf;
    r.phaseVolts = 400.0 / std::sqrt(3.0);
    const double zt = d.impedance / 100.0 * 400.0 * 400.0 / (d.kva * 1000.0);
    const double angle = std::atan(d.xr);
    const std::complex<double> transformer(zt * std::cos(angle), zt * std::sin(angle));
    r.cableImpedance = {d.r20 * 1.1965 * d.length / 1000.0, 0.08e-3 * d.length};
    r.supplyImpedance = transformer + r.cableImpedance;
    if (worst) {
        r.torqueFactor = 0.85;
        r.currentFactor = 1.2;
        r.prestart = d.prestart / 100.0;
    }
    return r;
}

struct Figures {
    bool breaksAway, reachesSpeed;
    int stallSpeed;
    double time, peak, dip, boardDip, heating;
};

void expectAgreement(const Figures &got, const test::ReferenceStart &want)
{
    ASSERT_EQ(got.breaksAway, want.breaksAway);
    ASSERT_EQ(got.reachesSpeed, want.reachesSpeed);
    EXPECT_NEAR(got.peak, want.peakCurrent, 0.015 * want.peakCurrent);
    EXPECT_NEAR(got.dip, want.dip, 0.3);
    EXPECT_NEAR(got.boardDip, want.boardDip, 0.3);
    if (!got.breaksAway)
        return;
    if (got.reachesSpeed) {
        EXPECT_NEAR(got.time, want.time, 0.01 * want.time);
        EXPECT_NEAR(got.heating, want.heating, 0.03 * want.heating);
    } else {
        EXPECT_EQ(got.stallSpeed, want.stallSpeed);
    }
}

TEST(StudyIndependentAgreement, FourDrivesOnTransformerAndCable)
{
    int rows = 0, worstFails = 0;
    for (const Drive &d : kDrives) {
        SCOPED_TRACE(d.name);
        const StudyMotor motor = studyMotorOf(d);
        const StudyInputs given = studyInputsOf(d);
        const StartingStudy study = runStartingStudy(motor, given);
        for (const StarterStudy &row : study.rows) {
            SCOPED_TRACE(row.name());
            const test::ReferenceStarter starter = test::referenceStarterOf(row);
            {
                SCOPED_TRACE("nominal");
                const test::ReferenceStart want =
                    test::solveReferenceStart(referenceOf(d, motor, false), starter, 0.002);
                expectAgreement({row.breaksAway, row.reachesSpeed, row.stallSpeed, row.time,
                                 row.peakCurrent, row.largestDip, row.switchboardDip, row.heating},
                                want);
                EXPECT_EQ(row.changeoverSpeed, want.changeover);
            }
            {
                SCOPED_TRACE("worst case");
                const test::ReferenceStart want =
                    test::solveReferenceStart(referenceOf(d, motor, true), starter, 0.002);
                const StarterStudy::WorstCase &w = row.worstCase;
                // The worst case's verdict names the stall, or says it reached speed.
                const bool breaksAway = w.verdict.find("does not break away") == std::string::npos;
                const int stall = w.reachesSpeed || !breaksAway
                                      ? 0
                                      : std::stoi(w.verdict.substr(w.verdict.find("stalls at ") + 10));
                expectAgreement({breaksAway, w.reachesSpeed, stall, w.time, w.peakCurrent,
                                 w.largestDip, w.switchboardDip, w.heating},
                                want);
                worstFails += w.starts ? 0 : 1;
            }
            ++rows;
        }
    }
    EXPECT_GE(rows, 4 * kStudyStarterCount);
    // The worst case decides something in these drives.
    EXPECT_GT(worstFails, 0);
}

// With the rated speed the start runs on past 90 % to running speed: the running speed, the time
// to it, the heating and the peak over the whole start against the reference's continuation of
// the curves through the full-load point.
TEST(StudyIndependentAgreement, OnToRunningSpeedThroughTheFullLoadPoint)
{
    constexpr double kRatedRpm = 1478.0; // 4 poles at 50 Hz: 98.53 % of 1,500 rpm
    int compared = 0;
    for (const Drive &d : kDrives) {
        SCOPED_TRACE(d.name);
        const StudyMotor motor = studyMotorOf(d);
        StudyInputs given = studyInputsOf(d);
        given.ratedSpeed = kRatedRpm;
        const StartingStudy study = runStartingStudy(motor, given);
        // The reference continues on a Kloss curve only.
        if (study.continuation != StartingStudy::Continuation::Kloss)
            continue;
        test::ReferenceDrive drive = referenceOf(d, motor, false);
        drive.ratedSpeed = kRatedRpm / 1500.0 * 100.0;
        for (const StarterStudy &row : study.rows) {
            SCOPED_TRACE(row.name());
            const test::ReferenceStarter starter = test::referenceStarterOf(row);
            const test::ReferenceStart want = test::solveReferenceStart(drive, starter, 0.002);
            ASSERT_EQ(row.reachesRunningSpeed, want.reachesRunningSpeed);
            if (!want.reachesRunningSpeed)
                continue;
            EXPECT_NEAR(row.runningSpeed, want.runningSpeed, 0.02);
            // The time runs to the last tenth of a per cent below the running speed: where that
            // lies a hair from a tenth, the two could end a tenth apart.
            const double tenths = (want.runningSpeed - 90.0) / 0.1;
            if (tenths - std::floor(tenths) < 0.05 || tenths - std::floor(tenths) > 0.95)
                continue;
            EXPECT_NEAR(row.runningTime, want.runningTime, 0.02 * want.runningTime);
            EXPECT_NEAR(row.heating, want.heating, 0.03 * want.heating);
            EXPECT_NEAR(row.peakCurrent, want.peakCurrent, 0.015 * want.peakCurrent);
            ++compared;
        }
    }
    EXPECT_GE(compared, 2 * kStudyStarterCount);
}

} // namespace
} // namespace kelvara
