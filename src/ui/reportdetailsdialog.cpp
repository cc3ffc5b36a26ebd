#include "ui/reportdetailsdialog.h"

#include "core/errors.h"
#include "platform/guard.h"
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <iterator>
#include <tuple>
#include <utility>

namespace kelvara {

namespace {

// The dialog's label of each detail, in the order of kReportDetailFields.
constexpr const char *kLabels[] = {"&Project:",     "&Document number:", "&Equipment tag:",
                                   "P&repared by:", "&Checked by:",      "Re&vision:",
                                   "&Note:"};
static_assert(std::size(kLabels) == std::tuple_size_v<decltype(kReportDetailFields)>);

QString settingKey(const ReportDetailField &field)
{
    return QStringLiteral("ReportDetails/") + QLatin1String(field.key);
}

} // namespace

ReportDetails savedReportDetails(QWidget *parent)
{
    ReportDetails details;
    // Opening a FIFO for reading waits for a writer, for ever: it is not opened at all.
    if (!settingsFileUsable()) {
        platform().messageBox(parent, QStringLiteral("Report Details"),
                              QStringLiteral("The settings file '%1' is not a regular file, so "
                                             "it is not read: the report details are left empty.")
                                  .arg(shownSettingsFile()),
                              MessageIcon::Warning);
        return details;
    }
    const QSettings stored(settingsFile(), QSettings::IniFormat);
    for (const ReportDetailField &field : kReportDetailFields)
        details.*field.member = stored.value(settingKey(field)).toString().toStdString();
    return fittedReportDetails(details);
}

void saveReportDetails(const ReportDetails &details)
{
    const auto refuse = [] {
        throw Error(QStringLiteral("The report details could not be stored: the settings file "
                                   "'%1' cannot be written.")
                        .arg(shownSettingsFile())
                        .toStdString());
    };
    if (!settingsFileUsable())
        refuse();
    QSettings stored(settingsFile(), QSettings::IniFormat);
    for (const ReportDetailField &field : kReportDetailFields)
        stored.setValue(settingKey(field), QString::fromStdString(details.*field.member));
    stored.sync();
    if (stored.status() != QSettings::NoError)
        refuse();
}

ReportDetailsDialog::ReportDetailsDialog(QWidget *parent)
    : ReportDetailsDialog(saveReportDetails, parent)
{
}

ReportDetailsDialog::ReportDetailsDialog(ReportDetailsStore store, QWidget *parent)
    : QDialog(parent)
    , store_(std::move(store))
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

void ReportDetailsDialog::showDetails(const ReportDetails &shown)
{
    QLineEdit *const edits[] = {project_,   document_, tag_, preparedBy_,
                                checkedBy_, revision_, note_};
    for (std::size_t i = 0; i < std::size(edits); ++i)
        edits[i]->setText(QString::fromStdString(shown.*kReportDetailFields[i].member));
    project_->setFocus();
}

void ReportDetailsDialog::showSaved()
{
    showDetails(savedReportDetails(this));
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
    store_(entered);
    accept();
}

} // namespace kelvara
