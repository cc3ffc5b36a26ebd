#include "study/tstartingstudy.h"

#include "cable/cablemodel.h"
#include "core/errors.h"
#include "graph/graphpainter.h"
#include "platform/focusmark.h"
#include "platform/guard.h"
#include "platform/keyevents.h"
#include "platform/platform.h"
#include "study/studyfile.h"
#include "study/studygraphpainter.h"
#include "study/studysheet.h"
#include "platform/windowaccess.h"
#include "ui/fixedlayout.h"
#include "ui/picturecontrol.h"
#include "item/calculators.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kelvara {

namespace {

constexpr int kHelpContext = 1710;
const QString kRecommendationName = QString::fromLatin1(kStudyRecommendationCaption);
const QString kRowVerdictName = QStringLiteral("Verdict of the starter chosen in the table");
constexpr int kMargin = 8;
// Five rows of inputs: the study's own, the supply as transformer and cable, the relay; the
// supply's and the motor's angles; the worst case and the rules.
constexpr QSize kInputsSize{1000, 248};
// The switchboard's share, read-only, at the end of the supply's row.
constexpr int kShareLeft = 860;
constexpr int kRowHeight = 20;
constexpr int kTableHeight = kStudyStarterCount * kRowHeight + 40; // two-line headings
// The window as it opens where the screen has room for it; the least it shrinks to before it
// scrolls, which a 1024 by 768 screen holds with the desktop's panels and the window's frame.
constexpr QSize kClientSize{1100, 1000};
constexpr QSize kMinimumSize{1016, 660};
constexpr int kMinimumGraphHeight = 200;

// A field's label: its caption, then in brackets its unit and what a 0 stands for where it
// stands for something.
struct FieldLabel {
    const char *caption;
    const char *bracket;

    QString text() const
    {
        return *bracket ? withUnit(QString::fromUtf8(caption), QString::fromUtf8(bracket))
                        : QString::fromUtf8(caption);
    }
};

struct InputField {
    const char *name;
    FieldLabel label;
    const char *hint;
    int decimals;
    double StudyInputs::*member;
};
constexpr std::array<InputField, 4> kInputs{{
    {"Inertia", {kStudyInertiaCaption, kStudyInertiaUnit},
     "Motor and load together, referred to the motor shaft", 2, &StudyInputs::inertia},
    {"HotStallTime", {kStudyHotStallTimeCaption, kStudyHotStallTimeUnit},
     "The motor's permitted hot stall time", 1, &StudyInputs::hotStallTime},
    {"FaultCurrent", {kStudyFaultCurrentCaption, kStudyFaultCurrentUnit},
     "Prospective fault current at the motor's terminals", 2, &StudyInputs::faultCurrent},
    {"DipLimit", {kStudyDipLimitCaption, kStudyDipLimitUnit},
     "The largest supply voltage dip allowed during the start", 1, &StudyInputs::dipLimit},
}};

struct MoreField {
    const char *name;
    FieldLabel label;
    const char *hint;
    int decimals;
    double value;
};
constexpr std::array<MoreField, 7> kMoreInputs{{
    {"TransformerKva", {"Transformer S", "kVA"},
     "The rating of the transformer feeding the switchboard", 0, 1000.0},
    {"TransformerImpedance", {"Transformer z", "%"}, "The transformer's impedance", 2, 6.0},
    {"SupplyVoltage", {"Supply voltage", "V"}, "Line to line", 0, 400.0},
    {"SourceFaultLevel", {"Source S_sc", "MVA, 0: infinite"},
     "Fault level of the source feeding the transformer; 0 for an infinite source", 1, 0.0},
    {"CableLength", {kStudyCableLengthCaption, kStudyCableLengthUnit},
     "Copper cable from the switchboard to the motor", 1, 0.0},
    {"MotorDipLimit", {"Dip limit at motor", "%, 0: none"},
     "A second dip limit at the motor's terminals; 0 for none", 1, 0.0},
    {"RelaySetting", {kStudyRelaySettingCaption, "A, 0: FLC"},
     "The overload relay's setting; 0 for the motor's full-load current", 1, 0.0},
}};

constexpr std::array<MoreField, 8> kPhasorInputs{{
    {"SupplyXr", {kStudySupplyXrCaption, ""}, "X/R of the supply given by its fault current", 1,
     5.0},
    {"SourceXr", {kStudySourceXrCaption, ""}, "X/R of the source feeding the transformer", 1,
     10.0},
    {"TransformerXr", {kStudyTransformerXrCaption, "0: typical"},
     "The transformer's X/R; 0 for a typical value for its rating", 1, 0.0},
    {"CableReactance", {kStudyCableReactanceCaption, "m\u03a9/m"}, "The cable's reactance per metre",
     3, kCableReactance},
    {"LockedRotorPf", {"Locked-rotor pf", "0: typical"},
     "The motor's power factor at locked rotor, constant through the start; 0 for a typical "
     "value for its rating",
     2, 0.0},
    {"TorqueTolerance", {kStudyTorqueToleranceCaption, "%"},
     "Worst case: the motor's torque this much lower", 1, 15.0},
    {"CurrentTolerance", {kStudyCurrentToleranceCaption, "%"},
     "Worst case: the motor's current this much higher", 1, 20.0},
    {"PrestartVoltage", {"Voltage before start", "%"},
     "Worst case: the supply's voltage before the start, % of rated", 1, 100.0},
}};

} // namespace

class TStartingStudy::GraphView : public PictureControl {
public:
    explicit GraphView(QWidget *parent)
        : PictureControl(parent)
    {
    }
    void setCurves(std::vector<StudyCurve> curves, StudyTripCurve trip = {})
    {
        curves_ = std::move(curves);
        trip_ = trip;
        update();
    }

protected:
    void drawPicture(QPainter &painter) override
    {
        drawStudyGraph(painter, rect(), curves_, palette(), trip_);
    }

private:
    std::vector<StudyCurve> curves_;
    StudyTripCurve trip_;
};

TStartingStudy::TStartingStudy(std::function<StudyMotor()> motorSource, MotorItemLink motor,
                               std::function<StudyInputs(const JobItem &)> itemInputs,
                               QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kStartingStudyTitle), kClientSize, Border::Sizeable,
                       parent)
    , motorSource_(std::move(motorSource))
    , motorLink_(std::move(motor))
    , itemInputs_(std::move(itemInputs))
{
    Q_ASSERT(motorSource_ && motorLink_ && itemInputs_);
    setObjectName(QStringLiteral("StartingStudy"));
    setHelpContext(this, kHelpContext);
    setMinimumSize(kMinimumSize);
    createControls();
    connectEvents();
    addResultCommands();
}

ResultSheet TStartingStudy::resultSheet() const
{
    std::vector<SheetRow> inputs;
    try {
        const StudyInputs given = this->inputs();
        inputs = studyInputRows(given, study_.rows.empty() || !(study_.inputs == given) ? nullptr : &study_);
    } catch (const Error &) {
        for (const TNumberEdit *field : fields_)
            inputs.push_back(boxRow(field));
    }
    ResultSheet sheet = studySheet(study_, std::move(inputs));
    sheet.title = windowTitle().toStdString();
    return sheet;
}

std::optional<ReportSection> TStartingStudy::reportSection() const
{
    StartingStudy study;
    try {
        study = runStartingStudy(motorSource_(), inputs());
    } catch (const Error &) {
        // The motor's report goes out without the study; the study window says why.
        return std::nullopt;
    }
    ResultSheet sheet = studyReportSheet(study, studyInputRows(study.inputs, &study));
    sheet.title = windowTitle().toStdString();
    return ReportSection{std::move(sheet),
                         {studyReportImage(QString::fromUtf8(kStudyGraphImage), study)}};
}

// Each heading on two lines, broken at its middle blank, so that every column fits.
void TStartingStudy::setHeadings(const std::vector<std::string> &names)
{
    QStringList headings;
    for (const std::string &heading : names) {
        QString text = QString::fromStdString(heading);
        const qsizetype middle = text.size() / 2;
        const qsizetype before = text.lastIndexOf(QLatin1Char(' '), middle);
        const qsizetype after = text.indexOf(QLatin1Char(' '), middle);
        const qsizetype at = before < 0  ? after
                             : after < 0 ? before
                                         : (middle - before <= after - middle ? before : after);
        if (at > 0)
            text[at] = QLatin1Char('\n');
        headings << text;
    }
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setHorizontalHeaderLabels(headings);
}

void TStartingStudy::createControls()
{
    // The inputs at the top, laid out as designed; under them the table with the lines that
    // explain it and the graph, sharing the height the window has (a splitter between them);
    // all of it scrolls where the screen is smaller than the least size the window takes.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("StudyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("StudyContent"));
    auto *inputsPanel = new QWidget(content);
    inputsPanel->setObjectName(QStringLiteral("StudyInputs"));
    inputsPanel->setFixedSize(kInputsSize);

    const StudyInputs defaults;
    const int width = (kInputsSize.width() - 2 * kMargin) / 4;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputField &input = kInputs[i];
        const int left = kMargin + static_cast<int>(i) * width;
        NumberEditSettings settings{.actOnEnter = true,
                                    .decimalFigures = input.decimals,
                                    .value = defaults.*input.member,
                                    .lockDecimalFigures = true};
        fields_[i] = makeNumberField(inputsPanel, {input.name, QRect(left, 30, 100, 22),
                                            QString::fromUtf8(input.hint), kHelpContext, settings});
        fields_[i]->setAccessibleDescription(QString::fromUtf8(input.hint));
        labels_[i] = makeLabel(inputsPanel, (std::string(input.name) + "Label").c_str(),
                               input.label.text(), QPoint(left, 10), fields_[i]);
    }

    // With the supply as transformer and cable, the fault current field shows the current the
    // study finds from them, and the supply's row ends with the share of the dip the switchboard
    // sees.
    switchboardShare_ = makeNumberField(
        inputsPanel, {"SwitchboardShare", QRect(kShareLeft, 78, 100, 22),
                      QStringLiteral("The share of the motor's dip the switchboard sees"),
                      kHelpContext, resultFieldSettings(1), false});
    switchboardShare_->setText(QString());
    switchboardShare_->setAccessibleDescription(switchboardShare_->toolTip());
    switchboardShareLabel_ = makeLabel(inputsPanel, "SwitchboardShareLabel",
                                       QStringLiteral("Switchboard share (%)"),
                                       QPoint(kShareLeft, 58),
                                       switchboardShare_);

    // The supply's choice and the transformer and cable, then the motor's dip limit and the relay.
    // Left edges of the columns on the second and third rows, each as wide as its label.
    constexpr int kLeft[4][5] = {{kMargin, 210, 360, 510, 660},
                                 {kMargin, 210, 400, 640, 800},
                                 {kMargin, 210, 400, 640, 800},
                                 {kMargin, 210, 400, 640, 800}};
    const auto place = [&](int row, int col) { return QPoint(kLeft[row - 1][col], 10 + 48 * row); };
    supplyChoice_ = new QComboBox(inputsPanel);
    supplyChoice_->setObjectName(QStringLiteral("SupplyChoice"));
    supplyChoice_->addItems({QStringLiteral("Fault current at the motor"),
                             QString::fromLatin1(kStudyTransformerSupply)});
    supplyChoice_->setGeometry(QRect(place(1, 0) + QPoint(0, 20), QSize(190, 22)));
    supplyChoice_->setAccessibleDescription(QStringLiteral(
        "How the supply is given: the fault current at the motor's terminals, or the transformer "
        "and the cable from the switchboard"));
    makeLabel(inputsPanel, "SupplyChoiceLabel", QString::fromLatin1(kStudySupplyCaption), place(1, 0),
              supplyChoice_);
    setHelpContext(supplyChoice_, kHelpContext);
    const int positions[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 4}};
    for (std::size_t i = 0; i < kMoreInputs.size(); ++i) {
        const MoreField &input = kMoreInputs[i];
        const QPoint at = place(positions[i][0], positions[i][1]);
        NumberEditSettings settings{.actOnEnter = true,
                                    .decimalFigures = input.decimals,
                                    .value = input.value,
                                    .lockDecimalFigures = true};
        more_[i] = makeNumberField(inputsPanel, {input.name, QRect(at + QPoint(0, 20), QSize(100, 22)),
                                          QString::fromUtf8(input.hint), kHelpContext, settings});
        more_[i]->setAccessibleDescription(QString::fromUtf8(input.hint));
        makeLabel(inputsPanel, (std::string(input.name) + "Label").c_str(), input.label.text(), at,
                  more_[i]);
    }
    cableSize_ = new QComboBox(inputsPanel);
    cableSize_->setObjectName(QStringLiteral("CableSize"));
    for (const CableVoltDropEntry &entry : CableVoltDropTable)
        cableSize_->addItem(
            QString::fromUtf8(entry.SizeText.data(), static_cast<qsizetype>(entry.SizeText.size()))
                .trimmed());
    cableSize_->setCurrentText(QStringLiteral("95 mm"));
    cableSize_->setGeometry(QRect(place(2, 0) + QPoint(0, 20), QSize(100, 22)));
    cableSize_->setAccessibleDescription(
        QStringLiteral("Copper cable size, as the cable voltage drop table lists it"));
    makeLabel(inputsPanel, "CableSizeLabel", FieldLabel{kStudyCableSizeCaption, "mm\u00b2 or AWG"}.text(),
              place(2, 0), cableSize_);
    setHelpContext(cableSize_, kHelpContext);
    relayClass_ = new QComboBox(inputsPanel);
    relayClass_->setObjectName(QStringLiteral("RelayClass"));
    relayClass_->addItem(QString::fromLatin1(relayClassName(RelayClass::None)));
    for (const RelayClass relayClass : kRelayClasses)
        relayClass_->addItem(QString::fromLatin1(relayClassName(relayClass)));
    relayClass_->setGeometry(QRect(place(2, 3) + QPoint(0, 20), QSize(100, 22)));
    relayClass_->setAccessibleDescription(QStringLiteral(
        "The overload relay's trip class; the study checks the start against it from cold"));
    makeLabel(inputsPanel, "RelayClassLabel", QString::fromLatin1(kStudyRelayClassCaption), place(2, 3),
              relayClass_);
    setHelpContext(relayClass_, kHelpContext);
    // The fifth row holds four fields and two choices.
    constexpr int kLastRowLeft[] = {kMargin, 160, 320, 490, 680, 850};
    const auto lastRow = [&](int col) { return QPoint(kLastRowLeft[col], 10 + 48 * 4); };
    for (std::size_t i = 0; i < kPhasorInputs.size(); ++i) {
        const MoreField &input = kPhasorInputs[i];
        const QPoint at = i < 5 ? place(3, static_cast<int>(i)) : lastRow(static_cast<int>(i) - 5);
        NumberEditSettings settings{.actOnEnter = true,
                                    .decimalFigures = input.decimals,
                                    .value = input.value,
                                    .lockDecimalFigures = true};
        phasor_[i] = makeNumberField(inputsPanel,
                                     {input.name, QRect(at + QPoint(0, 20), QSize(100, 22)),
                                      QString::fromUtf8(input.hint), kHelpContext, settings});
        phasor_[i]->setAccessibleDescription(QString::fromUtf8(input.hint));
        makeLabel(inputsPanel, (std::string(input.name) + "Label").c_str(), input.label.text(), at,
                  phasor_[i]);
    }
    ratedSpeed_ = makeNumberField(
        inputsPanel, {"RatedSpeed", QRect(lastRow(3) + QPoint(0, 20), QSize(100, 22)),
                      QStringLiteral("The motor's rated speed from its data sheet; 0: the study "
                                     "ends at 90 % speed"),
                      kHelpContext,
                      NumberEditSettings{.actOnEnter = true,
                                         .decimalFigures = 0,
                                         .value = 0.0,
                                         .lockDecimalFigures = true}});
    ratedSpeed_->setAccessibleDescription(ratedSpeed_->toolTip());
    makeLabel(inputsPanel, "RatedSpeedLabel",
              FieldLabel{kStudyRatedSpeedCaption, "rpm, 0: none"}.text(), lastRow(3), ratedSpeed_);
    const auto choice = [&](const char *name, const char *caption, QStringList items,
                            const char *description, QPoint at) {
        auto *box = new QComboBox(inputsPanel);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setGeometry(QRect(at + QPoint(0, 20), QSize(140, 22)));
        box->setAccessibleDescription(QString::fromUtf8(description));
        makeLabel(inputsPanel, (std::string(name) + "Label").c_str(), QString::fromUtf8(caption),
                  at, box);
        setHelpContext(box, kHelpContext);
        return box;
    };
    recommendRule_ = choice("RecommendRule", kStudyRecommendCaption,
                            {QString::fromLatin1(recommendRuleName(RecommendRule::WorstCase)),
                             QString::fromLatin1(recommendRuleName(RecommendRule::LowestPeak))},
                            "worst-case: a starter within every limit in the worst case too, "
                            "direct on line first; lowest-peak: the lowest peak of those that "
                            "start",
                            lastRow(4));
    relayLocation_ = choice(
        "RelayLocation", kStudyRelayLocationCaption,
        {QString::fromLatin1(relayLocationName(RelayLocation::Winding)),
         QString::fromLatin1(relayLocationName(RelayLocation::Line))},
        "Where the overload relay sits: in the windings (in a star/delta starter the delta "
        "windings, set at the full-load current / \u221a3) or in the line",
        lastRow(5));
    showSupplyChoice();
    scaleFixedLayout(inputsPanel, fixedLayoutScale(font()));

    auto *results = new QWidget;
    results->setObjectName(QStringLiteral("StudyResults"));
    table_ = new QTableWidget(0, static_cast<int>(studyColumns(StudyInputs{}).size()), results);
    table_->setObjectName(QStringLiteral("StudyTable"));
    table_->setMinimumHeight(4 * kRowHeight + 40);
    setHeadings(studyColumnHeadings(StudyInputs{}));

    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setAccessibleName(QStringLiteral("Starter columns"));
    table_->verticalHeader()->setAccessibleName(QStringLiteral("Starter rows"));
    table_->setCornerButtonEnabled(false);
    for (QAbstractButton *corner : table_->findChildren<QAbstractButton *>())
        corner->setAccessibleName(QStringLiteral("Select every starter"));
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrow keys move within it.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAccessibleName(QStringLiteral("Starters"));
    table_->setAccessibleDescription(QStringLiteral(
        "One row per starter, those the starter lines call suitable first: time to 90 % speed, "
        "peak line current, largest supply dip, heating against the hot stall limit and the "
        "verdict, which names the recommended starter"));
    setHelpContext(table_, kHelpContext);

    // The verdict of the row the table's cursor is on, in full: a long one is cut with "…" in
    // its cell.
    rowVerdict_ = new QLabel(results);
    rowVerdict_->setObjectName(QStringLiteral("RowVerdict"));
    rowVerdict_->setWordWrap(true);
    rowVerdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rowVerdict_->setAccessibleName(kRowVerdictName);
    rowVerdict_->setAccessibleDescription(kRowVerdictName);

    recommendation_ = new QLabel(results);
    recommendation_->setObjectName(QStringLiteral("Recommendation"));
    QFont bold = recommendation_->font();
    bold.setBold(true);
    recommendation_->setFont(bold);
    recommendation_->setWordWrap(true);
    // A screen reader reads the line itself as its name; what the line is, as its description.
    recommendation_->setAccessibleName(kRecommendationName);
    recommendation_->setAccessibleDescription(kRecommendationName);
    recommendation_->setTextInteractionFlags(Qt::TextSelectableByMouse
                                             | Qt::TextSelectableByKeyboard);
    recommendation_->setFocusPolicy(Qt::StrongFocus);

    note_ = new QLabel(QString::fromUtf8(kStudyLimitsNote), results);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setAccessibleDescription(QStringLiteral("Limits of the model"));

    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(4);
    resultsLayout->addWidget(table_, 1);
    resultsLayout->addWidget(rowVerdict_);
    resultsLayout->addWidget(recommendation_);
    resultsLayout->addWidget(note_);

    graph_ = new GraphView(nullptr);
    graph_->setObjectName(QStringLiteral("StudyGraph"));
    graph_->setMinimumHeight(kMinimumGraphHeight);
    graph_->setAccessibleName(QString::fromLatin1(kStudyGraphCaption));
    graph_->setAccessibleDescription(studyGraphDescription({}));

    splitter_ = new QSplitter(Qt::Vertical, content);
    splitter_->setObjectName(QStringLiteral("StudySplitter"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(results);
    splitter_->addWidget(graph_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kTableHeight + 110, kStudyGraphSize.height()});

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(kMargin, 0, kMargin, kMargin);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(inputsPanel);
    contentLayout->addWidget(splitter_, 1);
    scroll->setWidget(content);
    content->setMinimumSize(kMinimumSize.expandedTo(inputsPanel->size() + QSize(2 * kMargin, 0)));
    auto *windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(scroll);
    // The mark goes on the window, which the line belongs to only now.
    showFocusMark(recommendation_);

    const std::array<QWidget *, 25> order{
        fields_[0], fields_[1], fields_[2], fields_[3], supplyChoice_, more_[0],
        more_[1],   more_[2],   more_[3],   cableSize_, more_[4],      more_[5],
        relayClass_, more_[6],  phasor_[0], phasor_[1], phasor_[2],    phasor_[3],
        phasor_[4], phasor_[5], phasor_[6], phasor_[7], ratedSpeed_, recommendRule_,
        relayLocation_};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    setTabOrder(order.back(), table_);
    setTabOrder(table_, recommendation_);
    setTabOrder(recommendation_, graph_);
    fields_.front()->setFocus(Qt::OtherFocusReason);
}

void TStartingStudy::connectEvents()
{
    std::vector<TNumberEdit *> all(fields_.begin(), fields_.end());
    all.insert(all.end(), more_.begin(), more_.end());
    all.insert(all.end(), phasor_.begin(), phasor_.end());
    all.push_back(ratedSpeed_);
    for (TNumberEdit *field : all) {
        connect(field, &TNumberEdit::keyReleased, this, guard([this](int key) {
                    if (confirmsEntry(key))
                        Calculate();
                }));
    }
    connect(table_, &QTableWidget::currentCellChanged, this,
            guard([this](int row, int, int, int) { showRowVerdict(row); }));
    // A choice recalculates at once.
    for (QComboBox *choice :
         {supplyChoice_, cableSize_, relayClass_, recommendRule_, relayLocation_})
        connect(choice, &QComboBox::currentIndexChanged, this, guard([this](int) {
                    showSupplyChoice();
                    if (isVisible())
                        Calculate();
                }));
}

// The fault current field with the first choice, the transformer and cable with the second.
void TStartingStudy::showSupplyChoice()
{
    const bool transformer = supplyChoice_->currentIndex() == 1;
    TNumberEdit *faultCurrent = fields_[2];
    if (transformer && !faultCurrent->model().readOnly) {
        typedFaultCurrent_ = faultCurrent->Value();
        faultCurrent->setText(QString());
    } else if (!transformer && faultCurrent->model().readOnly) {
        faultCurrent->setValue(typedFaultCurrent_);
    }
    faultCurrent->setNumberReadOnly(transformer);
    faultCurrent->setFocusPolicy(transformer ? Qt::NoFocus : Qt::StrongFocus);
    switchboardShare_->setText(QString());
    switchboardShare_->setVisible(transformer);
    switchboardShareLabel_->setVisible(transformer);
    for (std::size_t i = 0; i < 5; ++i)
        more_[i]->setEnabled(transformer);
    phasor_[0]->setEnabled(!transformer);
    for (std::size_t i = 1; i < 4; ++i)
        phasor_[i]->setEnabled(transformer);
    cableSize_->setEnabled(transformer);
    setCaption(labels_[3],
               transformer ? QStringLiteral("Permitted dip at switchboard (%)")
                           : kInputs[3].label.text());
}

StudyInputs TStartingStudy::inputs() const
{
    StudyInputs inputs;
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        inputs.*kInputs[i].member = static_cast<double>(fields_[i]->Value());
    if (fields_[2]->model().readOnly)
        inputs.faultCurrent = static_cast<double>(typedFaultCurrent_);
    const auto value = [&](std::size_t i) { return static_cast<double>(more_[i]->Value()); };
    const auto givenOrNone = [&](std::size_t i) -> std::optional<double> {
        return value(i) == 0.0 ? std::nullopt : std::optional(value(i));
    };
    if (supplyChoice_->currentIndex() == 1)
        inputs.supply = StudySupply{.transformerKva = value(0),
                                    .transformerImpedance = value(1),
                                    .supplyVoltage = value(2),
                                    .sourceFaultLevel = givenOrNone(3),
                                    .cableSize = cableSize_->currentText().toStdString(),
                                    .cableLength = value(4)};
    inputs.motorDipLimit = givenOrNone(5);
    inputs.relayClass = relayClassFromText(relayClass_->currentText().toStdString())
                            .value_or(RelayClass::None);
    inputs.relaySetting = givenOrNone(6);
    const auto extra = [&](std::size_t i) { return static_cast<double>(phasor_[i]->Value()); };
    const auto extraOrNone = [&](std::size_t i) -> std::optional<double> {
        return extra(i) == 0.0 ? std::nullopt : std::optional(extra(i));
    };
    inputs.supplyXr = extra(0);
    if (inputs.supply) {
        inputs.supply->sourceXr = extra(1);
        inputs.supply->transformerXr = extraOrNone(2);
        inputs.supply->cableReactance = extra(3);
    }
    inputs.lockedRotorPf = extraOrNone(4);
    inputs.torqueTolerance = extra(5);
    inputs.currentTolerance = extra(6);
    inputs.prestartVoltage = extra(7);
    if (ratedSpeed_->Value() != 0.0L)
        inputs.ratedSpeed = static_cast<double>(ratedSpeed_->Value());
    inputs.recommendRule = recommendRuleFromText(recommendRule_->currentText().toStdString())
                               .value_or(RecommendRule::WorstCase);
    inputs.relayLocation = relayLocationFromText(relayLocation_->currentText().toStdString())
                               .value_or(RelayLocation::Winding);
    return inputs;
}

void TStartingStudy::setInputs(const StudyInputs &inputs)
{
    const QSignalBlocker blockSupply(supplyChoice_);
    const QSignalBlocker blockSize(cableSize_);
    const QSignalBlocker blockRelay(relayClass_);
    const QSignalBlocker blockRule(recommendRule_);
    const QSignalBlocker blockLocation(relayLocation_);
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        fields_[i]->setValue(inputs.*kInputs[i].member);
    typedFaultCurrent_ = inputs.faultCurrent;
    fields_[2]->setNumberReadOnly(false);
    supplyChoice_->setCurrentIndex(inputs.supply ? 1 : 0);
    if (const auto &supply = inputs.supply) {
        const double values[] = {supply->transformerKva, supply->transformerImpedance,
                                 supply->supplyVoltage, supply->sourceFaultLevel.value_or(0.0),
                                 supply->cableLength};
        for (std::size_t i = 0; i < 5; ++i)
            more_[i]->setValue(values[i]);
        const int size = cableSize_->findText(QString::fromStdString(supply->cableSize).trimmed(),
                                              Qt::MatchFixedString);
        if (size >= 0)
            cableSize_->setCurrentIndex(size);
    }
    more_[5]->setValue(inputs.motorDipLimit.value_or(0.0));
    relayClass_->setCurrentText(QString::fromUtf8(relayClassName(inputs.relayClass)));
    more_[6]->setValue(inputs.relaySetting.value_or(0.0));
    const StudySupply supply = inputs.supply.value_or(StudySupply{});
    const double extras[] = {inputs.supplyXr,
                             supply.sourceXr,
                             supply.transformerXr.value_or(0.0),
                             supply.cableReactance.value_or(kCableReactance),
                             inputs.lockedRotorPf.value_or(0.0),
                             inputs.torqueTolerance,
                             inputs.currentTolerance,
                             inputs.prestartVoltage};
    for (std::size_t i = 0; i < phasor_.size(); ++i)
        phasor_[i]->setValue(extras[i]);
    ratedSpeed_->setValue(inputs.ratedSpeed.value_or(0.0));
    recommendRule_->setCurrentText(QString::fromLatin1(recommendRuleName(inputs.recommendRule)));
    relayLocation_->setCurrentText(QString::fromLatin1(relayLocationName(inputs.relayLocation)));
    showSupplyChoice();
}

JobItem TStartingStudy::jobItem() const
{
    JobItem item = motorLink_.item();
    item.command = kStartingStudy.command;
    item.options.clear();
    item.study = writeStudyText(inputs());
    return item;
}

void TStartingStudy::openJobItem(const JobItem &item)
{
    const StudyInputs given = itemInputs_(item);
    motorLink_.open(item);
    setInputs(given);
    Calculate();
}

void TStartingStudy::showStudy()
{
    platform().showModal(this);
}

void TStartingStudy::showEvent(QShowEvent *event)
{
    guarded([&] {
        CalculatorWindow::showEvent(event);
        Calculate();
    });
}

// The row's starter and its whole verdict, which its cell may show cut.
void TStartingStudy::showRowVerdict(int row)
{
    const QTableWidgetItem *starter = table_->item(row, 0);
    const QTableWidgetItem *verdict = table_->item(row, table_->columnCount() - 1);
    const QString text = starter && verdict
                             ? starter->text() + QStringLiteral(": ") + verdict->text()
                             : QString();
    rowVerdict_->setText(text);
    // A screen reader reads the line itself; while it is empty, what it is.
    rowVerdict_->setAccessibleName(text.isEmpty() ? kRowVerdictName : text);
}

void TStartingStudy::clearResults()
{
    study_ = {};
    table_->setRowCount(0);
    recommendation_->clear();
    showRowVerdict(-1);
    if (fields_[2]->model().readOnly) {
        fields_[2]->setText(QString());
        switchboardShare_->setText(QString());
    }
    recommendation_->setAccessibleName(kRecommendationName);
    setAccessibleDescription({});
    graph_->setCurves({});
    graph_->setAccessibleDescription(studyGraphDescription({}));
}

namespace {

// The decimals a text shows: "0.045" → 3.
int decimalsOf(const std::string &text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

void showDecimals(TNumberEdit *field, int decimals)
{
    if (field->DecimalFigures() != decimals)
        field->setDecimalFigures(decimals);
}

void showAsUsed(TNumberEdit *field, int own)
{
    showDecimals(field,
                 decimalsOf(studyInputFigure(static_cast<double>(field->Value()), own)));
}

} // namespace

void TStartingStudy::showInputsAsUsed()
{
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        if (!fields_[i]->model().readOnly)
            showAsUsed(fields_[i], kInputs[i].decimals);
    for (std::size_t i = 0; i < kMoreInputs.size(); ++i)
        showAsUsed(more_[i], kMoreInputs[i].decimals);
    for (std::size_t i = 0; i < kPhasorInputs.size(); ++i)
        showAsUsed(phasor_[i], kPhasorInputs[i].decimals);
    showAsUsed(ratedSpeed_, 0);
}

void TStartingStudy::Calculate()
{
    showInputsAsUsed();
    clearResults();
    study_ = runStartingStudy(motorSource_(), inputs());
    showResults();
}

const ColourScheme &TStartingStudy::cellScheme() const
{
    return colourScheme(rgbOf(palette().color(QPalette::Base)));
}

void TStartingStudy::colourRecommendation(bool red)
{
    QPalette p = recommendation_->palette();
    p.setColor(QPalette::WindowText, red ? colourOf<QColor>(colourScheme(palette()).warningText)
                                         : palette().color(QPalette::WindowText));
    recommendation_->setPalette(p);
}

void TStartingStudy::paletteChanged()
{
    colourRecommendation(shownRed(recommendation_, QPalette::WindowText));
    const QColor warning = colourOf<QColor>(cellScheme().warningText);
    for (int r = 0; r < table_->rowCount(); ++r)
        for (int c = 0; c < table_->columnCount(); ++c)
            if (QTableWidgetItem *item = table_->item(r, c);
                item && item->foreground().style() != Qt::NoBrush
                && isWarningColour(rgbOf(item->foreground().color())))
                item->setForeground(warning);
}

void TStartingStudy::showResults()
{
    setHeadings(studyColumnHeadings(study_.inputs));
    table_->setRowCount(static_cast<int>(study_.rows.size()));
    const QColor warning = colourOf<QColor>(cellScheme().warningText);
    for (std::size_t r = 0; r < study_.rows.size(); ++r) {
        const StarterStudy &row = study_.rows[r];
        const StudyRowTexts texts = studyRowTexts(row);
        const std::vector<StudyColumn> columns = studyColumns(study_.inputs);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const StudyColumn column = columns[c];
            auto *item = new QTableWidgetItem(QString::fromStdString(studyCell(texts, column)));
            // The figures to the right; the starter, the relay's words and the verdict read on.
            if (column != StudyColumn::Starter && column != StudyColumn::Relay
                && column != StudyColumn::Verdict)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if ((column == StudyColumn::Verdict && !row.starts)
                || (column == StudyColumn::Relay && !row.relayHolds))
                item->setForeground(warning);
            // A long verdict may not fit its column: the whole of it on hovering.
            if (column == StudyColumn::Verdict)
                item->setToolTip(item->text());
            if (study_.recommended == r) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
    if (!study_.rows.empty())
        table_->setCurrentCell(static_cast<int>(study_.recommended.value_or(0)), 0);
    if (const auto &supply = study_.supply) {
        // A figure the study worked out: at least three significant digits (0.253 kA).
        int decimals = kInputs[2].decimals;
        while (decimals < 6 && study_.faultCurrent < std::pow(10.0, 2 - decimals))
            ++decimals;
        showDecimals(fields_[2], decimals);
        fields_[2]->setValue(study_.faultCurrent);
        switchboardShare_->setValue(100.0 * supply->switchboardShare);
    }
    const QString recommendation = QString::fromStdString(study_.recommendation);
    recommendation_->setText(recommendation);
    recommendation_->setAccessibleName(recommendation.isEmpty() ? kRecommendationName
                                                                : recommendation);
    announce(this, recommendation);
    colourRecommendation(!study_.recommended || study_.recommendationFailsWorstCase);
    note_->setText(QString::fromUtf8(studyLimitsNote(study_.inputs)));
    std::vector<StudyCurve> curves = studyCurves(study_);
    const StudyTripCurve trip = studyTripCurve(study_);
    graph_->setAccessibleDescription(studyGraphDescription(curves, trip));
    graph_->setCurves(std::move(curves), trip);
}

} // namespace kelvara
