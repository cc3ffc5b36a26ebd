#include "ui/reportdetailsdialog.h"

#include "core/errors.h"
#include "core/messagetext.h"
#include "platform/guard.h"
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

#include <iterator>
#include <tuple>

#include <sys/stat.h>

namespace kelvara {

namespace {

// The settings' folder and file name, as the desktop's settings of this program have them.
constexpr const char *kSettingsOrganisation = "Kelvara";
constexpr const char *kSettingsApplication = "Kelvara Calculations";

// The dialog's label of each detail, in the order of kReportDetailFields.
constexpr const char *kLabels[] = {"&Project:",     "&Document number:", "&Equipment tag:",
                                   "P&repared by:", "&Checked by:",      "Re&vision:",
                                   "&Note:"};
static_assert(std::size(kLabels) == std::tuple_size_v<decltype(kReportDetailFields)>);

QString settingKey(const ReportDetailField &field)
{
    return QStringLiteral("ReportDetails/") + QLatin1String(field.key);
}

// True when nothing but a regular file, or nothing at all, is at `path` (a link followed).
bool regularOrMissing(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return true;
    return S_ISREG(status.st_mode);
}

QString shownPath(const QString &path)
{
    return QString::fromStdString(messageText(QDir::toNativeSeparators(path).toStdString()));
}

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + QLatin1String(kSettingsOrganisation) + QLatin1Char('/')
           + QLatin1String(kSettingsApplication) + QStringLiteral(".conf");
}

ReportDetails savedReportDetails(QWidget *parent)
{
    const QString path = settingsFile();
    ReportDetails details;
    // Opening a FIFO for reading waits for a writer, for ever: it is not opened at all.
    if (!regularOrMissing(path)) {
        platform().messageBox(parent, QStringLiteral("Report Details"),
                              QStringLiteral("The settings file '%1' is not a regular file, so "
                                             "it is not read: the report details are left empty.")
                                  .arg(shownPath(path)),
                              MessageIcon::Warning);
        return details;
    }
    const QSettings stored(path, QSettings::IniFormat);
    for (const ReportDetailField &field : kReportDetailFields)
        details.*field.member = stored.value(settingKey(field)).toString().toStdString();
    return fittedReportDetails(details);
}

void saveReportDetails(const ReportDetails &details)
{
    const QString path = settingsFile();
    const auto refuse = [&path] {
        throw Error(QStringLiteral("The report details could not be stored: the settings file "
                                   "'%1' cannot be written.")
                        .arg(shownPath(path))
                        .toStdString());
    };
    if (!regularOrMissing(path))
        refuse();
    QSettings stored(path, QSettings::IniFormat);
    for (const ReportDetailField &field : kReportDetailFields)
        stored.setValue(settingKey(field), QString::fromStdString(details.*field.member));
    stored.sync();
    if (stored.status() != QSettings::NoError)
        refuse();
}

ReportDetailsDialog::ReportDetailsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportDetails"));
    setWindowTitle(QStringLiteral("Report Details"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(
        QStringLiteral("The details every report carries in its title block and page header"));
    auto *form = new QFormLayout(this);
    QLineEdit **edits[] = {&project_,   &document_, &tag_, &preparedBy_,
                           &checkedBy_, &revision_, &note_};
    static_assert(std::size(edits) == std::size(kLabels));
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(kReportDetailFields[i].key));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        auto *label = new QLabel(QString::fromLatin1(kLabels[i]), this);
        label->setBuddy(edit);
        // The label's words without the mnemonic and the colon.
        edit->setAccessibleName(
            label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
        form->addRow(label, edit);
        *edits[i] = edit;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ReportDetailsButtons"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, guard(this, &ReportDetailsDialog::save));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportDetailsDialog::showSaved()
{
    const ReportDetails saved = savedReportDetails(this);
    QLineEdit *const edits[] = {project_,   document_, tag_, preparedBy_,
                                checkedBy_, revision_, note_};
    for (std::size_t i = 0; i < std::size(edits); ++i)
        edits[i]->setText(QString::fromStdString(saved.*kReportDetailFields[i].member));
    project_->setFocus();
}

ReportDetails ReportDetailsDialog::details() const
{
    const QLineEdit *const edits[] = {project_,   document_, tag_, preparedBy_,
                                      checkedBy_, revision_, note_};
    ReportDetails details;
    for (std::size_t i = 0; i < std::size(edits); ++i)
        details.*kReportDetailFields[i].member = edits[i]->text().trimmed().toStdString();
    return details;
}

void ReportDetailsDialog::save()
{
    const ReportDetails entered = details();
    checkReportDetails(entered);
    saveReportDetails(entered);
    accept();
}

} // namespace kelvara
