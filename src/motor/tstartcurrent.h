#pragma once
// Calculate Start Current: one induction motor's rating and its direct-on-line current and
// torque curves, a load's torque curve, and from them the least start current and voltage at
// ten speeds and the reduced-voltage starters that suit (motor/motormodel.h does all of it).
//
// A text change in a row's current, motor-torque or load-torque box → rowChange(row): the
// full-load torque, that row's two results, the starter lines. A change of Power or freq, the
// focus leaving Edit1, a rating button, a unit list or a click on the background → Edit1Change:
// the full-load torque, "Convert Units?" for each unit list that changed, then every row.
//
// A box that holds the beginning of a number ("", "-", "1e") is being typed: its row shows no
// result and the starter lines wait for it (in italics, with the box named in their tool tips
// and descriptions); its message comes when the focus leaves it or a menu command runs, once
// for that text. Each result box and starter line says in its tool tip and accessible
// description why it reads as it does. The window keeps one MotorStarting (the derived values, SpeedPoints and the remembered units) for
// the life of the process; closing only hides it. Shown modal from the main menu.
//
// File, Import Curves… reads a table of curves (motor/curvecsv.h) into the boxes of the curves
// it holds, with their unit lists, then recalculates; Export Table (CSV)… writes the grid.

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

class TStartCurrent : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TStartCurrent(QWidget *parent = nullptr);

    // Fills the three unit lists and selects per cent in each, on its first call only.
    void InitUnitLists();

    // The derived values, the speed points and the remembered units.
    const MotorStarting &state() const { return state_; }

    // The rating, the whole grid with its units, the full-load torque and current, the starter
    // lines and, for the report, the graphs of the starters that suit.
    ResultSheet resultSheet() const override;

protected:
    QList<ReportImage> reportImages(const ResultSheet &sheet) const override;
    // The starting study, when studySection gives one.
    std::vector<ReportSection> reportSections() const override;
    void beforeResultCommand() override { reportUnfinishedEntries(); }
    // The red boxes and starter lines, and the others, in the colours of the new palette.
    void paletteChanged() override;
    // The motor file last opened or saved, before the window's caption: "pump - Calculate
    // Start Current".

public:
    // Hands the speed points over to the graph window for a starter: what each Graph command
    // does, with the command's start-method code and the motor's full-load current (A) and
    // torque (N·m) for reading the curves. Set by the owner of both windows.
    std::function<void(int startMethod, const TSpeedPoints &points, double ratedCurrent,
                       double ratedTorque)>
        showGraph;
    // The motor and load as the boxes hold them now, worked out on a copy of state(): what the
    // full recalculation would give, without asking about units or changing the window. Raises
    // what that recalculation would raise.
    MotorStarting calculatedState() const;
    // The pole count of the checked pole button.
    int poleCount() const { return rating().poles; }
    // What the Graph menu's "Starting Study…" command does. Set by the owner.
    std::function<void()> showStudy;
    // The starting study of this motor as a section of the report, with its graph's picture;
    // none when the study cannot be worked out. Set by the owner.
    std::function<std::optional<ReportSection>()> studySection;
    // The report's pictures of the start-current graphs of `starters`, drawn as the graph
    // window draws them. Set by the owner.
    std::function<QList<ReportImage>(const TSpeedPoints &points,
                                     const std::vector<Starter> &starters)>
        starterGraphs;

    // Files kept beside a motor data file. Save Motor writes the record and every side file
    // together, all or nothing; Open Motor reads the side files before anything is shown, and
    // applies them with the motor. Set by the owner.
    // A side file whose content cannot be made carries why (`refusal`, sentences that name the
    // file): the motor record is saved all the same, that file is left as it was, and the user
    // is told.
    struct SideFile {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        std::string refusal = {};
    };
    std::function<std::vector<SideFile>(const std::filesystem::path &motorPath)> motorSideFiles;
    // Reads and checks the side files of `motorPath`, raising for one that cannot be read;
    // returns what applies them.
    std::function<std::function<void()>(const std::filesystem::path &motorPath)> openMotorSideFiles;

    // What the Help menu's Contents and Introduction commands ask for. Set by the owner.
    std::function<void()> showHelpContents;
    std::function<void()> showIntroduction;

private:
    // One speed point's five boxes; row i is the speed 10 × i %.
    struct CurveRow {
        QLabel *Speed = nullptr;
        QLineEdit *MI = nullptr;    // DOL current
        QLineEdit *MT = nullptr;    // DOL torque
        QLineEdit *LT = nullptr;    // load torque
        QLineEdit *SC = nullptr;    // minimum start current (result)
        QLineEdit *SVolt = nullptr; // minimum start voltage (result)
    };
    std::array<CurveRow, kCurveRowCount> Rows{};

    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *OpenLoad1 = nullptr;
    QAction *OpenMotor1 = nullptr;
    QAction *SaveLoadData1 = nullptr;
    QAction *SaveMotorData1 = nullptr;
    QAction *ImportCurves1 = nullptr;
    QAction *ExportTable1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Graph1 = nullptr;
    QAction *MinimumStartCurrent1 = nullptr;
    QMenu *SoftStarter1 = nullptr;
    std::array<QAction *, 9> SoftStarterItems{}; // N2001 … N6001
    QMenu *Autotransformer1 = nullptr;
    QAction *N501 = nullptr;
    QAction *N661 = nullptr;
    QAction *N801 = nullptr;
    QAction *StarDelta1 = nullptr;
    QAction *StartingStudy1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Contents1 = nullptr;
    QAction *Introduction1 = nullptr;

    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLineEdit *Power = nullptr;
    RadioGroup *PowerUnit = nullptr;
    QRadioButton *SelectHP = nullptr;
    QRadioButton *SelectKW = nullptr;
    QFrame *Panel3 = nullptr;
    RadioGroup *Poles = nullptr;
    std::array<QRadioButton *, 6> PoleButtons{}; // Select2Pole … Select12Pole
    QLineEdit *freq = nullptr;
    QLineEdit *Edit1 = nullptr;
    ResultLabel *OutTorque = nullptr;

    QListWidget *MCurrentUnits = nullptr;
    QListWidget *MTorqueUnits = nullptr;
    QListWidget *LTorqueUnits = nullptr;

    QGroupBox *SuitStarter = nullptr;
    ResultLabel *Label32 = nullptr; // soft starter
    ResultLabel *Label34 = nullptr; // star / delta
    ResultLabel *Label33 = nullptr; // autotransformer
    QLabel *Label35 = nullptr;

    void createMenu();
    void createControls();
    void createRatingControls();
    void createGrid();
    void createStarterGroup();
    void setTabOrders();
    void connectEvents();

    // The accessible names of the boxes whose unit the window shows beside them or chooses in a
    // list: "Motor Capacity (kW)", "DOL Current 10% (A)". They follow the choices.
    void nameUnits();

    void CalculateMotorTorque();
    // The full recalculation, with the unit conversions the user agrees to. Texts a file has
    // just written are complete as they stand: a beginning there fails at once.
    void Edit1Change(EntryTexts entries = EntryTexts::Typed);
    // The row handler of MI0Change … MI9Change.
    void rowChange(int row);
    CurveRowTexts rowTexts(int row) const;
    MotorRowView rowView();
    void convertColumn(CurveColumn column, UnitConverter step);

    MotorRating rating() const;
    UnitChoice units() const;

    // The File commands: the boxes are saved as typed, with the unit lists and the rating
    // buttons; opening shows a whole file or, when it cannot be read, nothing of it.
    void connectFileCommands();
    void OpenMotor1Click();
    void SaveMotorData1Click();
    void OpenLoad1Click();
    void SaveLoadData1Click();
    MotorData motorData() const;
    LoadData loadData() const;
    void showMotorData(const MotorData &motor);
    void showLoadData(const LoadData &load);

    // Curve tables: a file that does not read changes no box; the grid is written as shown.
    void ImportCurves1Click();
    void ExportTable1Click();
    void showCurves(const ImportedCurves &curves);
    CurveTableRows curveTable() const;

    void Exit1Click();
    void Contents1Click();
    void Introduction1Click();
    void graphCommand(int startMethod);

    // Every box the user types into, in keyboard order.
    QList<QLineEdit *> inputBoxes() const;
    // Raises the message of `box` when it holds the beginning of a number and that text has not
    // been reported yet.
    void reportUnfinishedEntry(QLineEdit *box);
    // The same for every box, in keyboard order: what a menu command does first.
    void reportUnfinishedEntries();
    // `command` runs `handler` after the unfinished entries are reported.
    void connectCommand(QAction *command, std::function<void()> handler);

    MotorStarting state_;
    // The files the boxes' data was last read from or saved to, for the report's sources.
    QString motorSource_;
    QString loadSource_;
    QString curvesSource_;
    // The boxes whose unfinished text has had its message; a box leaves when its text changes.
    std::set<const QLineEdit *> reported_;
    bool unitListsFilled_ = false;
    // What a user's choice in a unit list runs.
    std::function<void()> unitListChosen_;
};

} // namespace kelvara
