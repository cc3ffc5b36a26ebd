#include "cable/tcablerating.h"

#include "cable/cablemodel.h"
#include "cable/cablesheet.h"
#include "cable/cablesizelist.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "ui/controlevents.h"
#include "ui/radiogroup.h"
#include "item/calculators.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kelvara {

namespace {

template <std::size_t Count>
QStringList captions(const std::array<const char *, Count> &texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

constexpr int kWindowHelpContext = 19;
constexpr int kAmbientHelpContext = 22;
constexpr int kEnvironmentHelpContext = 23;
} // namespace

TCableRating::TCableRating(QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kCableRatingTitle), QSize(352, 295), Border::Fixed,
                       parent)
{
    setObjectName(QStringLiteral("CableRating"));
    setHelpContext(this, kWindowHelpContext);
    createControls();
    connectEvents();
    addResultCommands();
}

ResultSheet TCableRating::resultSheet() const
{
    const QListWidgetItem *size = CableSize->currentItem();
    return cableRatingSheet(size ? size->text().toStdString() : std::string(),
                            static_cast<AmbientChoice>(amb_temp->itemIndex()),
                            static_cast<Installation>(enviro->itemIndex()),
                            Current_rate->text().trimmed().toStdString());
}

namespace {

// The ambient temperatures as --ambient names them, in the order of the window's choices.

} // namespace

JobItem TCableRating::jobItem() const
{
    const QListWidgetItem *size = CableSize->currentItem();
    const int ambient = amb_temp->itemIndex();
    JobItem item{.command = std::string(kCableRating.command),
                 .options = {{"size", size ? size->text().trimmed().toStdString() : std::string()},
                             {"ambient", ambient >= 0 && ambient < 3 ? kCableAmbientOptions[ambient]
                                                                     : kCableAmbientOptions[1]}}};
    if (static_cast<Installation>(enviro->itemIndex()) == Installation::Enclosed)
        item.options.push_back({"enclosed", {}, true});
    return item;
}

void TCableRating::openJobItem(const JobItem &item)
{
    InitList();
    if (const JobOption *size = findJobOption(item, "size"))
        selectCableSize(CableSize, cableSizeIndex(size->value));
    // A temperature between columns shows the column it takes.
    if (const JobOption *ambient = findJobOption(item, "ambient"))
        amb_temp->setItemIndex(static_cast<int>(
            cableAmbientOf(ambient->value, jobOptionFlag(item, "fahrenheit")).column));
    else
        amb_temp->setItemIndex(static_cast<int>(AmbientChoice::Celsius45));
    enviro->setItemIndex(static_cast<int>(jobOptionFlag(item, "enclosed") ? Installation::Enclosed
                                                                           : Installation::FreeAir));
    CalculateRating();
}

void TCableRating::createControls()
{
    CableSize = makeCableSizeList(this, QRect(16, 32, 136, 206));
    makeLabel(this, "Label1", QString::fromLatin1(kCableSizeCaption), QPoint(16, 12), CableSize);

    amb_temp = new RadioGroup(this, "amb_temp", QString::fromLatin1(kCableAmbientCaption),
                              QRect(168, 12, 168, 104), captions(kCableAmbientCaptions));
    amb_temp->setToolTip(QStringLiteral("Select Ambient Temperature"));
    setHelpContext(amb_temp, kAmbientHelpContext);
    amb_temp->setItemIndex(1);

    enviro = new RadioGroup(this, "enviro", QString(), QRect(168, 124, 168, 64),
                            captions(kCableInstallationCaptions),
                            QString::fromLatin1(kCableInstallationCaption));
    enviro->setToolTip(QStringLiteral("Cable in Free Air, or enclosed in Conduit or Trunking."));
    setHelpContext(enviro, kEnvironmentHelpContext);
    enviro->setItemIndex(0);

    Current_rate = new QLineEdit(this);
    Current_rate->setObjectName(QStringLiteral("Current_rate"));
    Current_rate->setGeometry(168, 222, 89, 24);
    Current_rate->setReadOnly(true);
    Label2 = makeLabel(this, "Label2", QString::fromLatin1(kCableRatingCaption), QPoint(168, 200),
                       Current_rate);
    addUnitToName(Current_rate, QString::fromLatin1(kCableRatingUnit));

    ExitButton = new QPushButton(QStringLiteral("Exit"), this);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setGeometry(16, 254, 75, 28);
}

void TCableRating::connectEvents()
{
    connect(CableSize, &QListWidget::currentRowChanged, this, guard(this, &TCableRating::CableSizeClick));
    connect(amb_temp, &RadioGroup::choiceChanged, this, guard(this, &TCableRating::CableSizeClick));
    connect(enviro, &RadioGroup::choiceChanged, this, guard(this, &TCableRating::CableSizeClick));
    onClick(Label2, this, [this] { CableSizeClick(); });
    onClick(Current_rate, this, [this] { CableSizeClick(); });
    connect(ExitButton, &QPushButton::clicked, this, guard(this, &TCableRating::ExitButtonClick));
}

void TCableRating::applyPresets(int sizeIndex)
{
    InitList();
    selectCableSize(CableSize, sizeIndex);
    CalculateRating();
}

void TCableRating::InitList()
{
    if (listFilled_)
        return;
    for (const CableRatingEntry &row : CableRatingTable)
        appendSize(CableSize, row.SizeText);
    listFilled_ = true;
}

void TCableRating::CalculateRating()
{
    const CableRatingResult result = calculateCableRating(
        {.sizeIndex = CableSize->currentRow(),
         .ambient = static_cast<AmbientChoice>(amb_temp->itemIndex()),
         .installation = static_cast<Installation>(enviro->itemIndex())});
    Current_rate->setText(QString::fromStdString(result.text));
}

void TCableRating::CableSizeClick()
{
    CalculateRating();
}

void TCableRating::ExitButtonClick()
{
    close();
}

} // namespace kelvara
