#include "motor/tstartcurrent.h"

#include "core/messagetext.h"

#include "core/numbertext.h"
#include "core/fileio.h"
#include "core/colourscheme.h"
#include "motor/motorsheet.h"
#include "motor/starter.h"
#include "platform/datafolder.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "ui/controlevents.h"
#include "ui/menus.h"
#include "ui/radiogroup.h"
#include "ui/resultcommands.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kelvara {

namespace {

constexpr QSize kClientSize{607, 435};
constexpr int kWindowHelpContext = 1701;

constexpr int kGridTop = 66;
constexpr int kRowHeight = 24;
constexpr int kBoxWidth = 70;
constexpr int kBoxHeight = 22;
constexpr int kSpeedLeft = 180;
constexpr std::array<int, 5> kColumnLeft{222, 296, 370, 448, 526}; // MI, MT, LT, SC, SVolt

constexpr std::array<int, 6> kPoleCounts{2, 4, 6, 8, 10, 12};

// The grid's columns by their captions (MI, MT, LT, SC, SVolt). A screen reader calls a box by
// its column's caption and its speed, then the unit chosen for its column.
const std::array<QString, 5> &columnCaptions()
{
    static const std::array<QString, 5> captions{
        QString::fromLatin1(kDolCurrentCaption), QString::fromLatin1(kDolTorqueCaption),
        QString::fromLatin1(kLoadTorqueCaption),
        QString::fromStdString(minimumCaption(kStartCurrentCaption)),
        QString::fromStdString(minimumCaption(kStartVoltageCaption))};
    return captions;
}

// A column's heading: its caption, one word to a line.
QString stackedHeading(QString caption)
{
    return caption.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

// A unit list that reports a choice as the user makes it: a click on an item (the one already
// chosen included) or a key that moves to another item. A program selecting an item reports
// nothing, so that a file can set a list and its remembered unit together.
class UnitList : public QListWidget {
public:
    UnitList(QWidget *parent, std::function<void()> &chosen)
        : QListWidget(parent)
        , chosen_(chosen)
    {
        connect(this, &QListWidget::itemClicked, this, guard([this] { chosen_(); }));
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        guarded([&] {
            const int before = currentRow();
            QListWidget::keyPressEvent(event);
            if (currentRow() != before)
                chosen_();
        });
    }

private:
    std::function<void()> &chosen_;
};

QFont boldFont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

void setBase(QWidget *control, const QColor &colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, colour);
    control->setPalette(p);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// The colour scheme of the window `control` is on.
const ColourScheme &schemeOf(const QWidget *control)
{
    return colourScheme(control->window()->palette());
}

void setTextColour(QWidget *label, bool red)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? colourOf<QColor>(schemeOf(label).warningText)
                                         : QApplication::palette().color(QPalette::WindowText));
    label->setPalette(p);
}

// A result box on red when its row is over the limit, otherwise on the button face.
void setResultBackground(QLineEdit *box, bool red)
{
    setBase(box, red ? colourOf<QColor>(schemeOf(box).warningField) : buttonFace());
}

const QString kStartCurrentHint =
    QStringLiteral("Start Current to develop torque equal to load Torque.");
const QString kStartVoltHint =
    QStringLiteral("Start Voltage to develop Torque equal to load Torque.");

// A result box's tool tip keeps its hint and adds what the result means for its row; a screen
// reader hears the meaning first.
void describeResult(QLineEdit *box, const QString &hint, const std::string &reason)
{
    const QString words = QString::fromStdString(reason);
    box->setToolTip(words.isEmpty() ? hint : hint + QLatin1Char('\n') + words);
    box->setAccessibleDescription(words.isEmpty() ? hint : words + QStringLiteral(". ") + hint);
}

// A starter line as a screen reader meets it: named by the words it shows (by its starter while
// it shows none), described by why it suits or not, the verdict said once.
void describeStarterLine(ResultLabel *label, const std::string &reason)
{
    const auto starter = [](const char *caption) {
        return QString::fromLatin1(caption) + QStringLiteral(" starter");
    };
    static const QHash<QString, QString> starters{
        {QStringLiteral("Label32"), QString::fromLatin1(kSoftStarterCaption)},
        {QStringLiteral("Label34"), starter(kStarDeltaCaption)},
        {QStringLiteral("Label33"), starter(kAutotransformerCaption)}};
    const QString shown = label->text().trimmed();
    label->setAccessibleName(shown.isEmpty() ? starters.value(label->objectName()) : shown);
    QString why = QString::fromStdString(starterLineWords(shown.toStdString(), reason));
    if (!shown.isEmpty() && why.startsWith(shown + QStringLiteral(": ")))
        why.remove(0, shown.size() + 2);
    label->setAccessibleDescription(why);
}

// A plain text box: it takes any keystroke, and a calculation reads its text when it runs.
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &geometry,
                       const QString &text, const QString &hint, int helpContext,
                       const QString &accessibleName)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(boldFont(box));
    box->setToolTip(hint);
    setHelpContext(box, helpContext);
    box->setAccessibleName(accessibleName);
    keepAltKeysOut(box);
    addWindowCommandsToEditMenu(box);
    return box;
}

QLineEdit *makeResultBox(QWidget *parent, const QString &name, const QRect &geometry,
                         const QString &text, const QString &hint,
                         const QString &accessibleName)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(hint);
    setHelpContext(box, 21);
    box->setAccessibleName(accessibleName);
    setBase(box, buttonFace());
    return box;
}

QLabel *makeHeading(QWidget *parent, const QString &text, int left, int width)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setGeometry(left, 16, width, kGridTop - 18);
    return label;
}

QString rowName(const char *prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row);
}

QString speedText(int row)
{
    return QString::number(10 * row) + QLatin1Char('%');
}

// The unit a list has chosen, as a screen reader should say it; empty while nothing is chosen.
QString chosenUnit(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    if (!item)
        return {};
    const QString text = item->text();
    if (text == QLatin1String("Amp"))
        return QStringLiteral("A");
    if (text == QLatin1String("NM"))
        return QStringLiteral("Nm");
    if (text == QLatin1String("lbft"))
        return QStringLiteral("lb ft");
    return text;
}

// A box's name: what it is, then its unit when one is chosen.
QString nameWithUnit(const QString &name, const QString &unit)
{
    return unit.isEmpty() ? name : withUnit(name, unit);
}

} // namespace

TStartCurrent::TStartCurrent(QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kMotorWindowTitle), kClientSize, Border::Fixed, parent)
{
    setObjectName(QStringLiteral("StartCurrent"));
    setWindowFlag(Qt::WindowContextHelpButtonHint);
    setHelpContext(this, kWindowHelpContext);
    createMenu();
    createControls();
    setTabOrders();
    connectEvents();
    addResultCommands();
    // The results commands in the File menu too, after the curve-table commands, and the
    // report's details after a separator of their own, before the separator above "Exit".
    const QList<QAction *> fileItems = File1->actions();
    QAction *exitSeparator = fileItems.at(fileItems.indexOf(Exit1) - 1);
    File1->insertActions(exitSeparator, {copyResultsAction(), exportAction(), printAction()});
    File1->insertSeparator(exitSeparator)->setObjectName(QStringLiteral("N4"));
    File1->insertAction(exitSeparator, reportDetailsAction());
}

ResultSheet TStartCurrent::resultSheet() const
{
    MotorSheetData shown{.rating = rating(), .units = units()};
    for (int i = 0; i < kCurveRowCount; ++i) {
        const CurveRow &r = Rows[static_cast<std::size_t>(i)];
        shown.boxes[static_cast<std::size_t>(i)] = rowTexts(i);
        shown.rows[static_cast<std::size_t>(i)] = {.startCurrentText = r.SC->text().toStdString(),
                                                   .startVoltText = r.SVolt->text().toStdString(),
                                                   .red = shownRed(r.SC, QPalette::Base)};
    }
    shown.ratedTorqueText = OutTorque->text().toStdString();
    const auto line = [](const QLabel *label) {
        return StarterLine{label->text().toStdString(), shownRed(label, QPalette::WindowText)};
    };
    shown.starters = {line(Label32), line(Label34), line(Label33)};
    ResultSheet sheet = motorSheet(shown);
    sheet.title = windowTitle().toStdString();
    addStarterGraphs(sheet, suitableStarters(state_.SpeedPoints));
    const auto source = [&sheet](const char *what, const QString &fileName) {
        if (!fileName.isEmpty())
            sheet.sources.push_back(what + QFileInfo(fileName).fileName().toStdString());
    };
    source("Motor data: ", motorSource_);
    source("Load data: ", loadSource_);
    source("Curves: ", curvesSource_);
    return sheet;
}

QList<ReportImage> TStartCurrent::reportImages(const ResultSheet &) const
{
    return starterGraphs ? starterGraphs(state_.SpeedPoints, suitableStarters(state_.SpeedPoints))
                         : QList<ReportImage>{};
}

std::vector<ReportSection> TStartCurrent::reportSections() const
{
    if (!studySection)
        return {};
    std::optional<ReportSection> study = studySection();
    if (!study)
        return {};
    return {std::move(*study)};
}

void TStartCurrent::createMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);

    File1 = addMenu(MainMenu1, "File1", QStringLiteral("File"));
    OpenLoad1 = addItem(File1, "OpenLoad1", QStringLiteral("Open Load"));
    OpenMotor1 = addItem(File1, "OpenMotor1", QStringLiteral("Open Motor"));
    SaveLoadData1 = addItem(File1, "SaveLoadData1", QStringLiteral("Save Load"));
    SaveMotorData1 = addItem(File1, "SaveMotorData1", QStringLiteral("Save Motor"));
    File1->addSeparator()->setObjectName(QStringLiteral("N2"));
    ImportCurves1 = addItem(File1, "ImportCurves1", QStringLiteral("Import Curves\u2026"));
    ImportCurves1->setToolTip(
        QStringLiteral("Read the current and torque curves from a table (CSV)"));
    ExportTable1 = addItem(File1, "ExportTable1", QStringLiteral("Export Table (CSV)\u2026"));
    ExportTable1->setToolTip(QStringLiteral("Write the speed points and results as a table (CSV)"));
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = addItem(File1, "Exit1", QStringLiteral("Exit"));

    Graph1 = addMenu(MainMenu1, "Graph1", QStringLiteral("Graph"));
    MinimumStartCurrent1 =
        addItem(Graph1, "MinimumStartCurrent1", QStringLiteral("Direct On Line"));
    SoftStarter1 = addMenu(Graph1, "SoftStarter1", QStringLiteral("Soft Starter"));
    for (std::size_t i = 0; i < SoftStarterItems.size(); ++i) {
        const int percent = 200 + 50 * static_cast<int>(i);
        const QByteArray name = "N" + QByteArray::number(percent) + "1";
        SoftStarterItems[i] = addItem(SoftStarter1, name.constData(),
                                      QString::number(percent) + QLatin1Char('%'));
    }
    Autotransformer1 = addMenu(Graph1, "Autotransformer1", QStringLiteral("Autotransformer"));
    N501 = addItem(Autotransformer1, "N501", QStringLiteral("50%"));
    N661 = addItem(Autotransformer1, "N661", QStringLiteral("66%"));
    N801 = addItem(Autotransformer1, "N801", QStringLiteral("80%"));
    StarDelta1 = addItem(Graph1, "StarDelta1", QStringLiteral("Star / Delta"));
    Graph1->addSeparator()->setObjectName(QStringLiteral("N3"));
    StartingStudy1 = addItem(Graph1, "StartingStudy1", QStringLiteral("Starting Study\u2026"));

    Help1 = addMenu(MainMenu1, "Help1", QStringLiteral("Help"));
    Contents1 = addItem(Help1, "Contents1", QStringLiteral("Contents"));
    Introduction1 = addItem(Help1, "Introduction1", QStringLiteral("Introduction"));
    enableMenuKeys(MainMenu1);

    // The bar's own button for entries that do not fit; shown only on a narrow bar.
    if (auto *more = MainMenu1->findChild<QToolButton *>())
        more->setAccessibleName(QStringLiteral("More Menus"));

    const int menuHeight = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, kClientSize.width(), menuHeight);
    setFixedSize(kClientSize.width(), kClientSize.height() + menuHeight);
}

void TStartCurrent::createControls()
{
    Panel1 = makePanel(this, "Panel1");
    Panel1->setGeometry(QRect(QPoint(0, MainMenu1->height()), kClientSize));
    createRatingControls();
    createGrid();
    createStarterGroup();
}

void TStartCurrent::createRatingControls()
{
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(8, 8, 164, 76);
    Power = makeTextBox(Panel2, QStringLiteral("Power"), QRect(8, 34, 64, kBoxHeight),
                        QStringLiteral("10"), QStringLiteral("Rated Motor Power"),
                        kWindowHelpContext, {});
    makeLabel(Panel2, "Label1", QString::fromLatin1(kMotorCapacityCaption), QPoint(8, 8), Power);
    PowerUnit = new RadioGroup(Panel2, "PowerUnit", {}, QRect(84, 4, 74, 68),
                               {QString::fromLatin1(kPowerUnitItems[0]),
                                QString::fromLatin1(kPowerUnitItems[1])},
                               QStringLiteral("Power Unit"));
    PowerUnit->setFlat(true);
    SelectHP = PowerUnit->item(0);
    SelectKW = PowerUnit->item(1);
    SelectHP->setObjectName(QStringLiteral("SelectHP"));
    SelectKW->setObjectName(QStringLiteral("SelectKW"));
    PowerUnit->setItemIndex(1);

    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3->setGeometry(8, 90, 164, 158);
    setHelpContext(Panel3, 1702);
    auto *speedHeading = makeLabel(Panel3, "Label2", QString::fromLatin1(kMotorSpeedCaption),
                                   QPoint(8, 6));
    QStringList poleCaptions;
    for (const int poles : kPoleCounts)
        poleCaptions << QString::fromStdString(poleCaption(poles));
    Poles = new RadioGroup(Panel3, "Poles", {}, QRect(4, 22, 156, 132), poleCaptions,
                           speedHeading->text());
    Poles->setFlat(true);
    speedHeading->setBuddy(Poles); // the heading names the group, which says it
    for (std::size_t i = 0; i < PoleButtons.size(); ++i) {
        PoleButtons[i] = Poles->item(static_cast<int>(i));
        PoleButtons[i]->setObjectName(QStringLiteral("Select%1Pole").arg(kPoleCounts[i]));
    }
    Poles->setItemIndex(0);
    for (QRadioButton *button : {SelectHP, SelectKW})
        setHelpContext(button, kWindowHelpContext);
    for (QRadioButton *button : PoleButtons)
        setHelpContext(button, kWindowHelpContext);

    freq = makeTextBox(Panel1, QStringLiteral("freq"), QRect(8, 270, 56, kBoxHeight),
                       QStringLiteral("50"), QStringLiteral("50/60Hz"), 1702, {});
    makeLabel(Panel1, "Label3", QString::fromLatin1(kLineFrequencyCaption), QPoint(8, 253), freq);
    makeLabel(Panel1, "Label4", QString::fromLatin1(kFrequencyUnit), QPoint(70, 274));

    Edit1 = makeTextBox(Panel1, QStringLiteral("Edit1"), QRect(8, 316, 56, kBoxHeight),
                        QStringLiteral("20"), QStringLiteral("Rated Motor Current"), 1703, {});
    makeLabel(Panel1, "Label5", QString::fromLatin1(kMotorFullLoadCurrentCaption), QPoint(8, 299),
              Edit1);
    makeLabel(Panel1, "Label6", QString::fromLatin1(kFullLoadCurrentUnit), QPoint(70, 320));

    auto *torqueCaption = makeLabel(Panel1, "Label7", QString::fromLatin1(kFullLoadTorqueCaption),
                                    QPoint(8, 346));
    OutTorque = new ResultLabel(Panel1);
    OutTorque->setObjectName(QStringLiteral("OutTorque"));
    OutTorque->setFont(boldFont(OutTorque));
    OutTorque->setGeometry(torqueCaption->geometry().right() + 8, 346, 70,
                           torqueCaption->height());
    // The caption is read as it stands; the result's name adds the unit.
    OutTorque->setAccessibleName(withUnit(torqueCaption->text(), QStringLiteral("Nm")));
    OutTorque->setText(QStringLiteral("32.0 NM"));
}

void TStartCurrent::createGrid()
{
    auto *title = new QLabel(QStringLiteral("Induction Motor"), Panel1);
    title->setObjectName(QStringLiteral("Label8"));
    title->setFont(boldFont(title));
    title->setAlignment(Qt::AlignHCenter);
    title->setGeometry(kColumnLeft[0], 4, kColumnLeft[1] + kBoxWidth - kColumnLeft[0], 16);

    makeHeading(Panel1, QString::fromLatin1(kSpeedCaption), kSpeedLeft, 40);
    for (std::size_t c = 0; c < columnCaptions().size(); ++c)
        makeHeading(Panel1, stackedHeading(columnCaptions()[c]), kColumnLeft[c], kBoxWidth);

    for (int row = 0; row < kCurveRowCount; ++row) {
        CurveRow &r = Rows[static_cast<std::size_t>(row)];
        const int top = kGridTop + row * kRowHeight;
        const auto at = [top](std::size_t column) {
            return QRect(kColumnLeft[column], top, kBoxWidth, kBoxHeight);
        };
        const auto named = [&](std::size_t column) {
            return columnCaptions()[column] + QLatin1Char(' ') + speedText(row);
        };
        const bool first = row == 0;
        r.Speed = new QLabel(speedText(row), Panel1);
        r.Speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.Speed->setGeometry(kSpeedLeft, top, 34, kBoxHeight);
        r.MI = makeTextBox(Panel1, rowName("MI", row), at(0),
                           first ? QStringLiteral("600") : QStringLiteral("0"),
                           QStringLiteral("Full Voltage Start Current Curve."), 1704, named(0));
        r.MT = makeTextBox(Panel1, rowName("MT", row), at(1),
                           first ? QStringLiteral("150") : QStringLiteral("0"),
                           QStringLiteral("Full Voltage Start Torque Curve."), 1705, named(1));
        r.LT = makeTextBox(Panel1, rowName("LT", row), at(2),
                           first ? QStringLiteral("40") : QStringLiteral("0"),
                           QStringLiteral("Load Torque Curve."), 21, named(2));
        // The two results are in per cent of the full-load current and of the rated voltage.
        r.SC = makeResultBox(Panel1, rowName("SC", row), at(3),
                             first ? QStringLiteral("310%") : QStringLiteral("0"),
                             kStartCurrentHint, withUnit(named(3), QStringLiteral("%")));
        r.SVolt = makeResultBox(Panel1, rowName("SVolt", row), at(4),
                                first ? QStringLiteral("52%") : QStringLiteral("0"), kStartVoltHint,
                                withUnit(named(4), QStringLiteral("%")));
    }

    const int listTop = kGridTop + kCurveRowCount * kRowHeight + 4;
    const auto makeList = [&](const char *name, std::size_t column, const QString &hint,
                              int helpContext, const QString &accessibleName) {
        auto *list = new UnitList(Panel1, unitListChosen_);
        list->setObjectName(QString::fromLatin1(name));
        list->setGeometry(kColumnLeft[column], listTop, kBoxWidth, 56);
        list->setFont(boldFont(list));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setToolTip(hint);
        setHelpContext(list, helpContext);
        list->setAccessibleName(accessibleName);
        return list;
    };
    const auto units = [](std::size_t column) {
        return columnCaptions()[column] + QStringLiteral(" Units");
    };
    MCurrentUnits = makeList("MCurrentUnits", 0,
                             QStringLiteral("Full Voltage Start Current Units."), 1704, units(0));
    MTorqueUnits = makeList("MTorqueUnits", 1, QStringLiteral("Full Voltage Start Torque Units."),
                            1705, units(1));
    LTorqueUnits = makeList("LTorqueUnits", 2, QStringLiteral("Load Torque Units."), 21, units(2));
}

void TStartCurrent::createStarterGroup()
{
    SuitStarter = new QGroupBox(QString::fromLatin1(kSuitableStartersCaption), Panel1);
    SuitStarter->setObjectName(QStringLiteral("SuitStarter"));
    SuitStarter->setFont(boldFont(SuitStarter));
    SuitStarter->setGeometry(8, 370, 591, 60);

    QFont plain = SuitStarter->font();
    plain.setBold(false);
    const auto line = [&](const char *name, int left, int top, const QString &text) {
        auto *label = new ResultLabel(SuitStarter);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(plain);
        label->setGeometry(left, top, 280, 16);
        label->setText(text);
        return label;
    };
    Label32 = line("Label32", 12, 20, QStringLiteral("Constant Current Soft Starter"));
    Label34 = line("Label34", 300, 20, {});
    Label33 = line("Label33", 12, 38, QStringLiteral("Autotransformer Starter"));
    for (ResultLabel *label : {Label32, Label34, Label33})
        describeStarterLine(label, {});
    // An empty place in the group, which no result writes: hidden, so that a screen reader
    // does not read it out under the group's title.
    Label35 = new QLabel(SuitStarter);
    Label35->setObjectName(QStringLiteral("Label35"));
    Label35->setGeometry(300, 38, 280, 16);
    Label35->hide();
}

void TStartCurrent::setTabOrders()
{
    QList<QWidget *> order{Power, SelectHP, SelectKW};
    for (QRadioButton *button : PoleButtons)
        order << button;
    order << freq << Edit1 << MCurrentUnits;
    for (const CurveRow &r : Rows)
        order << r.MI;
    order << MTorqueUnits;
    for (const CurveRow &r : Rows)
        order << r.MT;
    order << LTorqueUnits;
    for (const CurveRow &r : Rows)
        order << r.LT;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TStartCurrent::connectEvents()
{
    for (int row = 0; row < kCurveRowCount; ++row) {
        const CurveRow &r = Rows[static_cast<std::size_t>(row)];
        for (QLineEdit *input : {r.MI, r.MT, r.LT})
            connect(input, &QLineEdit::textChanged, this, guard([this, row] { rowChange(row); }));
    }
    for (QLineEdit *input : {Power, freq})
        connect(input, &QLineEdit::textChanged, this, guard([this] { Edit1Change(); }));
    for (QLineEdit *input : inputBoxes()) {
        connect(input, &QLineEdit::textChanged, this,
                guard([this, input] { reported_.erase(input); }));
        if (input != Edit1)
            onFocusExit(input, this, [this, input] { reportUnfinishedEntry(input); });
    }
    onFocusExit(Edit1, this, [this] {
        reportUnfinishedEntry(Edit1);
        Edit1Change();
    });
    for (RadioGroup *group : {PowerUnit, Poles})
        connect(group, &RadioGroup::choiceChanged, this,
                guard([this] { Edit1Change(); }));
    unitListChosen_ = [this] { Edit1Change(); };
    for (QListWidget *list : {MCurrentUnits, MTorqueUnits, LTorqueUnits})
        connect(list, &QListWidget::currentRowChanged, this, guard(this, &TStartCurrent::nameUnits));
    connect(SelectKW, &QRadioButton::toggled, this, guard(this, &TStartCurrent::nameUnits));
    nameUnits();
    onClick(Panel1, this, [this] { Edit1Change(); });
    connectFileCommands();
    connectCommand(Exit1, [this] { Exit1Click(); });
    connectCommand(Contents1, [this] { Contents1Click(); });
    connectCommand(Introduction1, [this] { Introduction1Click(); });
    const auto graph = [this](QAction *command, int startMethod) {
        connectCommand(command, [this, startMethod] { graphCommand(startMethod); });
    };
    graph(MinimumStartCurrent1, kStartDirectOnLine);
    for (std::size_t i = 0; i < SoftStarterItems.size(); ++i)
        graph(SoftStarterItems[i], kStartSoftStarter200 + static_cast<int>(i));
    graph(N501, kStartAutotransformer50);
    graph(N661, kStartAutotransformer66);
    graph(N801, kStartAutotransformer80);
    graph(StarDelta1, kStartStarDelta);
    connectCommand(StartingStudy1, [this] {
        if (showStudy)
            showStudy();
    });
}

void TStartCurrent::nameUnits()
{
    Power->setAccessibleName(
        withUnit(QString::fromLatin1(kMotorCapacityCaption),
                 SelectKW->isChecked() ? QStringLiteral("kW") : QStringLiteral("HP")));
    freq->setAccessibleName(
        withUnit(QString::fromLatin1(kLineFrequencyCaption), QString::fromLatin1(kFrequencyUnit)));
    Edit1->setAccessibleName(
        withUnit(QString::fromLatin1(kMotorFullLoadCurrentCaption), QStringLiteral("A")));
    const QString current = chosenUnit(MCurrentUnits);
    const QString motorTorque = chosenUnit(MTorqueUnits);
    const QString loadTorque = chosenUnit(LTorqueUnits);
    for (int row = 0; row < kCurveRowCount; ++row) {
        const CurveRow &r = Rows[static_cast<std::size_t>(row)];
        const QString speed = QLatin1Char(' ') + speedText(row);
        const auto name = [&](std::size_t column, const QString &unit) {
            return nameWithUnit(columnCaptions()[column] + speed, unit);
        };
        r.MI->setAccessibleName(name(0, current));
        r.MT->setAccessibleName(name(1, motorTorque));
        r.LT->setAccessibleName(name(2, loadTorque));
    }
}

void TStartCurrent::InitUnitLists()
{
    if (unitListsFilled_)
        return;
    for (const char *unit : kCurrentUnitItems)
        MCurrentUnits->addItem(QString::fromLatin1(unit));
    for (QListWidget *list : {MTorqueUnits, LTorqueUnits})
        for (const char *unit : kTorqueUnitItems)
            list->addItem(QString::fromLatin1(unit));
    for (QListWidget *list : {MCurrentUnits, MTorqueUnits, LTorqueUnits})
        list->setCurrentRow(0);
    state_.LastLoadTorqueUnits = kUnitPercent;
    state_.LastMotorTorqueUnits = kUnitPercent;
    state_.LastCurrentUnits = kUnitPercent;
    unitListsFilled_ = true;
}

MotorRating TStartCurrent::rating() const
{
    MotorRating r;
    r.Power = Power->text().toStdString();
    r.unit = SelectKW->isChecked() ? PowerUnit::Kilowatt : PowerUnit::Horsepower;
    r.poles = kPoleCounts[static_cast<std::size_t>(std::max(Poles->itemIndex(), 0))];
    r.frequency = freq->text().toStdString();
    r.fullLoadCurrent = Edit1->text().toStdString();
    return r;
}

UnitChoice TStartCurrent::units() const
{
    return {MCurrentUnits->currentRow(), MTorqueUnits->currentRow(), LTorqueUnits->currentRow()};
}

void TStartCurrent::CalculateMotorTorque()
{
    kelvara::CalculateMotorTorque(rating(), state_);
}

CurveRowTexts TStartCurrent::rowTexts(int row) const
{
    const CurveRow &r = Rows[static_cast<std::size_t>(row)];
    return {r.MI->text().toStdString(), r.MT->text().toStdString(), r.LT->text().toStdString()};
}

// Where each part of a row's result is written: the full-load torque label, the row's two
// result boxes, the starter lines.
MotorRowView TStartCurrent::rowView()
{
    return {
        [this](const std::string &torque) {
            OutTorque->setText(QString::fromStdString(torque));
            if (state_.PendingRating)
                OutTorque->setAccessibleDescription(
                    QString::fromStdString(pendingReason(*state_.PendingRating)));
        },
        [this](int row, const SpeedPointResult &result) {
            const CurveRow &r = Rows[static_cast<std::size_t>(row)];
            for (QLineEdit *box : {r.SC, r.SVolt})
                setResultBackground(box, result.red);
            r.SC->setText(QString::fromStdString(result.startCurrentText));
            r.SVolt->setText(QString::fromStdString(result.startVoltText));
            describeResult(r.SC, kStartCurrentHint, result.startCurrentReason);
            describeResult(r.SVolt, kStartVoltHint, result.startVoltReason);
        },
        [this](const StarterLines &lines) {
            const QString waiting = QString::fromStdString(waitingText(lines.waitingFor));
            const auto write = [&waiting](ResultLabel *label, const StarterLine &line) {
                setTextColour(label, line.red);
                label->setText(QString::fromStdString(line.text));
                QString reason = QString::fromStdString(line.reason);
                if (!waiting.isEmpty())
                    reason += QLatin1Char('\n') + waiting;
                label->setToolTip(reason);
                describeStarterLine(label, reason.toStdString());
                QFont font = label->font();
                font.setItalic(!waiting.isEmpty());
                label->setFont(font);
            };
            write(Label32, lines.softStarter);
            write(Label34, lines.starDelta);
            write(Label33, lines.autoTransformer);
        },
    };
}

void TStartCurrent::paletteChanged()
{
    for (const CurveRow &r : Rows)
        for (QLineEdit *box : {r.SC, r.SVolt})
            setResultBackground(box, shownRed(box, QPalette::Base));
    for (QWidget *label : {Label32, Label34, Label33})
        setTextColour(label, shownRed(label, QPalette::WindowText));
}

void TStartCurrent::rowChange(int row)
{
    showMotorRow(
        calculateMotorRow(rating(), rowTexts(row), units(), row, state_, EntryTexts::Typed), row,
        rowView());
}

// Each box converted is written and then recalculated as an edit would be: its row's handler
// runs, called here rather than through the box's change signal, so that a failure there ends
// the conversion too. A text that stays as it was is no change and runs nothing.
void TStartCurrent::convertColumn(CurveColumn column, UnitConverter step)
{
    for (int row = 0; row < kCurveRowCount; ++row) {
        const CurveRow &r = Rows[static_cast<std::size_t>(row)];
        QLineEdit *box = column == CurveColumn::LoadTorque    ? r.LT
                         : column == CurveColumn::MotorTorque ? r.MT
                                                              : r.MI;
        const QString converted =
            QString::fromStdString(step(box->text().toStdString(), state_));
        if (converted == box->text())
            continue;
        {
            const QSignalBlocker quiet(box);
            box->setText(converted);
        }
        rowChange(row);
    }
}

// While a rating box is being typed nothing can be converted: the rows show that they wait for
// it, and a unit list changed meanwhile is asked about at the next recalculation.
void TStartCurrent::Edit1Change(EntryTexts entries)
{
    if (entries == EntryTexts::Stored || !pendingRatingEntry(rating())) {
        CalculateMotorTorque();
        for (const UnitChange &change : pendingUnitChanges(units(), state_)) {
            if (!platform().askYesNo(this, QStringLiteral("Confirm"),
                                     QStringLiteral("Convert Units?")))
                continue;
            for (const UnitConverter step : change.steps)
                convertColumn(change.column, step);
        }
        rememberUnits(units(), state_);
    }
    MotorTableTexts rows;
    for (int row = 0; row < kCurveRowCount; ++row)
        rows[static_cast<std::size_t>(row)] = rowTexts(row);
    calculateMotorTable(rating(), rows, units(), state_, rowView(), entries);
}

QList<QLineEdit *> TStartCurrent::inputBoxes() const
{
    QList<QLineEdit *> boxes{Power, freq, Edit1};
    for (const CurveRow &r : Rows)
        boxes << r.MI;
    for (const CurveRow &r : Rows)
        boxes << r.MT;
    for (const CurveRow &r : Rows)
        boxes << r.LT;
    return boxes;
}

void TStartCurrent::reportUnfinishedEntry(QLineEdit *box)
{
    const std::string text = box->text().toStdString();
    const bool integer = box == freq;
    if (reported_.contains(box) || !(integer ? isIntegerBeginning(text) : isRealBeginning(text)))
        return;
    reported_.insert(box);
    if (integer)
        readInteger(text); // raises the box's message
    readReal(text);
}

void TStartCurrent::reportUnfinishedEntries()
{
    for (QLineEdit *box : inputBoxes())
        reportUnfinishedEntry(box);
}

void TStartCurrent::connectCommand(QAction *command, std::function<void()> handler)
{
    connect(command, &QAction::triggered, this, guard([this, handler = std::move(handler)] {
                reportUnfinishedEntries();
                handler();
            }));
}

MotorStarting TStartCurrent::calculatedState() const
{
    MotorStarting copy = state_;
    MotorTableTexts rows;
    for (int row = 0; row < kCurveRowCount; ++row)
        rows[static_cast<std::size_t>(row)] = rowTexts(row);
    calculateMotorTable(rating(), rows, units(), copy, {});
    return copy;
}

namespace {

// Each filter matches the extension in either case: files copied from other systems often
// carry it in capitals, which a case-sensitive file system would otherwise hide.
// Each dialog is titled by the command that shows it.
FileDialogOptions motorFileDialog(const QString &title)
{
    return {{QStringLiteral("Motor Data (*.mot *.MOT)")}, QStringLiteral("mot"), dataFolder(),
            title};
}

FileDialogOptions curveFileDialog(const QString &title)
{
    return {{QStringLiteral("CSV Tables (*.csv *.CSV)"), QStringLiteral("All Files (*)")},
            QStringLiteral("csv"),
            dataFolder(),
            title};
}

FileDialogOptions loadFileDialog(const QString &description, const QString &title)
{
    return {{description + QStringLiteral(" (*.lod *.LOD)")}, QStringLiteral("lod"),
            dataFolder(), title};
}

std::filesystem::path filePath(const QString &fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

std::string boxText(const QLineEdit *box)
{
    return box->text().toStdString();
}

// Writes a box as a program does: its change handler stays quiet, since the full recalculation
// that follows a file would repeat its work and a box read before its neighbours are written
// could report an error the file does not hold.
void setBoxText(QLineEdit *box, const std::string &text)
{
    const QSignalBlocker quiet(box);
    box->setText(QString::fromStdString(text));
}

} // namespace

void TStartCurrent::connectFileCommands()
{
    connectCommand(OpenLoad1, [this] { OpenLoad1Click(); });
    connectCommand(OpenMotor1, [this] { OpenMotor1Click(); });
    connectCommand(SaveLoadData1, [this] { SaveLoadData1Click(); });
    connectCommand(SaveMotorData1, [this] { SaveMotorData1Click(); });
    connectCommand(ImportCurves1, [this] { ImportCurves1Click(); });
    connectCommand(ExportTable1, [this] { ExportTable1Click(); });
}

MotorData TStartCurrent::motorData() const
{
    MotorData motor;
    motor.Power = boxText(Power);
    motor.kilowatts = SelectKW->isChecked();
    const int pole = Poles->itemIndex();
    motor.poles = pole < 0 ? std::nullopt
                           : std::optional<int>(kPoleCounts[static_cast<std::size_t>(pole)]);
    motor.frequency = boxText(freq);
    motor.fullLoadCurrent = boxText(Edit1);
    motor.currentUnit = MCurrentUnits->currentRow();
    motor.torqueUnit = MTorqueUnits->currentRow();
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        motor.currents[row] = boxText(Rows[row].MI);
        motor.torques[row] = boxText(Rows[row].MT);
    }
    return motor;
}

LoadData TStartCurrent::loadData() const
{
    LoadData load;
    load.torqueUnit = LTorqueUnits->currentRow();
    for (std::size_t row = 0; row < Rows.size(); ++row)
        load.torques[row] = boxText(Rows[row].LT);
    return load;
}

// Each unit list is chosen together with its remembered unit, so the recalculation that
// follows reads the numbers in their stored units and asks nothing.
void TStartCurrent::showMotorData(const MotorData &motor)
{
    reported_.clear(); // the file's texts are new entries
    setBoxText(Power, motor.Power);
    PowerUnit->setItemIndex(motor.kilowatts ? 1 : 0);
    if (motor.poles) {
        const auto pole = std::find(kPoleCounts.begin(), kPoleCounts.end(), *motor.poles);
        if (pole != kPoleCounts.end())
            Poles->setItemIndex(static_cast<int>(pole - kPoleCounts.begin()));
    }
    setBoxText(freq, motor.frequency);
    setBoxText(Edit1, motor.fullLoadCurrent);
    MCurrentUnits->setCurrentRow(motor.currentUnit);
    state_.LastCurrentUnits = motor.currentUnit;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        setBoxText(Rows[row].MI, motor.currents[row]);
    MTorqueUnits->setCurrentRow(motor.torqueUnit);
    state_.LastMotorTorqueUnits = motor.torqueUnit;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        setBoxText(Rows[row].MT, motor.torques[row]);
}

void TStartCurrent::showLoadData(const LoadData &load)
{
    reported_.clear();
    LTorqueUnits->setCurrentRow(load.torqueUnit);
    state_.LastLoadTorqueUnits = load.torqueUnit;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        setBoxText(Rows[row].LT, load.torques[row]);
}

void TStartCurrent::OpenMotor1Click()
{
    const QString fileName = platform().openFileName(this, motorFileDialog(OpenMotor1->text()));
    // The whole file is read before a box changes: a file that fails leaves the window as it
    // was and ends the command before the recalculation.
    if (!fileName.isEmpty()) {
        const MotorData motor = openMotorFile(filePath(fileName));
        const std::function<void()> applySideFiles = openMotorSideFiles
                                                         ? openMotorSideFiles(filePath(fileName))
                                                         : nullptr;
        showMotorData(motor);
        if (applySideFiles)
            applySideFiles();
        motorSource_ = fileName;
        setDocumentName(QFileInfo(fileName).completeBaseName());
    }
    Edit1Change(fileName.isEmpty() ? EntryTexts::Typed : EntryTexts::Stored);
}

void TStartCurrent::OpenLoad1Click()
{
    const QString fileName =
        platform().openFileName(
        this, loadFileDialog(QStringLiteral("Load Data"), OpenLoad1->text()));
    if (!fileName.isEmpty()) {
        showLoadData(openLoadFile(filePath(fileName)));
        loadSource_ = fileName;
    }
    Edit1Change(fileName.isEmpty() ? EntryTexts::Typed : EntryTexts::Stored);
}

void TStartCurrent::SaveMotorData1Click()
{
    const QString fileName = platform().saveFileName(this, motorFileDialog(SaveMotorData1->text()));
    if (fileName.isEmpty())
        return;
    const std::filesystem::path path = filePath(fileName);
    const MotorRecord record = writeMotorRecord(motorData());
    const std::vector<SideFile> sideFiles = motorSideFiles ? motorSideFiles(path)
                                                           : std::vector<SideFile>{};
    std::vector<FileWrite> writes{{path, record}};
    for (const SideFile &side : sideFiles) {
        if (side.refusal.empty())
            writes.push_back({side.path, side.bytes});
    }
    replaceFiles(writes);
    motorSource_ = fileName;
    setDocumentName(QFileInfo(fileName).completeBaseName());
    for (const SideFile &side : sideFiles) {
        if (side.refusal.empty())
            continue;
        platform().messageBox(this, QStringLiteral("Save Motor Data"),
                              QStringLiteral("The motor data is saved in '%1'. %2")
                                  .arg(QString::fromStdString(
                                           messageText(path.filename().string())),
                                       QString::fromStdString(side.refusal)),
                              MessageIcon::Warning);
    }
}

void TStartCurrent::SaveLoadData1Click()
{
    const QString fileName =
        platform().saveFileName(
        this, loadFileDialog(QStringLiteral("Load data"), SaveLoadData1->text()));
    if (fileName.isEmpty())
        return;
    saveLoadFile(filePath(fileName), loadData());
    loadSource_ = fileName;
}

// Each curve's unit list is chosen together with its remembered unit, as a data file's is.
void TStartCurrent::showCurves(const ImportedCurves &curves)
{
    const auto show = [this](const std::optional<CurveBoxes> &curve, QListWidget *list,
                             int &rememberedUnit, QLineEdit *CurveRow::*box) {
        if (!curve)
            return;
        list->setCurrentRow(curve->unit);
        rememberedUnit = curve->unit;
        for (std::size_t row = 0; row < Rows.size(); ++row)
            setBoxText(Rows[row].*box, curve->texts[row]);
    };
    show(curves.current, MCurrentUnits, state_.LastCurrentUnits, &CurveRow::MI);
    show(curves.motorTorque, MTorqueUnits, state_.LastMotorTorqueUnits, &CurveRow::MT);
    show(curves.loadTorque, LTorqueUnits, state_.LastLoadTorqueUnits, &CurveRow::LT);
}

CurveTableRows TStartCurrent::curveTable() const
{
    CurveTableRows rows;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        rows[row] = {rowTexts(static_cast<int>(row)), boxText(Rows[row].SC),
                     boxText(Rows[row].SVolt)};
    return rows;
}

void TStartCurrent::ImportCurves1Click()
{
    const QString fileName = platform().openFileName(this, curveFileDialog(
                                                               QStringLiteral("Import Curves")));
    if (fileName.isEmpty())
        return;
    // The whole table is read and resampled before a box changes.
    const ImportedCurves curves = openCurveFile(filePath(fileName));
    showCurves(curves);
    curvesSource_ = fileName;
    Edit1Change();
    for (const std::string &warning : curveCurrentWarnings(curves, boxText(Edit1)))
        platform().messageBox(this, QStringLiteral("Import Curves"),
                              QString::fromStdString(warning), MessageIcon::Warning);
}

void TStartCurrent::ExportTable1Click()
{
    const QString fileName = chooseExportFile(this,
                                              curveFileDialog(QStringLiteral("Export Table (CSV)")),
                                              suggestedFileName());
    if (fileName.isEmpty())
        return;
    const std::string table = writeCurveTable(units(), curveTable());
    replaceFile(filePath(fileName),
                std::span(reinterpret_cast<const std::uint8_t *>(table.data()), table.size()));
    platform().tell(this,
                    QStringLiteral("Table saved as %1").arg(QDir::toNativeSeparators(fileName)));
}

void TStartCurrent::Exit1Click()
{
    close();
}

void TStartCurrent::Contents1Click()
{
    if (showHelpContents)
        showHelpContents();
}

void TStartCurrent::Introduction1Click()
{
    if (showIntroduction)
        showIntroduction();
}

void TStartCurrent::graphCommand(int startMethod)
{
    if (showGraph)
        showGraph(startMethod, state_.SpeedPoints, state_.RatedCurrent, state_.RatedTorque);
}

} // namespace kelvara
