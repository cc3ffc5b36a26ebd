#pragma once
// Study inputs for the tests that walk the inputs' table (study/studyinputs.h).

#include "study/studyinputs.h"

#include <string>

namespace kelvara::test {

// Every input given, each with a value it does not have by default, the supply as transformer
// and cable included.
inline StudyInputs everyStudyInputGiven()
{
    StudyInputs inputs{2.5, 12.5, 7.25, 12.5};
    inputs.supply = StudySupply{.transformerKva = 630.0,
                                .transformerImpedance = 4.5,
                                .supplyVoltage = 415.0,
                                .sourceFaultLevel = 250.0,
                                .cableSize = "1/0 AWG",
                                .cableLength = 35.5,
                                .sourceXr = 8.0,
                                .transformerXr = 6.5,
                                .cableReactance = 0.09};
    inputs.motorDipLimit = 20.0;
    inputs.relayClass = RelayClass::Class20;
    inputs.relaySetting = 68.0;
    inputs.supplyXr = 4.0;
    inputs.lockedRotorPf = 0.35;
    inputs.torqueTolerance = 10.0;
    inputs.currentTolerance = 15.0;
    inputs.prestartVoltage = 95.0;
    inputs.recommendRule = RecommendRule::LowestPeak;
    inputs.relayLocation = RelayLocation::Line;
    inputs.ratedSpeed = 1470.0;
    return inputs;
}

// `base` with `input` alone changed: a number by `step`, a choice to its first text (every
// choice above has its last), the cable size to "95 mm". `base` gives every input this changes.
inline StudyInputs withStudyInputChanged(const StudyInput &input, const StudyInputs &base,
                                         double step)
{
    StudyInputs changed = base;
    const std::string choices = studyChoiceList(input);
    if (isNumberInput(input))
        setStudyNumber(input, changed, *studyNumber(input, base) + step);
    else
        setStudyText(input, changed, choices.empty() ? "95 mm" : choices.substr(0, choices.find(',')));
    return changed;
}

} // namespace kelvara::test
