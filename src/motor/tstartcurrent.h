#pragma once
// Calculate Start Current: one induction motor's rating and its direct-on-line current and
// torque curves, a load's torque curve, and from them the least start current and voltage at
// ten speeds and the reduced-voltage starters that suit (motor/motormodel.h does all of it).
//
// A text change in a row's current, motor-torque or load-torque box → rowChange(row): the
// full-load torque, that row's two results, the starter lines. A change of the power or the
// frequency, the focus leaving the full-load current, a rating button, a unit list or a click on
// the background → recalculate: the full-load torque, "Convert Units?" for each unit list that
// changed, then every row.
//
// A box that holds the beginning of a number ("", "-", "1e") is being typed: its row shows no
// result and the starter lines wait for it (in italics, with the box named in their tool tips
// and descriptions); its message comes when the focus leaves it or a menu command runs, once
// for that text. Each result box and starter line says in its tool tip and accessible
// description why it reads as it does. The window keeps one MotorStarting (the derived values,
// SpeedPoints and the remembered units) for the life of the process; closing only hides it. Shown
// modal from the main menu.
//
// File, Import Curves… reads a table of curves (motor/curvecsv.h) into the boxes of the curves
// it holds, with their unit lists, then recalculates; Export Table (CSV)… writes the grid.
//
// What the window needs of the windows around it (the graph, the starting study, the files kept
// beside a motor file, the help) it is given when it is made: one MotorWindowLinks, which the
// window owns.

#include "motor/curvecsv.h"
#include "motor/motorfiles.h"
#include "motor/motormodel.h"
#include "motor/starter.h"
#include "ui/calculatorwindow.h"
#include "ui/resultlabel.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QRadioButton;

namespace kelvara {

class RadioGroup;

// A file kept beside a motor data file. Save Motor writes the record and every side file
// together, all or nothing; Open Motor reads the side files before anything is shown, and
// applies them with the motor. A side file whose content cannot be made carries why
// (`refusal`, sentences that name the file): the motor record is saved all the same, that file
// is left as it was, and the user is told.
struct MotorSideFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    std::string refusal = {};
};

// What the motor-starting window asks of the windows around it.
class MotorWindowLinks {
public:
    virtual ~MotorWindowLinks() = default;

    // A Graph command: the start-current graph of `starter` for the speed points, with the
    // motor's full-load current (A) and torque (N·m) for reading the curves in those units;
    // `documentName` is the motor's, which the graph's pictures offer as their file name.
    virtual void showGraph(Starter starter, const TSpeedPoints &points, double ratedCurrent,
                           double ratedTorque, const QString &documentName) = 0;
    // The Graph menu's "Starting Study…" command.
    virtual void showStudy(const QString &documentName) = 0;
    // The starting study of this motor as a section of the report, with its graph's picture;
    // none when the study cannot be worked out.
    virtual std::optional<ReportSection> studySection() const = 0;
    // The report's pictures of the start-current graphs of `starters`, drawn as the graph
    // window draws them.
    virtual QList<ReportImage> starterGraphs(const TSpeedPoints &points,
                                             const std::vector<Starter> &starters) const = 0;
    // The files to keep beside `motorPath` as the windows hold them now.
    virtual std::vector<MotorSideFile> sideFiles(const std::filesystem::path &motorPath) const = 0;
    // Reads and checks the side files of `motorPath`, raising for one that cannot be read;
    // returns what applies them.
    virtual std::function<void()> openSideFiles(const std::filesystem::path &motorPath) const = 0;
    // The Help menu's Contents and Introduction commands.
    virtual void showHelpContents() const = 0;
    // The starting study's inputs as the study file holds them, which a job's motor item carries;
    // and those of an item opened, given to the study. None unless a study is linked.
    virtual std::optional<std::string> studyText() const { return std::nullopt; }
    virtual void openStudyText(const std::string &text) const { Q_UNUSED(text) }
    virtual void showIntroduction() const = 0;
};

class TStartCurrent : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TStartCurrent(std::unique_ptr<MotorWindowLinks> links, QWidget *parent = nullptr);
    ~TStartCurrent() override;

    // Fills the three unit lists and selects per cent in each, on its first call only.
    void InitUnitLists();

    // The derived values, the speed points and the remembered units.
    const MotorStarting &state() const { return state_; }
    // The motor and load as the boxes hold them now, worked out on a copy of state(): what the
    // full recalculation would give, without asking about units or changing the window. Raises
    // what that recalculation would raise.
    MotorStarting calculatedState() const;
    // The pole count of the checked pole button.
    int poleCount() const { return rating().poles; }

    // The rating, the whole grid with its units, the full-load torque and current, the starter
    // lines and, for the report, the graphs of the starters that suit.
    ResultSheet resultSheet() const override;

    // The motor and load the boxes hold, with the study's inputs and where the data came from.
    JobItem jobItem() const override;
    // Shows the item's motor and load (and gives the study its inputs), then recalculates as
    // opening a motor file does.
    void openJobItem(const JobItem &item) override;

protected:
    QList<ReportImage> reportImages(const ResultSheet &sheet) const override;
    // The starting study, when the links give one.
    std::vector<ReportSection> reportSections() const override;
    void beforeResultCommand() override { reportUnfinishedEntries(); }
    // The red boxes and starter lines, and the others, in the colours of the new palette.
    void paletteChanged() override;

private:
    // One speed point's five boxes; row i is the speed 10 × i %.
    struct CurveRow {
        QLabel *speed = nullptr;
        QLineEdit *current = nullptr;     // the direct-on-line current
        QLineEdit *motorTorque = nullptr; // the direct-on-line torque
        QLineEdit *loadTorque = nullptr;
        QLineEdit *startCurrent = nullptr; // result: the least start current
        QLineEdit *startVoltage = nullptr; // result: the least start voltage
    };

    const std::unique_ptr<MotorWindowLinks> links_;

    QMenuBar *menuBar_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    QAction *exitCommand_ = nullptr;

    QFrame *background_ = nullptr;
    QLineEdit *powerBox_ = nullptr;
    RadioGroup *powerUnit_ = nullptr;
    QRadioButton *horsepowerButton_ = nullptr;
    QRadioButton *kilowattButton_ = nullptr;
    RadioGroup *poles_ = nullptr;
    std::array<QRadioButton *, 6> poleButtons_{}; // 2 … 12 poles
    QLineEdit *frequencyBox_ = nullptr;
    QLineEdit *fullLoadCurrentBox_ = nullptr;
    ResultLabel *fullLoadTorque_ = nullptr;

    std::array<CurveRow, kCurveRowCount> rows_{};
    QListWidget *currentUnits_ = nullptr;
    QListWidget *motorTorqueUnits_ = nullptr;
    QListWidget *loadTorqueUnits_ = nullptr;

    ResultLabel *softStarterLine_ = nullptr;
    ResultLabel *starDeltaLine_ = nullptr;
    ResultLabel *autotransformerLine_ = nullptr;

    void createMenu();
    void createControls();
    void createRatingControls();
    void createGrid();
    void createStarterGroup();
    void setTabOrders();
    void connectEvents();
    // A command at the end of `menu` that runs `handler` after the unfinished entries are
    // reported.
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption,
                        std::function<void()> handler);

    // The accessible names of the boxes whose unit the window shows beside them or chooses in a
    // list: "Motor Capacity (kW)", "DOL Current 10% (A)". They follow the choices.
    void nameUnits();

    void calculateFullLoadTorque();
    // The full recalculation, with the unit conversions the user agrees to. Texts a file has
    // just written are complete as they stand: a beginning there fails at once.
    void recalculate(EntryTexts entries = EntryTexts::Typed);
    // What a change in one row's current or torque boxes recalculates.
    void rowChange(int row);
    CurveRowTexts rowTexts(int row) const;
    MotorRowView rowView();
    void convertColumn(CurveColumn column, UnitConverter step);

    MotorRating rating() const;
    UnitChoice units() const;

    // The File commands: the boxes are saved as typed, with the unit lists and the rating
    // buttons; opening shows a whole file or, when it cannot be read, nothing of it.
    void openMotor();
    void saveMotor();
    void openLoad();
    void saveLoad();
    MotorData motorData() const;
    LoadData loadData() const;
    void showMotorData(const MotorData &motor);
    void showLoadData(const LoadData &load);

    // Curve tables: a file that does not read changes no box; the grid is written as shown.
    void importCurves();
    void exportTable();
    void showCurves(const ImportedCurves &curves);
    CurveTableRows curveTable() const;

    // Every box the user types into, in keyboard order.
    QList<QLineEdit *> inputBoxes() const;
    // Raises the message of `box` when it holds the beginning of a number and that text has not
    // been reported yet.
    void reportUnfinishedEntry(QLineEdit *box);
    // The same for every box, in keyboard order: what a menu command does first.
    void reportUnfinishedEntries();

    MotorStarting state_;
    // The files the boxes' data was last read from or saved to, for the report's sources.
    QString motorSource_;
    QString loadSource_;
    QString curvesSource_;
    // Where the data of a job's item opened came from, as the item names its sources.
    std::vector<std::string> itemSources_;
    // The boxes whose unfinished text has had its message; a box leaves when its text changes.
    std::set<const QLineEdit *> reported_;
    bool unitListsFilled_ = false;
};

} // namespace kelvara
