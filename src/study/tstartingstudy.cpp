#include "study/tstartingstudy.h"

#include "core/errors.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "study/studygraphpainter.h"
#include "platform/windowaccess.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>

namespace kelvara {

namespace {

constexpr int kHelpContext = 1710;
constexpr int kMargin = 8;
constexpr int kTableTop = 64;
constexpr int kRowHeight = 20;
constexpr int kTableHeight = kStudyStarterCount * kRowHeight + 40; // two-line headings
// The recommendation may take two lines: direct on line's figures, then the starter to use.
constexpr int kRecommendationHeight = 36;
constexpr QSize kClientSize{1100, kTableTop + kTableHeight + kRecommendationHeight + 62
                                      + kStudyGraphSize.height() + kMargin};

struct InputField {
    const char *name;
    const char *label;
    const char *hint;
    int decimals;
    double StudyInputs::*member;
};
constexpr std::array<InputField, 4> kInputs{{
    {"Inertia", "Moment of inertia J (kg\u00b7m\u00b2)",
     "Motor and load together, referred to the motor shaft", 2, &StudyInputs::inertia},
    {"HotStallTime", "Hot stall time t_hs (s)", "The motor's permitted hot stall time", 1,
     &StudyInputs::hotStallTime},
    {"FaultCurrent", "Fault current I_sc (kA)",
     "Prospective fault current at the motor's terminals", 2, &StudyInputs::faultCurrent},
    {"DipLimit", "Permitted dip (%)", "The largest supply voltage dip allowed during the start", 1,
     &StudyInputs::dipLimit},
}};

} // namespace

class TStartingStudy::GraphView : public QWidget {
public:
    explicit GraphView(QWidget *parent)
        : QWidget(parent)
    {
    }
    void setCurves(std::vector<StudyCurve> curves)
    {
        curves_ = std::move(curves);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        guarded([&] {
            QPainter painter(this);
            drawStudyGraph(painter, rect(), curves_, palette());
        });
    }

private:
    std::vector<StudyCurve> curves_;
};

TStartingStudy::TStartingStudy(QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kStartingStudyTitle), kClientSize, Border::Fixed, parent)
{
    setObjectName(QStringLiteral("StartingStudy"));
    setHelpContext(this, kHelpContext);
    createControls();
    connectEvents();
    addResultCommands();
}

ResultSheet TStartingStudy::resultSheet() const
{
    std::vector<SheetRow> inputs;
    for (const TNumberEdit *field : fields_)
        inputs.push_back(boxRow(field));
    ResultSheet sheet = studySheet(study_, std::move(inputs));
    sheet.title = windowTitle().toStdString();
    return sheet;
}

std::optional<ReportSection> TStartingStudy::reportSection() const
{
    if (!motorSource)
        return std::nullopt;
    StartingStudy study;
    try {
        study = runStartingStudy(motorSource(), inputs());
    } catch (const Error &) {
        // The motor's report goes out without the study; the study window says why.
        return std::nullopt;
    }
    std::vector<SheetRow> rows;
    for (const TNumberEdit *field : fields_)
        rows.push_back(boxRow(field));
    ResultSheet sheet = studyReportSheet(study, std::move(rows));
    sheet.title = windowTitle().toStdString();
    return ReportSection{std::move(sheet),
                         {{QString::fromUtf8(kStudyGraphImage), studyGraphImage(study, 2.0)}}};
}

void TStartingStudy::createControls()
{
    const StudyInputs defaults;
    const int width = (kClientSize.width() - 2 * kMargin) / 4;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputField &input = kInputs[i];
        const int left = kMargin + static_cast<int>(i) * width;
        NumberEditSettings settings{.actOnEnter = true,
                                    .decimalFigures = input.decimals,
                                    .value = defaults.*input.member,
                                    .lockDecimalFigures = true};
        fields_[i] = makeNumberField(this, {input.name, QRect(left, 30, 100, 22),
                                            QString::fromUtf8(input.hint), kHelpContext, settings});
        fields_[i]->setAccessibleDescription(QString::fromUtf8(input.hint));
        makeLabel(this, (std::string(input.name) + "Label").c_str(), QString::fromUtf8(input.label),
                  QPoint(left, 10), fields_[i]);
    }

    table_ = new QTableWidget(0, static_cast<int>(kStudyColumnHeadings.size()), this);
    table_->setObjectName(QStringLiteral("StudyTable"));
    table_->setGeometry(kMargin, kTableTop, kClientSize.width() - 2 * kMargin, kTableHeight);
    // Each heading on two lines, broken at its middle blank, so that every column fits.
    QStringList headings;
    for (const char *heading : kStudyColumnHeadings) {
        QString text = QString::fromUtf8(heading);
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
    table_->setHorizontalHeaderLabels(headings);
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

    const int below = kTableTop + kTableHeight + 6;
    recommendation_ = new QLabel(this);
    recommendation_->setObjectName(QStringLiteral("Recommendation"));
    QFont bold = recommendation_->font();
    bold.setBold(true);
    recommendation_->setFont(bold);
    recommendation_->setWordWrap(true);
    recommendation_->setGeometry(kMargin, below, kClientSize.width() - 2 * kMargin,
                                 kRecommendationHeight);
    recommendation_->setAccessibleName(QStringLiteral("Recommendation"));
    recommendation_->setTextInteractionFlags(Qt::TextSelectableByMouse
                                             | Qt::TextSelectableByKeyboard);
    recommendation_->setFocusPolicy(Qt::StrongFocus);

    note_ = new QLabel(QString::fromUtf8(kStudyLimitsNote), this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setGeometry(kMargin, below + kRecommendationHeight + 2,
                       kClientSize.width() - 2 * kMargin, 34);

    graph_ = new GraphView(this);
    graph_->setObjectName(QStringLiteral("StudyGraph"));
    graph_->setGeometry(kMargin, below + kRecommendationHeight + 38,
                        kClientSize.width() - 2 * kMargin, kStudyGraphSize.height());
    graph_->setAccessibleName(QStringLiteral("Speed and line current against time"));
    graph_->setAccessibleDescription(studyGraphDescription({}));

    for (std::size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
    setTabOrder(fields_.back(), table_);
    setTabOrder(table_, recommendation_);
    fields_.front()->setFocus(Qt::OtherFocusReason);
}

void TStartingStudy::connectEvents()
{
    for (TNumberEdit *field : fields_) {
        connect(field, &TNumberEdit::keyReleased, this, guard([this](int key) {
                    if (key == 13 || key == 9)
                        Calculate();
                }));
    }
}

StudyInputs TStartingStudy::inputs() const
{
    StudyInputs inputs;
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        inputs.*kInputs[i].member = static_cast<double>(fields_[i]->Value());
    return inputs;
}

void TStartingStudy::setInputs(const StudyInputs &inputs)
{
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        fields_[i]->setValue(inputs.*kInputs[i].member);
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

void TStartingStudy::clearResults()
{
    study_ = {};
    table_->setRowCount(0);
    recommendation_->clear();
    graph_->setCurves({});
    graph_->setAccessibleDescription(studyGraphDescription({}));
}

void TStartingStudy::Calculate()
{
    clearResults();
    if (!motorSource)
        return;
    study_ = runStartingStudy(motorSource(), inputs());
    showResults();
}

void TStartingStudy::showResults()
{
    table_->setRowCount(static_cast<int>(study_.rows.size()));
    for (std::size_t r = 0; r < study_.rows.size(); ++r) {
        const StarterStudy &row = study_.rows[r];
        const StudyRowTexts t = studyRowTexts(row);
        const std::array<const std::string *, 9> cells{&t.starter,  &t.time,      &t.peakCurrent,
                                                       &t.peakAmps, &t.peakSpeed, &t.dip,
                                                       &t.dipSpeed, &t.heating,   &t.verdict};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            if (c > 0 && c < 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!row.starts && c == 8)
                item->setForeground(QColor(kWarningTextRed));
            // A long verdict may not fit its column: the whole of it on hovering.
            if (c == 8)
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
    recommendation_->setText(QString::fromStdString(study_.recommendation));
    QPalette p = recommendation_->palette();
    p.setColor(QPalette::WindowText, study_.recommended ? palette().color(QPalette::WindowText)
                                                        : QColor(kWarningTextRed));
    recommendation_->setPalette(p);
    std::vector<StudyCurve> curves = studyCurves(study_);
    graph_->setAccessibleDescription(studyGraphDescription(curves));
    graph_->setCurves(std::move(curves));
}

} // namespace kelvara
