/*
 * Tests the motor-starting window's four File commands (open and save of motor and load files) by
 * triggering the window's actions against a recording platform that answers file dialogs and
 * questions and records every message, question and dialog. Test files are built from
 * writeMotorRecord and writeLoadRecord and patched at fixed byte offsets to make bad files. init
 * gives each test a freshly created window and temporary folder, and cleanup tears them down. A
 * test takes a snapshot of every control before and after a command, so that any change the
 * command should not make shows up.
 */
#include "app/tform1.h"
#include "app/windows.h"
#include "motor/motorfiles.h"
#include "motor/tstartcurrent.h"
#include "platform/datafolder.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"
#include "ui/resultlabel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <span>

using namespace kelvara;
using kelvara::test::typeText;

namespace {

// The four File commands, used as a QTest data column; action() maps each one to the window's menu
// action.
enum class Command { OpenMotor, SaveMotor, OpenLoad, SaveLoad };

// Copies a written record into a QByteArray byte for byte, so records can be patched and written
// to disk.
QByteArray bytesOf(std::span<const std::uint8_t> record)
{
    return QByteArray(reinterpret_cast<const char *>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

// The bytes of a complete motor file, 288 of them as the round-trip test checks, built from
// default MotorData unless data is given; the bad-file rows patch this baseline.
QByteArray motorFile(const MotorData &data = {})
{
    return bytesOf(writeMotorRecord(data));
}

// The bytes of a complete load file, 168 of them, built the same way from LoadData.
QByteArray loadFile(const LoadData &data = {})
{
    return bytesOf(writeLoadRecord(data));
}

// Writes a little-endian int32 at `offset`.
QByteArray withInt32(QByteArray record, qsizetype offset, qint32 value)
{
    // The unsigned copy makes the shifts well defined for negative values: -1 becomes 0xFFFFFFFF,
    // so all four bytes are 0xFF. The loop writes the low byte first, so 7 at offset 28 gives 07
    // 00 00 00. The caller keeps offset + 4 within the record.
    const auto bits = static_cast<quint32>(value);
    for (qsizetype i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return record;
}

QByteArray withBytes(QByteArray record, qsizetype offset, const QByteArray &bytes)
{
    // Overwrites bytes.size() bytes in place, so the record keeps its size; this is used for the
    // three-byte power-unit field at offset 8.
    record.replace(offset, bytes.size(), bytes);
    return record;
}

QString app(const QString &text)
{
    // Messages are compared as title and text joined by '|', which is the form test::lastMessage
    // returns, so every expected message goes through this.
    return QStringLiteral("Kelvara Calculations|") + text;
}

// Sets a box without running its change handler, as if the window had been left that way.
void setQuietly(QLineEdit *box, const QString &text)
{
    // The blocker stops the box's signals until it goes out of scope, so textChanged handlers do
    // not see this text.
    const QSignalBlocker quiet(box);
    box->setText(text);
}

} // namespace

// Registers Command as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Command)

class MotorFileCommandsTest : public test::WindowTest {
    Q_OBJECT

    TStartCurrent *w_ = nullptr;
    // A fresh temporary folder per test holds every file the commands read or write; reset in
    // cleanup deletes it.
    std::unique_ptr<QTemporaryDir> dir_;

    void openWindow()
    {
        w_ = &windows_->get<TStartCurrent>();
        // The window is opened through the main window's command, as a user would; a failed
        // QVERIFY here returns only from this helper.
        QVERIFY(openByCommand(mainCommand("MotorStarting1"), w_));
    }

    // The window's control named `name`, of kind T.
    template <class T = QWidget>
    T *control(const char *name) const
    {
        return test::control<T>(w_, QLatin1String(name));
    }
    // Typed shortcuts to the window's named children, so tests name controls as the window does.
    QLineEdit *textBox(const char *name) const { return control<QLineEdit>(name); }
    QListWidget *unitList(const char *name) const { return control<QListWidget>(name); }
    QRadioButton *radio(const char *name) const { return control<QRadioButton>(name); }
    RadioGroup *radioGroup(const char *name) const { return control<RadioGroup>(name); }
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    // Row `row`'s box of the column named by `prefix` ("MI", "MT", "LT", "SC", "SVolt").
    QLineEdit *rowBox(const char *prefix, int row) const
    {
        // The box name is the prefix followed by the row number, so rowBox("MI", 3) looks up
        // "MI3".
        return test::control<QLineEdit>(w_, QLatin1String(prefix) + QString::number(row));
    }

    QAction *action(Command command) const
    {
        // Each command maps to the object name of its action in the window's menu.
        switch (command) {
        case Command::OpenMotor: return control<QAction>("OpenMotor1");
        case Command::SaveMotor: return control<QAction>("SaveMotorData1");
        case Command::OpenLoad: return control<QAction>("OpenLoad1");
        case Command::SaveLoad: return control<QAction>("SaveLoadData1");
        }
        // Reached only for a value outside the four enumerators.
        return nullptr;
    }

    // A click on the window's background: the full recalculation.
    void recalculate()
    {
        // Clicks the panel itself at a spot that no child covers. The QCOMPARE guards that spot,
        // because a control placed there would take the click and the recalculation would not run.
        QWidget *panel = control("Panel1");
        const QPoint spot(176, 200); // between the motor-speed panel and the speed labels
        QCOMPARE(panel->childAt(spot), nullptr);
        QTest::mouseClick(panel, Qt::LeftButton, {}, spot);
    }

    // Runs a File command, answering its dialog with `fileName` (empty: cancelled).
    void run(Command command, const QString &fileName = {})
    {
        // Queues a single dialog answer, where an empty name means cancel. The check afterwards
        // proves the command took that answer, so a command that shows no dialog fails the test.
        platform_.chosenFiles = QStringList{fileName};
        action(command)->trigger();
        QVERIFY(platform_.chosenFiles.isEmpty());
    }

    QString path(const QString &name) const { return dir_->filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        // Returns the written file's path, which tests pass on as the name the dialog answers
        // with.
        return test::writeFile(path(name), bytes);
    }
    static QByteArray contents(const QString &fileName) { return test::fileContents(fileName); }

    QLineEdit *boxNamed(const QString &name) const
    {
        // Takes a QString, so data rows can name any box, including curve boxes such as "MT9".
        return test::control<QLineEdit>(w_, name);
    }

    // Everything the window shows or remembers of its data, one entry per control.
    QStringList snapshot() const
    {
        // Each entry is "name=value" in a fixed order, so two snapshots compare entry by entry and
        // a failure names the control that differs.
        QStringList s;
        for (const QLineEdit *b : {textBox("Power"), textBox("freq"), textBox("Edit1")})
            s << b->objectName() + QLatin1Char('=') + b->text();
        s << QStringLiteral("KW=%1").arg(radio("SelectKW")->isChecked());
        s << QStringLiteral("HP=%1").arg(radio("SelectHP")->isChecked());
        s << QStringLiteral("pole button=%1").arg(radioGroup("Poles")->itemIndex());
        for (const QListWidget *list :
             {unitList("MCurrentUnits"), unitList("MTorqueUnits"), unitList("LTorqueUnits")})
            s << list->objectName() + QLatin1Char('=') + QString::number(list->currentRow());
        // The remembered units are kept apart from the lists' current rows, and the two can differ
        // (see the unit list set without its unit in aFileThatCannotBeReadChangesNothing), so both
        // are recorded.
        const MotorStarting &state = w_->state();
        s << QStringLiteral("remembered units=%1,%2,%3")
                 .arg(state.LastCurrentUnits)
                 .arg(state.LastMotorTorqueUnits)
                 .arg(state.LastLoadTorqueUnits);
        // Covers every curve row in all five columns, including the SC and SVolt columns that the
        // files are not shown to set, so a stray write to them is caught too.
        for (int row = 0; row < kCurveRowCount; ++row)
            for (const char *prefix : {"MI", "MT", "LT", "SC", "SVolt"}) {
                const QLineEdit *b = rowBox(prefix, row);
                s << b->objectName() + QLatin1Char('=') + b->text();
            }
        // The output torque and the three starter labels are the calculated results, so they show
        // whether a recalculation ran.
        s << QStringLiteral("OutTorque=") + label("OutTorque")->text();
        s << QStringLiteral("starters=") + label("Label32")->text() + QLatin1Char('|')
                 + label("Label34")->text() + QLatin1Char('|') + label("Label33")->text();
        return s;
    }

    QStringList column(const char *prefix) const
    {
        // The texts of one column from row 0 to kCurveRowCount - 1.
        QStringList texts;
        for (int row = 0; row < kCurveRowCount; ++row)
            texts << rowBox(prefix, row)->text();
        return texts;
    }

    static void typeInto(QLineEdit *input, const QString &text)
    {
        // Focus first, because typeText sends keys to the focused widget. Select all so the typed
        // text replaces the old text instead of adding to it. Unlike setQuietly, this runs the
        // window's own handlers.
        test::focus(input);
        input->selectAll();
        typeText(text);
    }

    // A window far from its defaults: every control a file holds is changed, by the user's own
    // keys and clicks, with one unit converted and one only relabelled.
    void changeEverything()
    {
        typeInto(textBox("Power"), QStringLiteral("15"));
        QTest::mouseClick(radio("SelectHP"), Qt::LeftButton);
        QTest::mouseClick(radio("Select4Pole"), Qt::LeftButton);
        typeInto(textBox("freq"), QStringLiteral("60"));
        typeInto(textBox("Edit1"), QStringLiteral("30"));
        typeInto(rowBox("MI", 1), QStringLiteral("550"));
        typeInto(rowBox("MT", 1), QStringLiteral("140"));
        typeInto(rowBox("LT", 1), QStringLiteral("25"));
        typeInto(rowBox("MI", 2), QStringLiteral("500"));
        typeInto(rowBox("MT", 2), QStringLiteral("145"));
        typeInto(rowBox("LT", 2), QStringLiteral("30"));
        // Each unit-list click asks one question. The queued answer converts the values for the
        // current and motor torque lists (true) and only relabels the load torque list (false),
        // which accounts for the three questions counted below.
        platform_.answers = {true};
        test::clickListRow(unitList("MCurrentUnits"), 1);
        platform_.answers = {true};
        test::clickListRow(unitList("MTorqueUnits"), 2);
        platform_.answers = {false};
        test::clickListRow(unitList("LTorqueUnits"), 1);
        QCOMPARE(radio("SelectHP")->isChecked(), true);
        QCOMPARE(radioGroup("Poles")->itemIndex(), 1);
        QCOMPARE(platform_.questions.size(), 3);
        QCOMPARE(rowBox("MI", 0)->text(), QStringLiteral("180.00")); // 600 % of 30 A
        QCOMPARE(platform_.messages.size(), 0);
    }

private slots:
    void init()
    {
        // The windows come first, then the folder, and opening the window comes last, because it
        // needs the windows created.
        createWindows();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        openWindow();
    }
    void cleanup()
    {
        // Windows are destroyed before the folder is deleted, so nothing the window holds points
        // into a removed folder.
        destroyWindows();
        dir_.reset();
    }

    void savedMotorAndLoadOpenIntoAFreshWindowAsTheyWere()
    {
        changeEverything();
        // changeEverything's checks return only from that helper, so a failure there must also
        // stop this test.
        if (QTest::currentTestFailed())
            return;
        const QStringList saved = snapshot();
        // Clears what changeEverything recorded, so the counts below cover only the saves and
        // opens.
        platform_.clear();
        run(Command::SaveMotor, path(QStringLiteral("pump.mot")));
        run(Command::SaveLoad, path(QStringLiteral("pump.lod")));
        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(contents(path(QStringLiteral("pump.mot"))).size(), 288);
        QCOMPARE(contents(path(QStringLiteral("pump.lod"))).size(), 168);

        // A new window proves that the restored state comes from the files and not from leftovers.
        // fresh != saved proves that changeEverything moved the window off its defaults.
        destroyWindows();
        createWindows();
        openWindow();
        const QStringList fresh = snapshot();
        QVERIFY(fresh != saved);

        run(Command::OpenMotor, path(QStringLiteral("pump.mot")));
        // The load is still the fresh window's, in per cent, now worked out with the motor.
        QStringList defaultLoad(kCurveRowCount, QStringLiteral("0"));
        // The fresh window's load column: 40 in row 0 and 0 in every other row.
        defaultLoad[0] = QStringLiteral("40");
        QCOMPARE(column("LT"), defaultLoad);
        QCOMPARE(unitList("LTorqueUnits")->currentRow(), 0);
        QCOMPARE(w_->state().LastLoadTorqueUnits, 0);
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("59.7 NM")); // 15 HP, 4 pole, 60 Hz

        // Opening the load after the motor restores the rest, so the whole snapshot matches the
        // one taken before saving.
        run(Command::OpenLoad, path(QStringLiteral("pump.lod")));
        QCOMPARE(snapshot(), saved);
        QCOMPARE(platform_.questions.size(), 0);
        QCOMPARE(platform_.messages.size(), 0);

        // The opened units are the remembered ones: a later recalculation asks nothing either.
        recalculate();
        QCOMPARE(platform_.questions.size(), 0);
        QCOMPARE(snapshot(), saved);
    }

    void dialogsOfferTheirFilesInTheDataFolder_data()
    {
        // One row per command, giving whether its dialog saves, its exact filter string and its
        // default suffix.
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        // Each dialog is titled by its command; the row's name is that title.
        QTest::newRow("Open Motor") << Command::OpenMotor << false
                                    << QStringLiteral("Motor Data (*.mot *.MOT)")
                                    << QStringLiteral("mot");
        QTest::newRow("Save Motor") << Command::SaveMotor << true
                                    << QStringLiteral("Motor Data (*.mot *.MOT)")
                                    << QStringLiteral("mot");
        QTest::newRow("Open Load") << Command::OpenLoad << false
                                   << QStringLiteral("Load Data (*.lod *.LOD)")
                                   << QStringLiteral("lod");
        QTest::newRow("Save Load") << Command::SaveLoad << true
                                   << QStringLiteral("Load data (*.lod *.LOD)")
                                   << QStringLiteral("lod");
    }
    void dialogsOfferTheirFilesInTheDataFolder()
    {
        QFETCH(Command, command);
        QFETCH(bool, save);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);

        // HOME is pointed at the temporary folder for this test only. The scope guard puts it back
        // even when a QCOMPARE returns early.
        const QByteArray home = qgetenv("HOME");
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
        qputenv("HOME", QFile::encodeName(dir_->path()));

        // The folder is looked for at each command: created while the program runs, it is used.
        run(command);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Kelvara")));
        // The folder is created between the runs, so the second dialog starting in it proves the
        // lookup happens at each command.
        run(command);

        QCOMPARE(platform_.fileDialogs.size(), 2);
        for (const RecordingPlatform::FileDialog &dialog : platform_.fileDialogs) {
            QCOMPARE(dialog.save, save);
            QCOMPARE(dialog.options.filters, QStringList{filter});
            QCOMPARE(dialog.options.defaultSuffix, suffix);
            // Each dialog's title must equal the data row's name.
            QCOMPARE(dialog.options.title, QString::fromLatin1(QTest::currentDataTag()));
        }
        QCOMPARE(platform_.fileDialogs[0].options.initialFolder, dir_->path());
        QCOMPARE(platform_.fileDialogs[1].options.initialFolder, path(QStringLiteral("Kelvara")));
        QCOMPARE(platform_.messages.size(), 0);
    }

    void theDataFolderIsAFolderNamedKelvaraInTheHomeDirectory_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("used");
        QTest::newRow("no such folder") << QString() << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << true;
        QTest::newRow("a file of that name") << QStringLiteral("file") << false;
        QTest::newRow("a link to a folder") << QStringLiteral("link") << true;
    }
    void theDataFolderIsAFolderNamedKelvaraInTheHomeDirectory()
    {
        QFETCH(QString, made);
        QFETCH(bool, used);
        // A separate "home" subfolder, so the "elsewhere" link target sits beside it and not
        // inside it.
        const QString home = path(QStringLiteral("home"));
        const QString kelvara = home + QStringLiteral("/Kelvara");
        QVERIFY(QDir().mkpath(home));
        if (made == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(kelvara));
        } else if (made == QLatin1String("file")) {
            writeFile(QStringLiteral("home/Kelvara"), "not a folder");
        } else if (made == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(path(QStringLiteral("elsewhere"))));
            QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), kelvara));
        }
        // dataFolder gives home/Kelvara when that path is a folder or a link to one, and falls
        // back to home when it is missing or a plain file.
        QCOMPARE(dataFolder(home), used ? kelvara : home);
    }

    void cancellingAnOpenStillRecalculatesButACancelledSaveDoesNot_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("torque");
        // Opens recalculate even when cancelled, so the quietly set power of 20 shows up in the
        // torque. A cancelled save leaves the torque shown before.
        QTest::newRow("Open Motor") << Command::OpenMotor << QStringLiteral("64.0 NM");
        QTest::newRow("Open Load") << Command::OpenLoad << QStringLiteral("64.0 NM");
        QTest::newRow("Save Motor") << Command::SaveMotor << QStringLiteral("32.0 NM");
        QTest::newRow("Save Load") << Command::SaveLoad << QStringLiteral("32.0 NM");
    }
    void cancellingAnOpenStillRecalculatesButACancelledSaveDoesNot()
    {
        QFETCH(Command, command);
        QFETCH(QString, torque);
        // The power changes without its recalculation, so the torque label tells whether the
        // command recalculated.
        setQuietly(textBox("Power"), QStringLiteral("20"));
        const QStringList before = snapshot();

        run(command);

        QCOMPARE(platform_.fileDialogs.size(), 1);
        QCOMPARE(label("OutTorque")->text(), torque);
        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(platform_.questions.size(), 0);
        // A cancelled command writes no file into the folder.
        QCOMPARE(QDir(dir_->path()).isEmpty(), true);
        // Only the saves must leave the whole window unchanged, because a cancelled open still
        // recalculates.
        if (torque == QLatin1String("32.0 NM"))
            QCOMPARE(snapshot(), before);
    }

    void aFileThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<Command>("command");
        // A null array means no file is written, while QByteArray("") is empty but not null and
        // writes an empty file.
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<QString>("message");  // %1: the file's path
        QTest::newRow("no motor file") << Command::OpenMotor << QByteArray()
                                       << QStringLiteral("File not found.");
        QTest::newRow("no load file") << Command::OpenLoad << QByteArray()
                                      << QStringLiteral("File not found.");
        // A file of the wrong size names its size against the size of its kind.
        QTest::newRow("a load file as a motor file")
            << Command::OpenMotor << loadFile()
            << QStringLiteral("Read beyond end of file. 'data file' holds 168 bytes; a motor "
                              "file holds 288.");
        QTest::newRow("a motor file one byte short")
            << Command::OpenMotor << motorFile().chopped(1)
            << QStringLiteral("Read beyond end of file. 'data file' holds 287 bytes; a motor "
                              "file holds 288.");
        QTest::newRow("an empty load file")
            << Command::OpenLoad << QByteArray("")
            << QStringLiteral("Read beyond end of file. 'data file' holds 0 bytes; a load file "
                              "holds 168.");
        QTest::newRow("a one-byte load file")
            << Command::OpenLoad << QByteArray("\x01", 1)
            << QStringLiteral("Read beyond end of file. 'data file' holds 1 byte; a load file "
                              "holds 168.");
        // A motor file opened as a load reads a unit from the power's text.
        QTest::newRow("a motor file as a load file")
            << Command::OpenLoad << motorFile()
            << QStringLiteral("'%1' is not a valid load data file: load torque unit 3158274 is "
                              "unknown. 'data file' holds 288 bytes; a load file holds 168.");
        // Offset 28 holds the current unit, 120 the motor torque unit and 0 the load torque unit,
        // as these rows use them.
        QTest::newRow("current unit 7")
            << Command::OpenMotor << withInt32(motorFile(), 28, 7)
            << QStringLiteral("'%1' is not a valid motor data file: current unit 7 is unknown.");
        QTest::newRow("motor torque unit 3")
            << Command::OpenMotor << withInt32(motorFile(), 120, 3)
            << QStringLiteral("'%1' is not a valid motor data file: torque unit 3 is unknown.");
        QTest::newRow("load torque unit -1")
            << Command::OpenLoad << withInt32(loadFile(), 0, -1)
            << QStringLiteral(
                   "'%1' is not a valid load data file: load torque unit -1 is unknown.");
    }
    void aFileThatCannotBeReadChangesNothing()
    {
        QFETCH(Command, command);
        QFETCH(QByteArray, bytes);
        // A message holding %1 gets the file's full path; the other messages are compared as
        // written.
        QFETCH(QString, message);
        // Every control the file would set is off its default, a unit list is chosen without
        // its remembered unit, and the power is changed without its recalculation: whatever
        // the command set or recalculated would show, and a recalculation would ask.
        setQuietly(textBox("Power"), QStringLiteral("20"));
        radioGroup("PowerUnit")->setItemIndex(0);
        radioGroup("Poles")->setItemIndex(3);
        setQuietly(textBox("freq"), QStringLiteral("60"));
        setQuietly(textBox("Edit1"), QStringLiteral("25"));
        for (int row = 0; row < kCurveRowCount; ++row)
            for (const char *prefix : {"MI", "MT", "LT"})
                setQuietly(rowBox(prefix, row), QStringLiteral("7"));
        // Sets the current list's row without updating the remembered unit, so a recalculation
        // here would ask a question, which the check below rules out.
        unitList("MCurrentUnits")->setCurrentRow(1);
        const QStringList before = snapshot();
        const QString fileName = path(QStringLiteral("data file"));
        // A null row writes nothing, leaving the path absent for the not-found cases.
        if (!bytes.isNull())
            writeFile(QStringLiteral("data file"), bytes);

        run(command, fileName);

        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 app(message.contains(QLatin1String("%1")) ? message.arg(fileName) : message));
        // A read failure is reported with the Stop icon, and exactly one message.
        QCOMPARE(platform_.messages[0].icon, MessageIcon::Stop);
        QCOMPARE(platform_.questions.size(), 0);
        QCOMPARE(snapshot(), before);
    }

    void aSaveTheFileCannotHoldIsRefusedAndTouchesNoFile_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("message");
        QTest::newRow("frequency 400 over a file")
            << Command::SaveMotor << QStringLiteral("freq") << QStringLiteral("400") << true
            << QStringLiteral(
                   "The frequency '400' does not fit the motor data file: 2 characters at most.");
        QTest::newRow("an eight-character power, new file")
            << Command::SaveMotor << QStringLiteral("Power") << QStringLiteral("12345678")
            << false
            << QStringLiteral("The power '12345678' does not fit the motor data file: 7 "
                              "characters at most.");
        QTest::newRow("the last DOL torque over a file")
            << Command::SaveMotor << QStringLiteral("MT9") << QStringLiteral("1.234567")
            << true
            << QStringLiteral("The DOL torque at 90 % '1.234567' does not fit the motor data "
                              "file: 7 characters at most.");
        QTest::newRow("a load torque outside the character set")
            << Command::SaveLoad << QStringLiteral("LT3") << QStringLiteral("1√2") << true
            << QStringLiteral("The load torque at 30 % '1√2' does not fit the load data file: "
                              "it cannot hold the character '√'.");
    }
    void aSaveTheFileCannotHoldIsRefusedAndTouchesNoFile()
    {
        QFETCH(Command, command);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        // A valid file of the kind being saved, written first when the row says a file exists, so
        // the test can check that a refused save leaves it byte for byte.
        const QByteArray earlier = command == Command::SaveMotor ? motorFile() : loadFile();
        const QString fileName = path(QStringLiteral("kept"));
        if (existing)
            writeFile(QStringLiteral("kept"), earlier);
        QLineEdit *edit = boxNamed(box);
        QVERIFY(edit);
        setQuietly(edit, text);
        const QStringList before = snapshot();

        run(command, fileName);

        QCOMPARE(test::lastMessage(platform_), app(message));
        QCOMPARE(platform_.messages.size(), 1);
        // Hidden entries are listed too, so a temporary file left behind by a refused save would
        // also fail the check.
        const QStringList left = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden
                                                              | QDir::NoDotAndDotDot);
        QCOMPARE(left, existing ? QStringList{QStringLiteral("kept")} : QStringList{});
        if (existing)
            QCOMPARE(contents(fileName), earlier);
        QCOMPARE(snapshot(), before);

        // Shortened, the same save goes through.
        setQuietly(edit, text.left(2).remove(QChar(u'√')));
        run(command, fileName);
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(contents(fileName) != earlier);
    }

    void aMotorFileChoosesThePoleButtonAndThePowerUnit_data()
    {
        QTest::addColumn<qint32>("poles");
        // The bytes written at offset 8. The "K alone" row changes only the first byte, and in
        // these rows only "\x02KW" selects kilowatts.
        QTest::addColumn<QByteArray>("powerUnit"); // the field's three bytes
        QTest::addColumn<int>("poleButton");
        QTest::addColumn<bool>("kilowatts");
        QTest::addColumn<QString>("torque");
        // The window starts at 6 pole and HP.
        QTest::newRow("4 pole, KW") << 4 << QByteArray("\x02KW", 3) << 1 << true
                                    << QStringLiteral("64.0 NM");
        QTest::newRow("12 pole, HP") << 12 << QByteArray("\x02HP", 3) << 5 << false
                                     << QStringLiteral("143.2 NM");
        QTest::newRow("2 pole, kw in small letters")
            << 2 << QByteArray("\x02kw", 3) << 0 << false << QStringLiteral("23.9 NM");
        QTest::newRow("10 pole, K alone") << 10 << QByteArray("\x01KW", 3) << 4 << false
                                          << QStringLiteral("119.4 NM");
        QTest::newRow("3 poles keep the button")
            << 3 << QByteArray("\x02KW", 3) << 2 << true << QStringLiteral("96.0 NM");
        QTest::newRow("0 poles keep the button")
            << 0 << QByteArray("\x02HP", 3) << 2 << false << QStringLiteral("71.6 NM");
    }
    void aMotorFileChoosesThePoleButtonAndThePowerUnit()
    {
        QFETCH(qint32, poles);
        QFETCH(QByteArray, powerUnit);
        QFETCH(int, poleButton);
        QFETCH(bool, kilowatts);
        QFETCH(QString, torque);
        // The window's starting state for every row: pole button 2 and the first power-unit
        // button.
        radioGroup("Poles")->setItemIndex(2);
        radioGroup("PowerUnit")->setItemIndex(0);
        // The pole count goes at offset 12 and the power-unit bytes at offset 8 of an otherwise
        // default motor file.
        const QString fileName =
            writeFile(QStringLiteral("m.mot"), withBytes(withInt32(motorFile(), 12, poles), 8,
                                                         powerUnit));

        run(Command::OpenMotor, fileName);

        QCOMPARE(radioGroup("Poles")->itemIndex(), poleButton);
        QCOMPARE(radio("SelectKW")->isChecked(), kilowatts);
        QCOMPARE(radio("SelectHP")->isChecked(), !kilowatts);
        QCOMPARE(label("OutTorque")->text(), torque);
        QCOMPARE(platform_.messages.size(), 0);
    }

    void aFileOpenedOverABadEntryReportsNothingOfIt()
    {
        // The user left a frequency that is no number; the file replaces it before anything
        // reads it.
        typeInto(textBox("freq"), QStringLiteral("5x"));
        QCOMPARE(test::lastMessage(platform_),
                 app(QStringLiteral("'5x' is not a valid integer value.")));
        platform_.clear();
        MotorData motor;
        // Only the power is set, so every other field, the frequency among them, comes from
        // MotorData's defaults.
        motor.Power = "15";
        const QString fileName = writeFile(QStringLiteral("good.mot"), motorFile(motor));

        run(Command::OpenMotor, fileName);

        QCOMPARE(platform_.messages.size(), 0);
        // The bad "5x" is replaced by the file's frequency before any recalculation reads it, so
        // no second message appears.
        QCOMPARE(textBox("freq")->text(), QStringLiteral("50"));
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("48.0 NM"));
    }

    void aFileWithATextThatIsNoNumberIsShownWholeThenReported()
    {
        MotorData data;
        data.Power = "20";
        data.currents[3] = "abc";
        data.torques[9] = "12";
        const QString fileName = path(QStringLiteral("odd.mot"));
        // Saved through saveMotorFile and not through the window, so the file can hold text the
        // window would refuse to take.
        saveMotorFile(QFile::encodeName(fileName).toStdString(), data);

        run(Command::OpenMotor, fileName);

        // Every text is shown as read, the bad one too, before the single message reports "abc".
        // The torque is still worked out from the power of 20.
        QCOMPARE(textBox("Power")->text(), QStringLiteral("20"));
        QCOMPARE(rowBox("MI", 3)->text(), QStringLiteral("abc"));
        QCOMPARE(rowBox("MT", 9)->text(), QStringLiteral("12"));
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 app(QStringLiteral("'abc' is not a valid floating point value.")));
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("64.0 NM"));
    }
};

// Defines main for this test class. The moc include after it is needed because the Q_OBJECT class
// is declared in this .cpp file.
KELVARA_WINDOW_TEST_MAIN(MotorFileCommandsTest)
#include "motorfilecommands_test.moc"
