#include "cable/tcabvoltdrop.h"

#include "cable/cablesheet.h"
#include "cable/cablemodel.h"
#include "cable/cablesizelist.h"
#include "core/numbertext.h"
#include "item/calculators.h"
#include "platform/guard.h"
#include "platform/keyevents.h"
#include "ui/controlevents.h"
#include "ui/radiogroup.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kelvara {

namespace {

// The window's outer size is 350 by 283; this is its client area.
constexpr QSize kClientSize{342, 256};

QRadioButton *makeCircuitButton(QWidget *parent, const char *name, const QString &caption,
                                const QString &hint, QRect geometry)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setGeometry(geometry);
    button->setAccessibleName(caption);
    tabStopWhenChecked(button);
    return button;
}

} // namespace

TCabVoltDrop::TCabVoltDrop(QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kCableVoltageDropTitle), kClientSize, Border::Sizeable,
                       parent)
{
    setObjectName(QStringLiteral("CabVoltDrop"));
    createControls();
    connectEvents();
    addResultCommands();
}

ResultSheet TCabVoltDrop::resultSheet() const
{
    const QListWidgetItem *size = CableSize->currentItem();
    return cableDropSheet({.size = size ? size->text().toStdString() : std::string(),
                           .length = cablength->text().toStdString(),
                           .current = cabCurrent->text().toStdString(),
                           .circuit = circuit()},
                          VoltDrop->text().toStdString(), shownRed(VoltDrop, QPalette::Text));
}

JobItem TCabVoltDrop::jobItem() const
{
    const QListWidgetItem *size = CableSize->currentItem();
    return {.command = std::string(kCableVoltageDrop.command),
            .options = {{"size", size ? size->text().trimmed().toStdString() : std::string()},
                        {"length", fieldOption(cablength)},
                        {"current", fieldOption(cabCurrent)},
                        {"circuit", circuitOptionName(circuit(), "single-cable")}}};
}

void TCabVoltDrop::openJobItem(const JobItem &item)
{
    InitList();
    if (const JobOption *size = findJobOption(item, "size"))
        selectCableSize(CableSize, cableSizeIndex(size->value));
    setFieldFromOption(cablength, item, "length");
    if (lengthInFeet(item))
        cablength->setValue(readReal(metresOfFeet(jobOptionValue(item, "length"))));
    setFieldFromOption(cabCurrent, item, "current");
    const Circuit chosen = circuitOfOption(jobOptionValue(item, "circuit"));
    choose(chosen == Circuit::ThreePhase    ? ThreePhase
           : chosen == Circuit::SinglePhase ? SinglePhase
                                            : SingleBar);
    CalculateVoltDrop();
}

Circuit TCabVoltDrop::circuit() const
{
    return ThreePhase->isChecked()    ? Circuit::ThreePhase
           : SinglePhase->isChecked() ? Circuit::SinglePhase
                                      : Circuit::SingleConductor;
}

void TCabVoltDrop::createControls()
{
    CableSize = makeCableSizeList(this, QRect(12, 28, 120, 150));
    makeLabel(this, "Label1", QString::fromLatin1(kCableSizeCaption), QPoint(12, 8), CableSize);

    ThreePhase = makeCircuitButton(this, "ThreePhase",
                                   QString::fromLatin1(cableCircuitCaption(Circuit::ThreePhase)),
                                   QStringLiteral("Voltage Drop on Three phase circuit."),
                                   QRect(232, 190, 104, 22));
    SinglePhase = makeCircuitButton(this, "SinglePhase",
                                    QString::fromLatin1(cableCircuitCaption(Circuit::SinglePhase)),
                                    QStringLiteral("Voltage Drop on Single Phase circuit"),
                                    QRect(122, 190, 104, 22));
    SingleBar = makeCircuitButton(
        this, "SingleBar", QString::fromLatin1(cableCircuitCaption(Circuit::SingleConductor)),
        QStringLiteral("Voltage Drop on Single bar"), QRect(12, 190, 104, 22));
    SingleBar->setChecked(true);

    ExitButton = new QPushButton(QStringLiteral("Exit"), this);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setGeometry(134, 222, 75, 26);

    // Every setting but the value and read-only is the field's default: two decimals, comma
    // grouping, negatives allowed and shown in red, no limits.
    cablength = makeNumberField(this, {"cablength", QRect(262, 36, 72, 24), QString(), 0,
                                       {.decimalFigures = 2, .value = 1.0L}});
    cabCurrent = makeNumberField(this, {"cabCurrent", QRect(262, 72, 72, 24), QString(), 0,
                                        {.decimalFigures = 2, .value = 10.0L}});
    VoltDrop = makeNumberField(this, {"VoltDrop", QRect(262, 120, 72, 24), QString(), 0,
                                      resultFieldSettings(kCableDropFieldDecimals), false});
    makeLabel(this, "Label2", QString::fromLatin1(kCableLengthCaption), QPoint(144, 40), cablength);
    makeLabel(this, "Label3", QString::fromLatin1(kCableCurrentCaption), QPoint(144, 76),
              cabCurrent);
    makeLabel(this, "Label4", QString::fromLatin1(kCableDropCaption), QPoint(144, 124), VoltDrop);

    setTabOrder(CableSize, ThreePhase);
    setTabOrder(ThreePhase, SinglePhase);
    setTabOrder(SinglePhase, SingleBar);
    setTabOrder(SingleBar, ExitButton);
    setTabOrder(ExitButton, cablength);
    setTabOrder(cablength, cabCurrent);
}

void TCabVoltDrop::connectEvents()
{
    connect(CableSize, &QListWidget::currentRowChanged, this, guard(this, &TCabVoltDrop::CableSizeClick));
    onFocusEntry(CableSize, this, [this] { CableSizeClick(); });
    onKeyRelease(CableSize, this, [this](int key) { CableSizeKeyUp(key); });
    for (TNumberEdit *input : {cablength, cabCurrent}) {
        connect(input, &TNumberEdit::entered, this, guard(this, &TCabVoltDrop::CableSizeClick));
        onClick(input, this, [this] { CableSizeClick(); });
        connect(input, &TNumberEdit::keyReleased, this, guard(this, &TCabVoltDrop::CableSizeKeyUp));
    }
    for (QRadioButton *circuit : {ThreePhase, SinglePhase, SingleBar}) {
        connect(circuit, &QRadioButton::toggled, this, guard([this](bool checked) {
            if (checked)
                CableSizeClick();
        }));
    }
    connect(ExitButton, &QPushButton::clicked, this, guard(this, &TCabVoltDrop::ExitButtonClick));
}

void TCabVoltDrop::applyPresets(int sizeIndex)
{
    InitList();
    selectCableSize(CableSize, sizeIndex);
    CalculateVoltDrop();
}

void TCabVoltDrop::InitList()
{
    if (listFilled_)
        return;
    for (const CableVoltDropEntry &row : CableVoltDropTable)
        appendSize(CableSize, row.SizeText);
    listFilled_ = true;
}

void TCabVoltDrop::CalculateVoltDrop()
{
    VoltDrop->setValue(calculateCableVoltDrop({.sizeIndex = CableSize->currentRow(),
                                               .length = cablength->Value(),
                                               .current = cabCurrent->Value(),
                                               .circuit = circuit()})
                           .millivolts);
}

void TCabVoltDrop::CableSizeClick()
{
    CalculateVoltDrop();
}

void TCabVoltDrop::CableSizeKeyUp(int key)
{
    if (confirmsEntry(key))
        CalculateVoltDrop();
}

void TCabVoltDrop::ExitButtonClick()
{
    close();
}

} // namespace kelvara
