// The Job window's recent jobs, kept in the program's settings, and the job's own report
// details, edited in the Report Details dialog and kept in the job file.

#include "app/jobwindow.h"
#include "app/recentjobs.h"
#include "support/windowtest.h"
#include "ui/reportdetailsdialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using namespace kelvara;

class JobRecentTest : public test::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    JobWindow &jobWindow() { return windows_->get<JobWindow>(); }
    QAction *action(const QString &name) { return test::control<QAction>(&jobWindow(), name); }
    void command(const char *name) { action(QString::fromLatin1(name))->trigger(); }
    QString path(const QString &name) const { return dir_->filePath(name); }

    // Saves the job under `name` in the test's folder with Save As…
    QString saveAs(const QString &name)
    {
        platform_.chosenFiles << path(name);
        command("SaveJobAs");
        return path(name);
    }
    void addItem(const char *name)
    {
        jobWindow().addItem({.name = name,
                             .command = "cable-rating",
                             .options = {{.name = "size", .value = "6 mm"}}});
    }
    // The recent jobs as the File menu shows them: "text|tool tip" of each entry shown.
    QStringList recentEntries()
    {
        QStringList entries;
        for (int i = 1; i <= kRecentJobsListed; ++i)
            if (QAction *recent = action(QStringLiteral("RecentJob%1").arg(i)); recent->isVisible())
                entries << recent->text() + QLatin1Char('|') + recent->toolTip();
        return entries;
    }
    QString entry(int number, const QString &file)
    {
        return QStringLiteral("&%1 %2|Open the job %3")
            .arg(QString::number(number), file, QDir::toNativeSeparators(path(file)));
    }
    QDialog *openJobDetails()
    {
        command("JobReportDetails");
        auto *dialog = jobWindow().findChild<QDialog *>(QStringLiteral("JobReportDetails"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    // Types `text` over the dialog's field `name` as a user does: all of it selected, then the
    // keys. (The dialog is not waited on to become active: the test's watchdog would close it.)
    void typeDetail(QDialog *dialog, const char *name, const QString &text)
    {
        QLineEdit *edit = test::lineEdit(dialog, name);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    void clickOk(QDialog *dialog)
    {
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QFile::remove(settingsFile());
        createWindows();
    }
    void cleanup()
    {
        destroyWindows();
        QFile::remove(settingsFile());
    }

    // Opened and saved files head the list once each, a handful at most, under their names with
    // the whole path as tool tip, and the list is the same in the next run of the program.
    void recentJobsAreListedMostRecentFirstOnce()
    {
        QVERIFY(recentEntries().isEmpty());
        QVERIFY(!action(QStringLiteral("RecentJobsSeparator"))->isVisible());

        addItem("Feeder");
        saveAs(QStringLiteral("a.kjob"));
        saveAs(QStringLiteral("b.kjob"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
        platform_.chosenFiles << path(QStringLiteral("sub/../a.kjob")); // the same file
        command("OpenJob");
        QCOMPARE(recentEntries(), (QStringList{entry(1, QStringLiteral("a.kjob")),
                                               entry(2, QStringLiteral("b.kjob"))}));
        QVERIFY(action(QStringLiteral("RecentJobsSeparator"))->isVisible());

        // Names of any script, with a comma, an ampersand (shown, not a key) and quotes.
        const QString other = QStringLiteral("Anlage S\u00fcd, \u201cNr. 1\u201d & \u0424.kjob");
        saveAs(other);
        QCOMPARE(action(QStringLiteral("RecentJob1"))->text(),
                 QStringLiteral("&1 Anlage S\u00fcd, \u201cNr. 1\u201d && \u0424.kjob"));
        const QStringList three = recentEntries();
        QCOMPARE(three.size(), 3);

        createWindows(); // the program's next run
        QCOMPARE(recentEntries(), three);

        for (int i = 1; i <= 7; ++i)
            saveAs(QStringLiteral("f%1.kjob").arg(i));
        QStringList handful;
        for (int i = 7; i > 7 - kRecentJobsListed; --i)
            handful << entry(7 - i + 1, QStringLiteral("f%1.kjob").arg(i));
        QCOMPARE(recentEntries(), handful);
        QVERIFY(platform_.messages.isEmpty());
    }

    // A recent job opens as Open… opens it: unsaved changes are asked about first.
    void choosingARecentJobOpensIt()
    {
        addItem("Feeder");
        saveAs(QStringLiteral("plant.kjob"));
        const Job saved = jobWindow().job();
        command("NewJob");
        addItem("Unsaved");
        addItem("Unsaved too");

        platform_.saveChoices << SaveChoice::Cancel;
        command("RecentJob1");
        QCOMPARE(platform_.saveQuestions.size(), 1);
        QCOMPARE(jobWindow().job().items.size(), std::size_t{2});

        platform_.saveChoices << SaveChoice::Discard;
        command("RecentJob1");
        QCOMPARE(jobWindow().job().items, saved.items);
        QCOMPARE(jobWindow().fileName(), path(QStringLiteral("plant.kjob")));
        QVERIFY(!jobWindow().modified());
        QVERIFY(jobWindow().isVisible());
        QVERIFY(platform_.messages.isEmpty());
    }

    // A listed file that is gone or is refused is said in a sentence and taken off the list;
    // the open job stays as it was.
    void aGoneOrRefusedRecentJobIsSaidAndDropped()
    {
        addItem("Feeder");
        const QString gone = saveAs(QStringLiteral("gone.kjob"));
        const QString bad = saveAs(QStringLiteral("bad.kjob"));
        const QString kept = saveAs(QStringLiteral("kept.kjob"));
        QVERIFY(QFile::remove(gone));
        test::writeFile(bad, R"({"format": "kelvara-job", "version": 1, "items": [
            {"name": "Wrong", "command": "cable-rating", "options": {"sise": "6 mm"}}]})");
        // Listed as kept, bad, gone.
        const struct {
            const char *command;
            QString file;
            QString says;
        } rows[] = {
            {"RecentJob3", gone,
             QStringLiteral("Open Job|The job file '%1' no longer exists, so it is taken off the "
                            "list of recent jobs.")
                 .arg(gone)},
            {"RecentJob2", bad, QStringLiteral("Item 1 (Wrong)")},
        };
        for (const auto &row : rows) {
            QVERIFY(recentEntries().join(QLatin1Char('\n')).contains(row.file));
            platform_.clear();
            command(row.command);
            QVERIFY2(test::lastMessage(platform_).contains(row.says),
                     qPrintable(test::lastMessage(platform_)));
            QVERIFY2(!recentEntries().join(QLatin1Char('\n')).contains(row.file),
                     qPrintable(row.file));
            QCOMPARE(jobWindow().fileName(), kept);
            QVERIFY(!jobWindow().modified());
        }
        QCOMPARE(recentEntries(), QStringList{entry(1, QStringLiteral("kept.kjob"))});
        createWindows();
        QCOMPARE(recentEntries(), QStringList{entry(1, QStringLiteral("kept.kjob"))});
    }

    // A settings file that is not a regular file (a FIFO would never answer) is neither read nor
    // written: the job is saved all the same, and the user is told the list was not stored.
    void aSettingsFileThatIsNoRegularFileKeepsNoRecentJobs()
    {
        const QString settings = settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        QVERIFY(::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0);
        createWindows();
        QVERIFY(recentEntries().isEmpty());
        addItem("Feeder");
        const QString saved = saveAs(QStringLiteral("plant.kjob"));
        QVERIFY(QFile::exists(saved));
        QVERIFY(!jobWindow().modified());
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Job|The list of recent jobs could not be stored: the settings "
                                "file '%1' cannot be written.")
                     .arg(settings));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Warning);
        // Listed for the rest of this run all the same.
        QCOMPARE(recentEntries(), QStringList{entry(1, QStringLiteral("plant.kjob"))});
    }

    // The job's details: typed into the dialog's fields they reach the job, mark it unsaved and
    // are saved with it; the program's own details stay as they were.
    void jobReportDetailsAreTheJobsOwn()
    {
        saveReportDetails({.project = "Plant wide", .preparedBy = "R. Okafor"});
        createWindows();
        // A new job starts with the program's details.
        QCOMPARE(jobWindow().job().details.project, std::string("Plant wide"));
        QVERIFY(!jobWindow().modified());
        QCOMPARE(action(QStringLiteral("JobReportDetails"))->text(),
                 QStringLiteral("Report &Details\u2026"));

        QDialog *dialog = openJobDetails();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Job Report Details"));
        QVERIFY(!dialog->accessibleDescription().isEmpty());
        QCOMPARE(test::lineEdit(dialog, "preparedBy")->text(), QStringLiteral("R. Okafor"));
        clickOk(dialog); // nothing changed: nothing to save
        QVERIFY(!dialog->isVisible());
        QVERIFY(!jobWindow().modified());

        dialog = openJobDetails();
        typeDetail(dialog, "project", QStringLiteral("Pump station \u00d8st"));
        typeDetail(dialog, "revision", QStringLiteral("B"));
        dialog->reject(); // cancelled: the job keeps its details
        QCOMPARE(jobWindow().job().details.project, std::string("Plant wide"));

        dialog = openJobDetails();
        QCOMPARE(test::lineEdit(dialog, "project")->text(), QStringLiteral("Plant wide"));
        typeDetail(dialog, "project", QStringLiteral("Pump station \u00d8st"));
        typeDetail(dialog, "revision", QStringLiteral("B"));
        clickOk(dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(jobWindow().job().details.project, std::string("Pump station \u00d8st"));
        QCOMPARE(jobWindow().job().details.revision, std::string("B"));
        QCOMPARE(jobWindow().job().details.preparedBy, std::string("R. Okafor"));
        QVERIFY(jobWindow().modified());
        QVERIFY(jobWindow().windowTitle().startsWith(QLatin1Char('*')));
        QCOMPARE(savedReportDetails().project, std::string("Plant wide"));
        QCOMPARE(savedReportDetails().revision, std::string());

        const QString file = saveAs(QStringLiteral("plant.kjob"));
        createWindows();
        platform_.chosenFiles << file;
        command("OpenJob");
        QCOMPARE(jobWindow().job().details.project, std::string("Pump station \u00d8st"));
        dialog = openJobDetails();
        QCOMPARE(test::lineEdit(dialog, "project")->text(),
                 QStringLiteral("Pump station \u00d8st"));
        QCOMPARE(test::lineEdit(dialog, "revision")->text(), QStringLiteral("B"));
        dialog->reject();

        // The calculators' own command shows the program's details still.
        QWidget &rating = windows_->window(QStringLiteral("BBRating"));
        test::control<QAction>(&rating, QStringLiteral("ReportDetails"))->trigger();
        auto *global = rating.findChild<QDialog *>(QStringLiteral("ReportDetails"));
        QVERIFY(global && global->isVisible());
        QCOMPARE(global->windowTitle(), QStringLiteral("Report Details"));
        QCOMPARE(test::lineEdit(global, "project")->text(), QStringLiteral("Plant wide"));
        global->reject();
        QVERIFY(platform_.messages.isEmpty());

        // A job whose details hold blanks at their ends (written by hand, or by another
        // program): OK without an edit leaves them, and the job, as they are.
        Job padded;
        padded.details.project = "  Plant wide ";
        const QString paddedFile = path(QStringLiteral("padded.kjob"));
        saveJobFile(paddedFile.toStdString(), padded);
        jobWindow().openJobFileNamed(paddedFile);
        dialog = openJobDetails();
        clickOk(dialog);
        QCOMPARE(jobWindow().job().details.project, std::string("  Plant wide "));
        QVERIFY(!jobWindow().modified());
    }

    // A detail longer than it may be is refused in a sentence; the dialog stays open and the job
    // keeps its details.
    void aRefusedJobDetailIsSaidInASentence()
    {
        QDialog *dialog = openJobDetails();
        QVERIFY(dialog);
        typeDetail(dialog, "project", QString(101, QLatin1Char('W')));
        clickOk(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|The report detail 'Project' is 101 "
                                "characters long; it may be at most 100."));
        QCOMPARE(jobWindow().job().details.project, std::string());
        QVERIFY(!jobWindow().modified());
        dialog->reject();
    }
};

KELVARA_WINDOW_TEST_MAIN(JobRecentTest)
#include "jobrecent_test.moc"
