/*
 * Builds and drives each conversion window from its description row: the window's size, captions,
 * initial units and which clicks convert. The constructor creates the two number fields and two
 * unit lists, then wires their events, so the lists and fields exist before anything connects to
 * them. Choices, focus changes and confirming keys all lead to convert, which writes
 * calculateConversion's output into the output field. resultSheet and jobItem read the fields and
 * the chosen captions; openJobItem restores them by caption and converts.
 */
#include "convert/conversionwindow.h"

#include "convert/conversionmodel.h"
#include "convert/conversionsheet.h"
#include "platform/guard.h"
#include "platform/keyevents.h"
#include "ui/controlevents.h"
#include "ui/radiogroup.h"
#include "item/calculators.h"

#include <QPalette>
#include <QRadioButton>

namespace kelvara {

namespace {

constexpr int kMargin = 16;
constexpr int kFieldHeight = 24;
// Left, top, right, bottom: the 23 on top is a 4-pixel border plus a 19-pixel caption. An outer
// size of 400×300 leaves 392×273.
constexpr QMargins kSizeableFrame{4, 23, 4, 4};

// The client area a classic sizeable frame (4-pixel borders, 19-pixel caption) leaves inside
// an outer size.
QSize clientSize(const ConversionWindowDescription &description)
{
    return description.border == CalculatorWindow::Border::Sizeable
               ? description.size.shrunkBy(kSizeableFrame)
               : description.size;
}

QStringList captions(const UnitTable &table)
{
    QStringList list;
    for (const ConversionUnit &unit : table.units)
        list.append(QString::fromLatin1(unit.caption));
    return list;
}

RadioGroup *makeUnitGroup(QWidget *parent, const char *name, const QString &caption,
                          const UnitTable &units, int index, QRect geometry)
{
    auto *group = new RadioGroup(parent, name, QString(), geometry, captions(units),
                                 caption + QStringLiteral(" unit"));
    group->setTitle(caption);
    for (int i = 0; i < group->count(); ++i) {
        QRadioButton *button = group->item(i);
        button->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
        button->setAccessibleName(caption + QLatin1Char(' ') + button->text());
    }
    group->setItemIndex(index);
    return group;
}

} // namespace

// Finds the entry whose window name equals this description's name. With no match quantity_ stays
// empty; with several, the last one wins.
ConversionWindow::ConversionWindow(ConversionKind kind, QWidget *parent)
    : ConversionWindow(conversionWindowDescription(kind), parent)
{
    // The quantity its items name is the one the calculators' list gives this window.
    for (const ConversionQuantity &quantity : kConversionQuantities)
        if (quantity.window == conversionWindowDescription(kind).name)
            quantity_ = std::string(quantity.name);
}

ConversionWindow::ConversionWindow(const ConversionWindowDescription &description, QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(description.caption), clientSize(description),
                       description.border, parent)
    , units_(description.units)
    , title_(description.caption)
{
    setObjectName(QString::fromLatin1(description.name));
    if (description.designedPosition)
        setDesignedPosition(*description.designedPosition);
    // This must come before connectEvents, which connects to input_, output_ and both groups, all
    // null until they are created here.
    createControls(description);
    connectEvents(description);
    addResultCommands();
}

ResultSheet ConversionWindow::resultSheet() const
{
    return conversionSheet(title_, input_->text().trimmed().toStdString(),
                           InputGroup->chosenText().trimmed().toStdString(),
                           output_->text().trimmed().toStdString(),
                           OutputGroup->chosenText().trimmed().toStdString());
}

JobItem ConversionWindow::jobItem() const
{
    // The unit options hold the chosen captions, which openJobItem turns back into indices through
    // unitIndex.
    return {.command = std::string(kConversion.command),
            .options = {{"quantity", quantity_},
                        {"value", fieldOption(input_)},
                        {"from", InputGroup->chosenText().trimmed().toStdString()},
                        {"to", OutputGroup->chosenText().trimmed().toStdString()}}};
}

void ConversionWindow::openJobItem(const JobItem &item)
{
    // A missing option leaves that list's choice as it is. An unknown caption raises RangeError
    // from unitIndex before the value or the conversion is touched.
    const auto chooseUnit = [this, &item](RadioGroup *group, const char *option) {
        if (const JobOption *unit = findJobOption(item, option))
            group->setItemIndex(unitIndex(units_, unit->value));
    };
    chooseUnit(InputGroup, "from");
    chooseUnit(OutputGroup, "to");
    setFieldFromOption(input_, item, "value");
    // Units come first and the value after, so this conversion uses the job's full state.
    convert();
}

void ConversionWindow::createControls(const ConversionWindowDescription &description)
{
    const QSize client = clientSize(description);
    // Two columns share the width left after three margins. A 392-pixel client gives (392 − 48) /
    // 2 = 172, with the right column starting at 32 + 172 = 204.
    const int columnWidth = (client.width() - 3 * kMargin) / 2;
    const int left = kMargin;
    const int right = 2 * kMargin + columnWidth;
    // The lists start at 16 + 16 + 24 + 4 = 60 and reach to one margin above the client's bottom.
    const int groupTop = 2 * kMargin + kFieldHeight + 4;
    const int groupHeight = client.height() - groupTop - kMargin;

    // The input starts at 1.0 with the table's input decimals.
    input_ = makeNumberField(this, {description.inputName,
                                    QRect(left, kMargin, columnWidth, kFieldHeight),
                                    QString(),
                                    0,
                                    {.decimalFigures = units_.inputDecimals, .value = 1.0L}});
    output_ = makeNumberField(this, {description.outputName,
                                     QRect(right, kMargin, columnWidth, kFieldHeight),
                                     QString(),
                                     0,
                                     outputFieldSettings(units_),
                                     description.outputEnabled});
    if (!description.outputEnabled) {
        output_->setEnabled(false);
        output_->setFocusPolicy(Qt::NoFocus);
        keepResultTextColour();
    }

    // The first choices come from the description's captions. A caption the table lacks raises
    // RangeError while the window is being built.
    InputGroup = makeUnitGroup(this, "InputGroup", QStringLiteral("From"), units_,
                               unitIndex(units_, description.fromUnit),
                               QRect(left, groupTop, columnWidth, groupHeight));
    OutputGroup = makeUnitGroup(this, "OutputGroup", QStringLiteral("To"), units_,
                                unitIndex(units_, description.toUnit),
                                QRect(right, groupTop, columnWidth, groupHeight));

    // Names the fields once the lists exist; each later choice renames them through choiceChanged.
    nameUnits();

    // The focus chain follows the order of creation: input, output (when enabled), then the
    // chosen item of each list. The first showing puts the focus into the input, whose focus
    // entry converts.
}

// A result must stay easy to read: the disabled field keeps its ordinary text colour, its own
// where it has one (a negative number's) and the window's otherwise.
void ConversionWindow::keepResultTextColour()
{
    QPalette p = output_->palette();
    // The field's own active text colour wins when its palette sets one; otherwise the window's
    // active text colour is used.
    p.setColor(QPalette::Disabled, QPalette::Text,
               p.isBrushSet(QPalette::Active, QPalette::Text)
                   ? p.color(QPalette::Active, QPalette::Text)
                   : palette().color(QPalette::Active, QPalette::Text));
    output_->setPalette(p);
}

void ConversionWindow::paletteChanged()
{
    // Only the disabled output needs its disabled colour reset. An enabled one already shows the
    // palette's normal colours.
    if (!output_->isEnabled())
        keepResultTextColour();
}

void ConversionWindow::nameUnits()
{
    // Returns the chosen item's caption, or nothing when no item is chosen, so the name falls back
    // to the plain caption.
    const auto unit = [this](const RadioGroup *group) {
        const int index = group->itemIndex();
        return index < 0 ? QString() : group->item(index)->text();
    };
    const auto name = [](const QString &words, const QString &chosen) {
        return chosen.isEmpty() ? words : withUnit(words, chosen);
    };
    input_->setAccessibleName(name(QString::fromLatin1(kConversionInputCaption), unit(InputGroup)));
    output_->setAccessibleName(
        name(QString::fromLatin1(kConversionOutputCaption), unit(OutputGroup)));
}

void ConversionWindow::connectEvents(const ConversionWindowDescription &description)
{
    const auto click = guard(this, &ConversionWindow::InputGroupClick);
    connect(InputGroup, &RadioGroup::choiceChanged, this, click);
    connect(OutputGroup, &RadioGroup::choiceChanged, this, click);
    // These are connected after the conversions, and Qt calls slots in connection order, so a
    // choice converts before the names change.
    for (RadioGroup *group : {InputGroup, OutputGroup})
        connect(group, &RadioGroup::choiceChanged, this, guard(this, &ConversionWindow::nameUnits));
    connect(input_, &TNumberEdit::entered, this, click);
    connect(input_, &TNumberEdit::exited, this, click);
    connect(input_, &TNumberEdit::keyReleased, this, guard(this, &ConversionWindow::InputKeyUp));
    // The description decides whether a click on either field converts as well.
    if (description.inputClickConverts)
        onClick(input_, this, [this] { InputGroupClick(); });
    if (description.outputClickConverts)
        onClick(output_, this, [this] { InputGroupClick(); });
}

void ConversionWindow::convert()
{
    // With nothing chosen in a list its index is -1, and unitAt raises before setValue runs.
    output_->setValue(calculateConversion(units_, {.input = input_->Value(),
                                                   .from = InputGroup->itemIndex(),
                                                   .to = OutputGroup->itemIndex()})
                          .output);
}

void ConversionWindow::InputGroupClick()
{
    convert();
}

void ConversionWindow::InputKeyUp(int key)
{
    // Only a key that confirmsEntry accepts converts; any other key leaves the output as it was.
    if (confirmsEntry(key))
        convert();
}

} // namespace kelvara
