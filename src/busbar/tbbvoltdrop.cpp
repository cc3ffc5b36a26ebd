/*
 * Adds a circuit choice to the shared busbar run window: three radio buttons below the run's
 * inputs. circuit() reads them, and the result goes into the sheet, the job item and each
 * voltage-drop calculation. Every toggle updates which button is the tab stop, but only the newly
 * checked button recalculates, so a change of circuit computes once rather than twice. openJobItem
 * sets the circuit with signals blocked and leaves the single recalculation to the base class.
 */
#include "busbar/tbbvoltdrop.h"

#include "platform/guard.h"
#include "platform/keyevents.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kelvara {

namespace {

// adjustSize fits the button to its text, so the next button's position can follow from this one's
// right edge.
QRadioButton *makeRadioButton(QWidget *parent, const char *name, const QString &text,
                              const QString &hint, QPoint position)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->move(position);
    button->adjustSize();
    return button;
}

} // namespace

TbbVoltDrop::TbbVoltDrop(QWidget *parent)
    : BusbarRunWindow({.kind = BusbarRunKind::VoltageDrop,
                       .clientSize = QSize(630, 348),
                       .border = Border::Sizeable,
                       .pictureArea = QRect(8, 8, 233, 193),
                       .resultFieldDecimals = kVoltDropFieldDecimals,
                       .aluminiumHint = QStringLiteral("Votage Drop in Aluminium Busbar"),
                       .copperHint = QStringLiteral("Voltage Drop in Copper Busbar")},
                      parent)
{
    setObjectName(QStringLiteral("bbVoltDrop"));
    createControls();
    connectEvents();
}

void TbbVoltDrop::createControls()
{
    const auto caption = [](Circuit circuit) {
        return QString::fromLatin1(circuitCaption(circuit));
    };
    SingleBar = makeRadioButton(panel(), "SingleBar", caption(Circuit::SingleConductor),
                                QStringLiteral("Voltage Drop on Single bar"), {12, 316});
    // Each button is placed 12 pixels past the previous button's right edge, so the row adapts to
    // the captions' widths.
    SinglePhase = makeRadioButton(panel(), "SinglePhase", caption(Circuit::SinglePhase),
                                  QStringLiteral("Voltage Drop on Single Phase circuit"),
                                  {SingleBar->geometry().right() + 12, 316});
    ThreePhase = makeRadioButton(panel(), "ThreePhase", caption(Circuit::ThreePhase),
                                 QStringLiteral("Voltage Drop on Three phase circuit."),
                                 {SinglePhase->geometry().right() + 12, 316});
    // The toggled handlers are connected only later, in connectEvents, so this initial check does
    // not calculate. It just sets circuit() and the tab stop to the single bar.
    SingleBar->setChecked(true);
    updateCircuitTabStop();

    // The circuit buttons join the tab chain after the base window's last stop.
    setTabOrder(lastSharedTabStop(), SingleBar);
    setTabOrder(SingleBar, SinglePhase);
    setTabOrder(SinglePhase, ThreePhase);
}

void TbbVoltDrop::connectEvents()
{
    for (TNumberEdit *input : inputs())
        connect(input, &TNumberEdit::keyReleased, this, guard(this, &TbbVoltDrop::edit1KeyUp));
    for (QRadioButton *button : {SingleBar, SinglePhase, ThreePhase}) {
        // toggled fires both for the button losing the check and for the one gaining it. Both
        // refresh the tab stop, but only the gaining button recalculates.
        connect(button, &QRadioButton::toggled, this, guard([this](bool checked) {
            updateCircuitTabStop();
            if (checked)
                ThreePhaseClick();
        }));
    }
}

BusbarSheetInputs TbbVoltDrop::sheetInputs() const
{
    BusbarSheetInputs inputs = BusbarRunWindow::sheetInputs();
    inputs.circuit = circuit();
    return inputs;
}

JobItem TbbVoltDrop::jobItem() const
{
    JobItem item = BusbarRunWindow::jobItem();
    item.options.push_back({"circuit", circuitOptionName(circuit(), "single-bar")});
    return item;
}

void TbbVoltDrop::openJobItem(const JobItem &item)
{
    // The circuit chosen without its own recalculation: the run's opening recalculates once.
    const Circuit chosen = circuitOfOption(jobOptionValue(item, "circuit"));
    {
        // Blocking all three buttons stops toggled from recalculating before the item's values are
        // in. It also skips the tab-stop update, so that update is called right after.
        const QSignalBlocker blockBar(SingleBar), blockPhase(SinglePhase), blockThree(ThreePhase);
        (chosen == Circuit::ThreePhase    ? ThreePhase
         : chosen == Circuit::SinglePhase ? SinglePhase
                                          : SingleBar)
            ->setChecked(true);
    }
    updateCircuitTabStop();
    BusbarRunWindow::openJobItem(item);
}

// Single conductor is the fallback whenever neither of the other two buttons is checked.
Circuit TbbVoltDrop::circuit() const
{
    if (SinglePhase->isChecked())
        return Circuit::SinglePhase;
    if (ThreePhase->isChecked())
        return Circuit::ThreePhase;
    return Circuit::SingleConductor;
}

void TbbVoltDrop::updateCircuitTabStop()
{
    // StrongFocus on the checked button and ClickFocus on the others lets Tab stop once in the
    // group, while a click can still focus any button.
    for (QRadioButton *button : {SingleBar, SinglePhase, ThreePhase})
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TbbVoltDrop::calculate_vdrop()
{
    // The base fields carry no circuit, so it is filled in from the buttons before the model runs.
    BusbarRunFields input = fields();
    input.circuit = circuit();
    showResults(calculateBusbarVoltageDrop(input));
}

void TbbVoltDrop::edit1KeyUp(int key)
{
    if (confirmsEntry(key))
        calculate_vdrop();
}

void TbbVoltDrop::ThreePhaseClick()
{
    calculate_vdrop();
}

} // namespace kelvara
