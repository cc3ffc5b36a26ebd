#include "powerfactor/powerfactormodel.h"

#include "core/checked.h"
#include "core/numbertext.h"

#include <cmath>

namespace kelvara {

namespace {
constexpr int kSignificant = 4;
constexpr int kDecimals = 1;
} // namespace

long double magnetisingCorrection(long double magnetisingCurrent, long double supplyVoltage)
{
    return checkedFinite(std::sqrt(3.0L) * (magnetisingCurrent * 0.8L) * supplyVoltage * 0.001L);
}

Real48 halfLoadCorrection(Real48 rating, Real48 efficiency, Real48 powerFactor)
{
    const long double f = powerFactor;
    const long double s = checkedSqrt(1.0L - f * f);
    const Real48 angle = std::atan(checkedDiv(s, f));
    const long double tangent = checkedDiv(std::sin(angle.value()), std::cos(angle.value()));
    const Real48 difference = tangent - 0.33L;
    return checkedDiv(rating * difference * 0.5L, efficiency * 0.01L);
}

std::string correctionText(long double kvar)
{
    return resultText(kvar, kSignificant, kDecimals);
}

CorrectionResult calculateMethod1(const Method1Fields &fields)
{
    const long double kvar = magnetisingCorrection(fields.magnetisingCurrent, fields.supplyVoltage);
    return {kvar, correctionText(kvar)};
}

CorrectionResult calculateMethod2(const Method2Fields &fields)
{
    const Real48 rating(fields.rating);
    const Real48 efficiency(fields.efficiency);
    const Real48 powerFactor(fields.powerFactor);
    const long double kvar = halfLoadCorrection(rating, efficiency, powerFactor);
    return {kvar, correctionText(kvar)};
}

} // namespace kelvara
