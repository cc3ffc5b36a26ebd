#include "motor/starter.h"

namespace kelvara {

namespace {

// Of the starters of `kind`, the one whose setting is lowest among those `fits` accepts.
template <class Fits>
std::optional<Starter> lowestFitting(StarterKind kind, Fits fits)
{
    std::optional<Starter> chosen;
    double chosenSetting = 0.0;
    for (const StarterRow &row : kStarterTable)
        if (row.kind == kind && fits(row.setting) && (!chosen || row.setting < chosenSetting)) {
            chosen = Starter::ofCode(row.code);
            chosenSetting = row.setting;
        }
    return chosen;
}

} // namespace

std::optional<Starter> softStarterFor(double setting)
{
    return lowestFitting(StarterKind::SoftStarter,
                         [setting](double limit) { return limit >= setting; });
}

std::optional<Starter> autotransformerFor(double startVolt)
{
    return lowestFitting(StarterKind::Autotransformer,
                         [startVolt](double tap) { return startVolt < tap; });
}

} // namespace kelvara
