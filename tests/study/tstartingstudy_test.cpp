#include "motor/tstartcurrent.h"
#include "graph/graphpainter.h"
#include "study/studyfile.h"
#include "study/studyinputs.h"
#include "support/studyinputsgiven.h"
#include "study/tstartingstudy.h"
#include "study/studygraphpainter.h"
#include "study/studysheet.h"
#include "support/contrast.h"
#include "support/focusmark.h"
#include "support/paintrecorder.h"
#include "support/realisticdrive.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <type_traits>

using namespace kelvara;

// The study is made with the motor window's motor and item, never without them.
static_assert(!std::is_constructible_v<TStartingStudy, std::function<StudyMotor()>,
                                       std::function<StudyInputs(const JobItem &)>>);
static_assert(std::is_constructible_v<TStartingStudy, std::function<StudyMotor()>, MotorItemLink,
                                      std::function<StudyInputs(const JobItem &)>>);

class TStartingStudyTest : public test::WindowTest {
    Q_OBJECT

    TStartCurrent *motor_ = nullptr;
    TStartingStudy *study_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString &name) const { return dir_->filePath(name); }
    std::filesystem::path fsPath(const QString &name) const
    {
        return std::filesystem::path(path(name).toStdString());
    }

    void openMotorWindow()
    {
        motor_ = &windows_->get<TStartCurrent>();
        QVERIFY(openByCommand(mainCommand("MotorStarting1"), motor_));
    }

    void runMotorCommand(const char *name, const QString &fileName)
    {
        platform_.chosenFiles = QStringList{fileName};
        test::control<QAction>(motor_, QString::fromLatin1(name))->trigger();
        QVERIFY(platform_.chosenFiles.isEmpty());
    }

    void openStudy()
    {
        test::control<QAction>(motor_, QStringLiteral("StartingStudy1"))->trigger();
        study_ = &windows_->get<TStartingStudy>();
        QVERIFY(test::showAndActivate(study_));
    }

    TNumberEdit *field(const char *name) const { return test::field(study_, name); }
    QTableWidget *table() const { return test::control<QTableWidget>(study_, "StudyTable"); }
    QString recommendation() const { return test::label(study_, "Recommendation")->text(); }

    // Types a value into a field and confirms it with Enter.
    void enter(const char *name, const QString &value)
    {
        test::focus(field(name));
        QTest::keyClick(field(name), Qt::Key_A, Qt::ControlModifier);
        test::typeText(value);
        test::pressKey(Qt::Key_Return);
    }

    void openRealisticDrive()
    {
        saveMotorFile(fsPath("fan.mot"), test::realisticMotor());
        saveLoadFile(fsPath("fan.lod"), test::fanLoad());
        runMotorCommand("OpenMotor1", path("fan.mot"));
        runMotorCommand("OpenLoad1", path("fan.lod"));
    }

private slots:
    void init()
    {
        createWindows();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        openMotorWindow();
    }
    void cleanup()
    {
        destroyWindows();
        dir_.reset();
    }

    void commandFollowsTheGraphCommandsAfterASeparator()
    {
        auto *graph = test::control<QMenu>(motor_, QStringLiteral("Graph1"));
        const QList<QAction *> items = graph->actions();
        QStringList texts;
        for (const QAction *item : items)
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(texts,
                 (QStringList{"Direct On Line", "Soft Starter", "Autotransformer", "Star / Delta",
                              "-", QString::fromUtf8("Starting Study\u2026")}));
        openStudy();
        QCOMPARE(platform_.modalWindows.last(), QStringLiteral("StartingStudy"));
        QCOMPARE(study_->windowTitle(), QStringLiteral("Starting Study"));
        QVERIFY(platform_.messages.isEmpty());
    }

    // The window and kelvara-calc show the same rows, verdicts and recommendation.
    void realisticDriveAgreesWithTheTool()
    {
        openRealisticDrive();
        openStudy();
        enter("Inertia", "3");
        enter("HotStallTime", "15");
        enter("FaultCurrent", "8");
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(study_->inputs(), test::realisticStudyInputs());

        QProcess tool;
        tool.start(QStringLiteral(KELVARA_CALC),
                   {"study", "--motor", path("fan.mot"), "--load", path("fan.lod"), "--inertia",
                    "3", "--stall-time", "15", "--fault-current", "8", "--json"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QJsonObject out = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
        const QJsonArray rows = out.value("rows").toArray();

        const int count = static_cast<int>(study_->study().rows.size());
        QVERIFY(count >= 14);
        QCOMPARE(table()->rowCount(), count);
        QCOMPARE(rows.size(), count);
        const char *keys[] = {"time",  "peak_current", "peak_current_amps", nullptr, "largest_dip",
                              nullptr, "heating"};
        for (int r = 0; r < count; ++r) {
            const QJsonObject row = rows[r].toObject();
            QCOMPARE(table()->item(r, 0)->text(), row.value("starter").toString());
            for (int c = 1; c <= 7; ++c)
                if (keys[c - 1])
                    QCOMPARE(table()->item(r, c)->text(),
                             row.value(keys[c - 1]).toObject().value("text").toString());
            // The new columns as the tool gives them: starts in a row, the lowest voltage, the
            // worst case.
            QCOMPARE(table()->item(r, 8)->text().toInt(), row.value("starts_in_row").toInt());
            const QJsonValue lowest = row.value("minimum_voltage");
            QCOMPARE(table()->item(r, 9)->text(), lowest.isNull()
                                                      ? QStringLiteral("none")
                                                      : lowest.toObject().value("text").toString());
            QCOMPARE(table()->item(r, 10)->text(),
                     row.value("worst_case").toObject().value("text").toString());
            QCOMPARE(table()->item(r, 11)->text(), row.value("verdict_text").toString());
        }
        QCOMPARE(recommendation(), out.value("recommendation").toString());
        QVERIFY(recommendation().contains(QStringLiteral("Use: ")));
        // Every row of the study is shown as the core writes it.
        for (int r = 0; r < count; ++r)
            QCOMPARE(table()->item(r, 1)->text(),
                     QString::fromStdString(studyRowTexts(study_->study().rows[r]).time));
    }

    // The supply as transformer and cable and the relay: the window's table, with its two more
    // columns, and its recommendation are the tool's.
    void supplyAndRelayAgreeWithTheTool()
    {
        openRealisticDrive();
        openStudy();
        enter("Inertia", "3");
        enter("HotStallTime", "15");
        const long double typed = field("FaultCurrent")->Value();
        auto *choice = test::control<QComboBox>(study_, "SupplyChoice");
        choice->setCurrentText(QStringLiteral("Transformer and cable"));
        QVERIFY(field("TransformerKva")->isEnabled());
        enter("TransformerKva", "250");
        enter("TransformerImpedance", "4.5");
        enter("SupplyVoltage", "400");
        test::control<QComboBox>(study_, "CableSize")->setCurrentText(QStringLiteral("25 mm"));
        enter("CableLength", "80");
        enter("DipLimit", "8");
        enter("MotorDipLimit", "20");
        test::control<QComboBox>(study_, "RelayClass")->setCurrentText(QStringLiteral("10A"));
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(test::label(study_, "DipLimitLabel")->text(),
                 QStringLiteral("Permitted dip at switchboard (%)"));

        QProcess tool;
        tool.start(QStringLiteral(KELVARA_CALC),
                   {"study", "--motor", path("fan.mot"), "--load", path("fan.lod"), "--inertia",
                    "3", "--stall-time", "15", "--transformer-kva", "250",
                    "--transformer-impedance", "4.5", "--supply-voltage", "400", "--cable-size",
                    "25 mm", "--cable-length", "80", "--dip-limit", "8", "--motor-dip-limit", "20",
                    "--relay-class", "10A", "--json"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QJsonObject out = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
        const QJsonArray rows = out.value("rows").toArray();
        QCOMPARE(table()->columnCount(), 14);
        QCOMPARE(table()->horizontalHeaderItem(7)->text(), QStringLiteral("Dip at the\nswitchboard"));
        QCOMPARE(rows.size(), table()->rowCount());
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonObject row = rows[r].toObject();
            QCOMPARE(table()->item(r, 0)->text(), row.value("starter").toString());
            QCOMPARE(table()->item(r, 7)->text(),
                     row.value("switchboard_dip").toObject().value("text").toString());
            QVERIFY2(table()->item(r, 9)->text().endsWith(row.value("relay").toString()),
                     qPrintable(table()->item(r, 9)->text()));
            QCOMPARE(table()->item(r, 13)->text(), row.value("verdict_text").toString());
            QCOMPARE(table()->item(r, 12)->text(),
                     row.value("worst_case").toObject().value("text").toString());
        }
        // The fault current field shows, read-only, the current the supply gives, and beside it
        // the switchboard's share; the fault current typed for the other choice comes back.
        const QJsonObject supply = out.value("supply").toObject();
        QVERIFY(field("FaultCurrent")->model().readOnly);
        QCOMPARE(static_cast<double>(field("FaultCurrent")->Value()),
                 supply.value("fault_current_kA").toObject().value("value").toDouble());
        QCOMPARE(static_cast<double>(field("SwitchboardShare")->Value()),
                 supply.value("switchboard_share_percent").toDouble());
        QVERIFY(field("SwitchboardShare")->isVisible());
        choice->setCurrentIndex(0);
        QVERIFY(!field("FaultCurrent")->model().readOnly);
        QCOMPARE(field("FaultCurrent")->Value(), typed);
        QVERIFY(!field("SwitchboardShare")->isVisible());
        choice->setCurrentIndex(1);
        QCOMPARE(recommendation(), out.value("recommendation").toString());
        // The graph's description, as a screen reader reads it, says what the trip curve is, as
        // its legend names it.
        const QString described =
            QAccessible::queryAccessibleInterface(test::control<QWidget>(study_, "StudyGraph"))
                ->text(QAccessible::Description);
        QVERIFY2(described.contains(QStringLiteral("class 10A relay trips: dash-dot-dot line")),
                 qPrintable(described));
        // The copied sheet lists the supply and the relay among the inputs.
        const std::string sheet = sheetText(study_->resultSheet());
        for (const char *shown : {"Transformer and cable", "Cable size", "25 mm",
                                  "Fault current at the motor I_sc", "Overload relay class"})
            QVERIFY2(sheet.find(shown) != std::string::npos, shown);

        // Saved with the motor and read back with it.
        study_->close();
        runMotorCommand("SaveMotorData1", path("kept.mot"));
        const StudyInputs kept = openStudyFile(fsPath("kept.mot"));
        QVERIFY(kept.supply.has_value());
        QCOMPARE(kept.supply->cableSize, std::string("25 mm"));
        QCOMPARE(kept.relayClass, RelayClass::Class10A);
        study_->setInputs(StudyInputs{});
        QVERIFY(field("FaultCurrent")->isEnabled());
        study_->setInputs(kept);
        QCOMPARE(study_->inputs(), kept);
        QCOMPARE(choice->currentIndex(), 1);
    }

    // Copy Results of the study and of the motor window, pasted as text: the grid's heading
    // names each column's unit, every row has one cell per heading (a row that does not start
    // included), and every cell that starts as a number is one a spreadsheet reads whole.
    void copiedTablesHoldNumbersUnderHeadingsWithUnits()
    {
        openRealisticDrive();
        openStudy();
        enter("Inertia", "3");
        enter("HotStallTime", "15");
        enter("FaultCurrent", "8");
        test::control<QComboBox>(study_, "RelayClass")->setCurrentText(QStringLiteral("10A"));
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));

        const struct {
            QWidget *window;
            QString heading; // the grid's first heading
            int rows;
        } copies[] = {{study_, QStringLiteral("Starter"), table()->rowCount()},
                      {motor_, QStringLiteral("Speed (%)"), 10}};
        bool stalledRowSeen = false;
        for (const auto &copy : copies) {
            platform_.clipboard.clear();
            test::control<QAction>(copy.window, QStringLiteral("CopyResults"))->trigger();
            const QStringList lines = platform_.clipboard.split(QLatin1Char('\n'));
            const qsizetype head = lines.indexOf(QRegularExpression(
                QStringLiteral("^%1\t.*").arg(QRegularExpression::escape(copy.heading))));
            QVERIFY2(head > 0, qPrintable(platform_.clipboard));
            const QStringList headings = lines[head].split(QLatin1Char('\t'));
            for (const QString &heading : headings)
                QVERIFY2(!heading.contains(QLatin1Char('\n')), qPrintable(heading));
            static const QRegularExpression startsAsNumber(QStringLiteral("^[-+]?[.0-9]"));
            for (int r = 1; r <= copy.rows; ++r) {
                const QStringList cells = lines[head + r].split(QLatin1Char('\t'));
                QVERIFY2(cells.size() == headings.size(), qPrintable(lines[head + r]));
                for (qsizetype c = 0; c < cells.size(); ++c) {
                    if (!startsAsNumber.match(cells[c]).hasMatch())
                        continue;
                    bool number = false;
                    cells[c].toDouble(&number);
                    QVERIFY2(number, qPrintable(headings[c] + QStringLiteral(": ") + cells[c]));
                    // The unit is in the heading: "Largest dip (%)", "Time to 90 % speed (s)"; a
                    // count (starts in a row) has none.
                    if (c > 0 && headings[c] != QStringLiteral("Starts in a row"))
                        QVERIFY2(headings[c].endsWith(QLatin1Char(')')), qPrintable(headings[c]));
                }
                stalledRowSeen = stalledRowSeen || cells[1].startsWith(QStringLiteral("stalls"))
                                 || cells[1] == QStringLiteral("does not break away");
            }
        }
        QVERIFY(stalledRowSeen);
    }

    // The graph's texts never overprint one another: the legend lists every curve and the
    // relay's trip curve one under another, in two columns where the graph is short.
    void graphTextsStandApartAtAnyHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("the window's") << kStudyGraphHeight;
        QTest::newRow("the report's") << kStudyReportGraphHeight;
        QTest::newRow("short") << 200;
    }
    void graphTextsStandApartAtAnyHeight()
    {
        QFETCH(int, height);
        openRealisticDrive();
        StudyInputs inputs = test::realisticStudyInputs();
        inputs.relayClass = RelayClass::Class10A;
        const StartingStudy study =
            runStartingStudy(studyMotor(motor_->calculatedState(), motor_->poleCount()), inputs);
        const std::vector<StudyCurve> curves = studyCurves(study);
        QVERIFY(curves.size() >= 6);
        const QSize size(kStudyGraphWidth, height);
        PaintRecorder recorder(size);
        {
            QPainter painter(&recorder);
            drawStudyGraph(painter, QRect(QPoint(0, 0), size), curves, paperPalette(),
                           studyTripCurve(study));
        }
        // Every curve named, the recommended one as such, and the trip curve.
        QStringList texts;
        std::vector<QRectF> boxes;
        for (const PaintRecorder::Text &text : recorder.texts) {
            texts << text.text;
            const QFontMetricsF metrics(text.font);
            boxes.push_back(QRectF(text.baselineStart.x(), text.baselineStart.y() - metrics.ascent(),
                                   metrics.horizontalAdvance(text.text), metrics.height()));
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(boxes.back()),
                     qPrintable(text.text));
        }
        // The recommended starter in bold, saying so where the legend has the room.
        const auto bold = std::count_if(recorder.texts.begin(), recorder.texts.end(),
                                        [](const PaintRecorder::Text &t) { return t.font.bold(); });
        QCOMPARE(bold, 1);
        if (height >= kStudyGraphHeight)
            QVERIFY2(texts.filter(QStringLiteral("(recommended)")).size() == 1,
                     qPrintable(texts.join(QLatin1Char('|'))));
        // On a short graph the legend names the starters and the relay as kelvara-calc does.
        QVERIFY2(texts.filter(QRegularExpression(QStringLiteral("^(class )?10A relay"))).size() == 1,
                 qPrintable(texts.join(QLatin1Char('|'))));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(!boxes[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j]),
                         qPrintable(texts[qsizetype(i)] + QStringLiteral(" over ")
                                    + texts[qsizetype(j)]));
    }

    void recomputesWhenTheMotorChanges()
    {
        openRealisticDrive();
        openStudy();
        const QString before = recommendation();
        study_->close();
        // A heavier load: the fan's torque doubled at every speed.
        LoadData heavy = test::fanLoad();
        for (std::string &t : heavy.torques)
            t = std::to_string(2 * std::stoi(t));
        saveLoadFile(fsPath("heavy.lod"), heavy);
        runMotorCommand("OpenLoad1", path("heavy.lod"));
        openStudy();
        QVERIFY(recommendation() != before);
    }

    // Every input the study takes comes back from the window as it was set, and a field shows
    // the digits the study used: 0.045 kg·m², not 0.04.
    void newInputsRoundTripAndShowTheDigitsUsed()
    {
        openRealisticDrive();
        openStudy();
        StudyInputs given = test::realisticStudyInputs();
        given.supply = StudySupply{.transformerKva = 630.0,
                                   .transformerImpedance = 4.5,
                                   .supplyVoltage = 400.0,
                                   .cableSize = "25 mm",
                                   .cableLength = 80.0,
                                   .sourceXr = 12.0,
                                   .transformerXr = 4.8,
                                   .cableReactance = 0.075};
        given.lockedRotorPf = 0.33;
        given.torqueTolerance = 10.0;
        given.currentTolerance = 15.0;
        given.prestartVoltage = 95.0;
        given.recommendRule = RecommendRule::LowestPeak;
        given.relayLocation = RelayLocation::Line;
        given.ratedSpeed = 1475.0;
        study_->setInputs(given);
        QCOMPARE(study_->inputs(), given);
        study_->Calculate();
        QCOMPARE(study_->study().inputs, given);
        QCOMPARE(study_->study().lockedRotorPf, 0.33);
        QVERIFY(study_->study().continuation != StartingStudy::Continuation::None);
        // The new column of the time to running speed, and the tool's figure for it.
        QVERIFY(table()->horizontalHeaderItem(2)->text().startsWith(QStringLiteral("Time to")));

        enter("Inertia", "0.045");
        QCOMPARE(field("Inertia")->text(), QStringLiteral("0.045"));
        QCOMPARE(study_->study().inputs.inertia, 0.045);
    }

    // Each input of the table reaches a control of its own and comes back from it unchanged,
    // with the supply as transformer and cable and without it.
    void everyInputComesBackFromItsControl()
    {
        openStudy();
        const StudyInputs supplied = test::everyStudyInputGiven();
        StudyInputs byFaultCurrent = supplied;
        byFaultCurrent.supply.reset();
        for (const StudyInputs &base : {supplied, byFaultCurrent}) {
            for (const StudyInput &input : kStudyInputTable) {
                if (isSupplyInput(input) && !base.supply)
                    continue;
                const StudyInputs changed = test::withStudyInputChanged(input, base, 1.0);
                QVERIFY2(!(changed == base), input.key);
                study_->setInputs(changed);
                QVERIFY2(study_->inputs() == changed, input.key);
            }
        }
        // Inputs without the transformer and cable leave its fields as they were, and put the
        // supply's angles back to their defaults.
        study_->setInputs(supplied);
        study_->setInputs(byFaultCurrent);
        QCOMPARE(field("TransformerKva")->Value(), 630.0L);
        QCOMPARE(test::control<QComboBox>(study_, "CableSize")->currentText(),
                 QStringLiteral("1/0 AWG"));
        QCOMPARE(field("SourceXr")->Value(), 10.0L);
        QCOMPARE(field("CableReactance")->Value(), static_cast<long double>(kCableReactance));
    }

    void refusalShowsTheUsersWordsAndEmptiesTheResults()
    {
        openStudy();
        QCOMPARE(table()->rowCount(), static_cast<int>(study_->study().rows.size()));
        QVERIFY(table()->rowCount() >= 14);
        enter("FaultCurrent", "0");
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Fault current must be greater than zero."));
        QCOMPARE(table()->rowCount(), 0);
        QVERIFY(recommendation().isEmpty());
    }

    // "1e400" pasted into a field reached the study as infinity, refused as "not greater than
    // zero": the field refuses it as a number out of range, keeps its own, and the study stands.
    void aNumberTooLargeForTheStudyIsRefusedByItsField()
    {
        openStudy();
        const int rows = table()->rowCount();
        QVERIFY(rows > 0);
        const QString inertia = field("Inertia")->text();
        test::focus(field("Inertia"));
        platform_.clear();
        platform_.clipboard = QStringLiteral("1e400");
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        test::pressKey(Qt::Key_Return);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(field("Inertia")->text(), inertia);
        QCOMPARE(table()->rowCount(), rows);
    }

    // A screen reader reads the recommendation and the model's limits as the lines say them;
    // the window's description carries each new recommendation, and a refusal takes it away.
    void recommendationAndLimitsAreReadAndAnnounced()
    {
        openRealisticDrive();
        openStudy();
        const auto text = [](QObject *object, QAccessible::Text which) {
            return QAccessible::queryAccessibleInterface(object)->text(which);
        };
        QLabel *line = test::label(study_, "Recommendation");
        QVERIFY(line->text().contains(QStringLiteral("Use: ")));
        QCOMPARE(text(line, QAccessible::Name), line->text());
        QCOMPARE(text(line, QAccessible::Description), QStringLiteral("Recommendation"));
        QCOMPARE(text(study_, QAccessible::Description), line->text());

        QLabel *note = test::label(study_, "Note");
        QCOMPARE(note->text(), QString::fromUtf8(kStudyLimitsNote));
        QCOMPARE(text(note, QAccessible::Name), note->text());
        QVERIFY(!text(note, QAccessible::Description).isEmpty());

        // A heavier motor and load: a new answer, announced in its own words.
        const QString before = line->text();
        enter("Inertia", "40");
        QVERIFY(line->text() != before);
        QCOMPARE(text(line, QAccessible::Name), line->text());
        QCOMPARE(text(study_, QAccessible::Description), line->text());

        enter("FaultCurrent", "0");
        QVERIFY(recommendation().isEmpty());
        QCOMPARE(text(line, QAccessible::Name), QStringLiteral("Recommendation"));
        QVERIFY(text(study_, QAccessible::Description).isEmpty());
    }

    void saveMotorWritesTheStudyBesideIt()
    {
        openStudy();
        enter("Inertia", "3");
        enter("DipLimit", "12.5");
        study_->close();
        runMotorCommand("SaveMotorData1", path("m.mot"));
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(QFileInfo(path("m.mot")).size(), 288);
        const StudyInputs saved = openStudyFile(fsPath("m.mot"));
        QCOMPARE(saved.inertia, 3.0);
        QCOMPARE(saved.dipLimit, 12.5);

        // Opened again after the fields changed: the saved inputs come back.
        study_->setInputs(StudyInputs{});
        runMotorCommand("OpenMotor1", path("m.mot"));
        QCOMPARE(study_->inputs(), saved);

        // A motor without a study file brings the defaults.
        study_->setInputs(saved);
        saveMotorFile(fsPath("plain.mot"), MotorData{});
        runMotorCommand("OpenMotor1", path("plain.mot"));
        QCOMPARE(study_->inputs(), StudyInputs{});
    }

    // A study input the study refuses never costs the motor data: the record is saved, the
    // study file is left as it was, and the message names the input that stops it.
    void saveMotorKeepsTheRecordWhenAStudyInputIsRefused()
    {
        openStudy();
        enter("Inertia", "3");
        study_->close();
        runMotorCommand("SaveMotorData1", path("m.mot"));
        const StudyInputs before = openStudyFile(fsPath("m.mot"));
        QCOMPARE(before.inertia, 3.0);

        openStudy();
        enter("Inertia", "0");
        study_->close();
        test::lineEdit(motor_, "Power")->setText(QStringLiteral("37"));
        platform_.clear();
        runMotorCommand("SaveMotorData1", path("m.mot"));
        QCOMPARE(openMotorFile(fsPath("m.mot")).Power, std::string("37"));
        QCOMPARE(openStudyFile(fsPath("m.mot")), before);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.messages.front().icon, MessageIcon::Warning);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Save Motor Data|The motor data is saved in 'm.mot'. Its starting "
                                "study file 'm.study' is left as it was, as the Starting Study "
                                "window holds an input the study refuses: Moment of inertia must "
                                "be greater than zero. Correct it there and save the motor data "
                                "again."));
    }

    // A motor name that leaves no room for its study file's name is refused in a sentence
    // before anything is written.
    void saveMotorRefusesANameTooLongForItsStudyFile()
    {
        const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".mot");
        runMotorCommand("SaveMotorData1", path(name));
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|The name '") + name
                     + QStringLiteral("' is too long for a motor file: its starting study file "
                                      "would have a name of 257 bytes, and a file name holds at "
                                      "most 255. Choose a name at least 2 bytes shorter."));
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void malformedStudyFileChangesNothing()
    {
        openStudy();
        study_->close();
        MotorData other = test::realisticMotor();
        saveMotorFile(fsPath("bad.mot"), other);
        std::ofstream(fsPath("bad.study"))
            << "{\"format\": \"kelvara starting study\", \"version\": 9}";
        const QString powerBefore = test::lineEdit(motor_, "Power")->text();
        const StudyInputs inputsBefore = study_->inputs();
        runMotorCommand("OpenMotor1", path("bad.mot"));
        QCOMPARE(test::lastMessage(platform_),
                 "Kelvara Calculations|'" + path("bad.study")
                     + "' is not a starting study file: its version 9 is unknown to this program.");
        QCOMPARE(test::lineEdit(motor_, "Power")->text(), powerBefore);
        QCOMPARE(study_->inputs(), inputsBefore);
    }

    // The keys of a small motor's inertia give that inertia: "0.05" once left 5.00 and a
    // study a hundred times too long. Typed over the field's selection as Tab leaves it, or
    // after Backspace emptied it.
    void smallInertiaIsTheNumberTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("emptiedFirst");
        QTest::addColumn<double>("inertia");
        QTest::newRow("0.05") << "0.05" << false << 0.05;
        QTest::newRow("0.045") << "0.045" << false << 0.045;
        QTest::newRow(".05") << ".05" << false << 0.05;
        QTest::newRow("0.05 after Backspace") << "0.05" << true << 0.05;
    }
    void smallInertiaIsTheNumberTyped()
    {
        QFETCH(QString, keys);
        QFETCH(bool, emptiedFirst);
        QFETCH(double, inertia);
        openRealisticDrive();
        openStudy();
        test::focus(field("Inertia"));
        if (emptiedFirst)
            test::pressKey(Qt::Key_Backspace);
        test::typeText(keys);
        test::pressKey(Qt::Key_Return);
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(static_cast<double>(field("Inertia")->Value()), inertia);
        QCOMPARE(study_->study().inputs.inertia, inertia);
    }

    // The table's cursor row's verdict in full under the table, read as its name; the graph
    // takes the focus after the recommendation, with the description a screen reader reads.
    void verdictLineAndGraphFocus()
    {
        openRealisticDrive();
        openStudy();
        auto *line = test::label(study_, "RowVerdict");
        const int last = table()->rowCount() - 1;
        table()->setCurrentCell(last, 2);
        const QString whole = table()->item(last, 0)->text() + QStringLiteral(": ")
                              + table()->item(last, table()->columnCount() - 1)->text();
        QCOMPARE(line->text(), whole);
        QVERIFY(line->isVisible() && line->wordWrap());
        QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), whole);

        // The recommendation shows its focus with a mark a keyboard user sees.
        auto *recommended = test::label(study_, "Recommendation");
        const int area = test::focusMarkArea(recommended, table());
        QVERIFY2(area >= test::twoPixelPerimeter(recommended), qPrintable(QString::number(area)));

        auto *graph = test::control<QWidget>(study_, "StudyGraph");
        test::focus(test::label(study_, "Recommendation"));
        test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), graph);
        const QString description =
            QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("direct on line")), qPrintable(description));
    }

    void keyboardOrderAndAccessibleNames()
    {
        openStudy();
        // With the fault current chosen, the transformer and cable are passed over.
        const std::pair<const char *, const char *> order[] = {
            {"Inertia", "Moment of inertia J (kg\u00b7m\u00b2)"},
            {"HotStallTime", "Hot stall time t_hs (s)"},
            {"FaultCurrent", "Fault current I_sc (kA)"},
            {"DipLimit", "Permitted dip (%)"},
            {"SupplyChoice", "Supply"},
            {"MotorDipLimit", "Dip limit at motor (%, 0: none)"},
            {"RelayClass", "Overload relay class"},
            {"RelaySetting", "Relay setting (A, 0: FLC)"},
            {"SupplyXr", "Supply X/R"},
            {"LockedRotorPf", "Locked-rotor pf (0: typical)"},
            {"TorqueTolerance", "Torque tolerance (%)"},
            {"CurrentTolerance", "Current tolerance (%)"},
            {"PrestartVoltage", "Voltage before start (%)"},
            {"RatedSpeed", "Rated speed (rpm, 0: none)"},
            {"RecommendRule", "Recommend"},
            {"RelayLocation", "Relay location"}};
        const auto walk = [&](const auto &steps) {
            test::focus(test::control<QWidget>(study_, steps[0].first));
            for (const auto &[name, accessible] : steps) {
                QWidget *w = test::control<QWidget>(study_, name);
                QCOMPARE(QApplication::focusWidget(), w);
                QCOMPARE(w->accessibleName(), QString::fromUtf8(accessible));
                QVERIFY(!w->accessibleDescription().isEmpty());
                test::pressKey(Qt::Key_Tab);
            }
        };
        walk(order);
        QCOMPARE(QApplication::focusWidget(), table());
        // With the transformer and cable chosen, the fault current is passed over.
        test::control<QComboBox>(study_, "SupplyChoice")->setCurrentIndex(1);
        const std::pair<const char *, const char *> supplied[] = {
            {"DipLimit", "Permitted dip at switchboard (%)"},
            {"SupplyChoice", "Supply"},
            {"TransformerKva", "Transformer S (kVA)"},
            {"TransformerImpedance", "Transformer z (%)"},
            {"SupplyVoltage", "Supply voltage (V)"},
            {"SourceFaultLevel", "Source S_sc (MVA, 0: infinite)"},
            {"CableSize", "Cable size (mm\u00b2 or AWG)"},
            {"CableLength", "Cable length (m)"},
            {"MotorDipLimit", "Dip limit at motor (%, 0: none)"},
            {"RelayClass", "Overload relay class"},
            {"RelaySetting", "Relay setting (A, 0: FLC)"},
            {"SourceXr", "Source X/R"},
            {"TransformerXr", "Transformer X/R (0: typical)"},
            {"CableReactance", "Cable reactance (m\u03a9/m)"},
            {"LockedRotorPf", "Locked-rotor pf (0: typical)"}};
        walk(supplied);
        test::control<QComboBox>(study_, "SupplyChoice")->setCurrentIndex(0);
        test::focus(table());
        test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::label(study_, "Recommendation"));
        QStringList seen;
        for (QWidget *w : study_->findChildren<QWidget *>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty()
                || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!seen.contains(w->accessibleName()), qPrintable(w->accessibleName()));
            seen << w->accessibleName();
        }
        QVERIFY(!test::control<QWidget>(study_, "StudyGraph")->accessibleName().isEmpty());
        // The help key asks for the study's own topic.
        test::focus(field("Inertia"));
        platform_.helpRequests.clear();
        test::pressKey(Qt::Key_F1);
        QVERIFY2(platform_.helpRequestTexts().join(' ').contains(QStringLiteral(" 1710 ")),
                 qPrintable(platform_.helpRequestTexts().join(" / ")));
    }

    // The motor's printed report carries the study of the inputs the study window holds, even
    // when that window was never shown (here the inputs come from the side file read with the
    // motor); inputs the study refuses leave the study out and the report still goes out.
    void motorReportCarriesTheStudy()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
        std::ofstream(fsPath("fan.study")) << writeStudyText(test::realisticStudyInputs());
        openRealisticDrive();
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        auto &study = windows_->get<TStartingStudy>();
        QVERIFY(!study.isVisible());
        QCOMPARE(study.inputs(), test::realisticStudyInputs());

        const StartingStudy expected = runStartingStudy(studyMotor(motor_->calculatedState(),
                                                                   motor_->poleCount()),
                                                        test::realisticStudyInputs());
        QVERIFY(expected.recommendation.find("Use: ") != std::string::npos);
        StudyInputs refused = test::realisticStudyInputs();
        refused.faultCurrent = 0;
        const struct {
            StudyInputs inputs;
            bool withStudy;
        } cases[] = {{test::realisticStudyInputs(), true}, {refused, false}};
        for (const auto &c : cases) {
            study.setInputs(c.inputs);
            platform_.printed.clear();
            test::control<QAction>(motor_, QStringLiteral("PrintReport"))->trigger();
            QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
            QCOMPARE(platform_.printed.size(), 1);
            const QString text = pdfText(platform_.printed[0].pdf).simplified();
            QVERIFY2(text.contains(QStringLiteral("Motor Full Load Current")), qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("Starting Study")), c.withStudy);
            QCOMPARE(text.contains(QString::fromStdString(expected.recommendation)), c.withStudy);
            QCOMPARE(text.contains(QStringLiteral("Times are to 90 % speed")), c.withStudy);
            QCOMPARE(text.contains(QStringLiteral("Speed and line current against time")),
                     c.withStudy);
        }
        // Copy Results keeps to the motor window's own sheet.
        test::control<QAction>(motor_, QStringLiteral("CopyResults"))->trigger();
        QVERIFY(!platform_.clipboard.contains(QStringLiteral("Starting Study")));
    }

    // The table in the order its description gives, the suitable starters first, and the
    // recommended row saying so in its text, not by bold alone.
    void tableOrderAndTheRecommendedRowInWords()
    {
        openRealisticDrive();
        openStudy();
        const StartingStudy &shown = study_->study();
        QVERIFY(table()->accessibleDescription().contains(QStringLiteral("suitable first")));
        bool unsuitableSeen = false;
        int recommendedRows = 0;
        for (int r = 0; r < table()->rowCount(); ++r) {
            const StarterStudy &row = shown.rows[static_cast<std::size_t>(r)];
            QCOMPARE(table()->item(r, 0)->text(), QString::fromStdString(row.name()));
            QVERIFY2(!(unsuitableSeen && row.suitable), qPrintable(table()->item(r, 0)->text()));
            unsuitableSeen = unsuitableSeen || !row.suitable;
            const bool says = table()->item(r, 11)->text().contains(QStringLiteral("recommended"))
                              && !table()->item(r, 11)->text().contains(
                                  QStringLiteral("not recommended"));
            QCOMPARE(says, row.recommended);
            recommendedRows += says ? 1 : 0;
        }
        QVERIFY(unsuitableSeen);
        QCOMPARE(recommendedRows, 1);
    }

    // The graph: each curve's colour at 3:1 at least against the background it is drawn on
    // (WCAG's contrast, as the colour test of the windows computes it), its line told apart by
    // its dash and marker too, and its description naming every curve with its line and time.
    void graphColoursLinesAndDescription()
    {
        openRealisticDrive();
        openStudy();
        auto *graph = test::control<QWidget>(study_, "StudyGraph");
        // On a light desktop and on a dark one: the graph draws in the scheme of its palette.
        for (const bool dark : {false, true}) {
            std::optional<test::ApplicationPalette> palette;
            if (dark)
                palette.emplace(test::darkPalette());
            const QColor background = graph->palette().color(QPalette::Window);
            const ColourScheme &scheme = colourScheme(graph->palette());
            QCOMPARE(scheme.kind, dark ? PaletteKind::Dark : PaletteKind::Light);
            for (std::size_t n = 0; n < static_cast<std::size_t>(kStudyStarterCount); ++n) {
                const QColor colour = studyCurveColour(scheme, n);
                const double ratio = test::contrast(colour, background);
                QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("curve %1: %2 on %3, %4:1")
                                                      .arg(n)
                                                      .arg(colour.name(), background.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
            // The first curve and the frames in the scheme's colours, not the other's.
            const QImage drawn = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const ColourScheme &other = dark ? kLightScheme : kDarkScheme;
            QSet<QRgb> inks;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    inks.insert(drawn.pixel(x, y));
            QVERIFY(inks.contains(studyCurveColour(scheme, 0).rgb()));
            QVERIFY(inks.contains(colourOf<QColor>(scheme.axes).rgb()));
            QVERIFY(!inks.contains(studyCurveColour(other, 0).rgb()));
        }
        QStringList lines;
        for (std::size_t n = 0; n < static_cast<std::size_t>(kStudyStarterCount); ++n) {
            QVERIFY(!lines.contains(studyCurveStyleName(n)));
            lines << studyCurveStyleName(n);
        }
        const QString description = test::control<QWidget>(study_, "StudyGraph")
                                        ->accessibleDescription();
        const std::vector<StudyCurve> curves = studyCurves(study_->study());
        QVERIFY(curves.size() >= 2);
        for (std::size_t n = 0; n < curves.size(); ++n) {
            const QString entry = QString::fromStdString(
                std::string(curves[n].starter.studyName()));
            QVERIFY2(description.contains(entry), qPrintable(description));
            QVERIFY2(description.contains(QString::number(curves[n].points.back().time, 'f', 2)
                                          + QStringLiteral(" s")),
                     qPrintable(description));
            QVERIFY2(description.contains(studyCurveStyleName(n)), qPrintable(description));
        }
        // The fan's soft starter at 600 % never reaches its limit: its run is direct on line's,
        // and the legend and the description say so.
        QVERIFY2(description.contains(QStringLiteral("soft starter at 600 % = direct on line")),
                 qPrintable(description));
        // The report's picture of it is on white, as every picture is.
        const QImage picture = studyGraphImage(study_->study());
        QCOMPARE(picture.pixel(picture.width() - 1, picture.height() - 1), qRgb(255, 255, 255));
    }

private:
    QString pdfText(const QByteArray &pdf) const
    {
        QFile out(path("read.pdf"));
        if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
            return QStringLiteral("<the PDF could not be written for reading>");
        out.close();
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), path("read.pdf"), QStringLiteral("-")});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

KELVARA_WINDOW_TEST_MAIN(TStartingStudyTest)
#include "tstartingstudy_test.moc"
