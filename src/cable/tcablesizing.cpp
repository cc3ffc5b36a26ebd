#include "cable/tcablesizing.h"

#include "cable/cablesheet.h"
#include "cable/cablesizing.h"
#include "core/numbertext.h"
#include "item/calculators.h"

#include <QComboBox>

#include <array>

namespace kelvara {

namespace {

constexpr QSize kClientSize{860, 520};
constexpr int kHelpContext = 1801;

QString text(const TNumberEdit *field)
{
    return field->text();
}

} // namespace

TCableSizing::TCableSizing(QWidget *parent)
    : FormWindow(QString::fromLatin1(kCableSizingTitle), kClientSize,
                 QStringLiteral("Every size"), kHelpContext, parent)
{
    setObjectName(QStringLiteral("CableSizing"));
    current_ = addNumber("LoadCurrent", QString::fromLatin1(kLoadCurrentCaption),
                         QStringLiteral("The current the cable must carry"), 150, 1);
    circuit_ = addChoice("Circuit", QStringLiteral("Circuit"),
                         {QString::fromLatin1(cableCircuitCaption(Circuit::SingleConductor)),
                          QString::fromLatin1(cableCircuitCaption(Circuit::SinglePhase)),
                          QString::fromLatin1(cableCircuitCaption(Circuit::ThreePhase))},
                         2);
    length_ = addNumber("CableLength", QString::fromLatin1(kCableRunLengthCaption),
                        QStringLiteral("The length of the run"), 50, 1);
    QStringList ambients, installations;
    for (const char *caption : kCableAmbientCaptions)
        ambients << QString::fromLatin1(caption);
    for (const char *caption : kCableInstallationCaptions)
        installations << QString::fromLatin1(caption);
    ambient_ = addChoice("Ambient", QString::fromLatin1(kCableAmbientCaption), ambients, 0);
    installation_ = addChoice("Installation", QString::fromLatin1(kCableInstallationCaption),
                              installations);
    voltage_ = addNumber("SupplyVoltage", QString::fromLatin1(kSizingVoltageCaption),
                         QStringLiteral("Line to line for a three-phase circuit"), 400, 0);
    maxDrop_ = addNumber("PermittedDrop", QString::fromLatin1(kPermittedDropCaption),
                         QStringLiteral("The largest drop allowed, in per cent of the supply "
                                        "voltage"),
                         kDefaultMaxDropPercent, 1);
    family_ = addChoice("Sizes", QStringLiteral("Sizes"),
                        {QStringLiteral("mm\u00b2"), QStringLiteral("AWG")});
    finishInputs();
}

JobItem TCableSizing::jobItem() const
{
    JobItem item{.command = std::string(kCableSize.command),
                 .options = {{"current", fieldOption(current_)},
                             {"length", fieldOption(length_)},
                             {"circuit",
                              circuitOptionName(static_cast<Circuit>(circuit_->currentIndex()),
                                                "single-cable")},
                             {"ambient", kCableAmbientOptions.at(
                                             static_cast<std::size_t>(ambient_->currentIndex()))},
                             {"voltage", fieldOption(voltage_)},
                             {"max-drop", fieldOption(maxDrop_)}}};
    if (installation_->currentIndex() == 1)
        item.options.push_back({"enclosed", {}, true});
    if (family_->currentIndex() == 1)
        item.options.push_back({"awg", {}, true});
    return item;
}

void TCableSizing::openJobItem(const JobItem &item)
{
    setFieldFromOption(current_, item, "current");
    setFieldFromOption(length_, item, "length");
    if (lengthInFeet(item))
        length_->setValue(readReal(metresOfFeet(jobOptionValue(item, "length"))));
    // What the item does not give is the tool's default, not what the window showed before.
    circuit_->setCurrentIndex(static_cast<int>(circuitOfOption(jobOptionValue(item, "circuit"))));
    // A temperature between columns shows the column it takes.
    if (const JobOption *ambient = findJobOption(item, "ambient"))
        ambient_->setCurrentIndex(static_cast<int>(
            cableAmbientOf(ambient->value, jobOptionFlag(item, "fahrenheit")).column));
    else
        ambient_->setCurrentIndex(static_cast<int>(AmbientChoice::Celsius45));
    installation_->setCurrentIndex(jobOptionFlag(item, "enclosed") ? 1 : 0);
    setFieldFromOption(voltage_, item, "voltage");
    maxDrop_->setValue(kDefaultMaxDropPercent);
    setFieldFromOption(maxDrop_, item, "max-drop");
    family_->setCurrentIndex(jobOptionFlag(item, "awg") ? 1 : 0);
    recalculate();
}

ResultSheet TCableSizing::calculate(std::optional<int> &chosenRow) const
{
    const CableSizingInputs inputs{
        .current = current_->Value(),
        .circuit = static_cast<Circuit>(circuit_->currentIndex()),
        .length = length_->Value(),
        .ambient = static_cast<AmbientChoice>(ambient_->currentIndex()),
        .installation = static_cast<Installation>(installation_->currentIndex()),
        .voltage = voltage_->Value(),
        .maxDropPercent = maxDrop_->Value(),
        .family = family_->currentIndex() == 1 ? CableFamily::Awg : CableFamily::Metric};
    const CableSizing sizing = sizeCable(inputs);
    if (sizing.chosen)
        chosenRow = static_cast<int>(*sizing.chosen);
    ResultSheet sheet = cableSizingSheet({.current = text(current_).toStdString(),
                                          .length = text(length_).toStdString(),
                                          .voltage = text(voltage_).toStdString(),
                                          .maxDrop = text(maxDrop_).toStdString()},
                                         inputs, sizing);
    sheet.title = windowTitle().toStdString();
    return sheet;
}

} // namespace kelvara
