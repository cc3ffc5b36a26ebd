#include "ui/reportdetailsdialog.h"

#include "platform/guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace kelvara {

namespace {

// The program's settings, wherever the desktop keeps a user's settings.
constexpr const char *kSettingsOrganisation = "Kelvara";
constexpr const char *kSettingsApplication = "Kelvara Calculations";

// The settings' key of each detail, in the order the dialog shows them.
struct DetailField {
    const char *key;
    const char *label;
    std::string ReportDetails::*member;
};
constexpr DetailField kFields[] = {
    {"project", "&Project:", &ReportDetails::project},
    {"document", "&Document number:", &ReportDetails::document},
    {"tag", "&Equipment tag:", &ReportDetails::tag},
    {"preparedBy", "P&repared by:", &ReportDetails::preparedBy},
    {"checkedBy", "&Checked by:", &ReportDetails::checkedBy},
    {"revision", "Re&vision:", &ReportDetails::revision},
    {"note", "&Note:", &ReportDetails::note},
};

QString settingKey(const DetailField &field)
{
    return QStringLiteral("ReportDetails/") + QLatin1String(field.key);
}

} // namespace

ReportDetails savedReportDetails()
{
    const QSettings stored(QSettings::UserScope, QLatin1String(kSettingsOrganisation),
                           QLatin1String(kSettingsApplication));
    ReportDetails details;
    for (const DetailField &field : kFields)
        details.*field.member = stored.value(settingKey(field)).toString().toStdString();
    return details;
}

void saveReportDetails(const ReportDetails &details)
{
    QSettings stored(QSettings::UserScope, QLatin1String(kSettingsOrganisation),
                     QLatin1String(kSettingsApplication));
    for (const DetailField &field : kFields)
        stored.setValue(settingKey(field), QString::fromStdString(details.*field.member));
    stored.sync();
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
    static_assert(std::size(edits) == std::size(kFields));
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const DetailField &field = kFields[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(field.key));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        auto *label = new QLabel(QString::fromLatin1(field.label), this);
        label->setBuddy(edit);
        // The label's words without the mnemonic and the colon.
        edit->setAccessibleName(
            label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
        form->addRow(label, edit);
        *edits[i] = edit;
    }
    note_->setMaxLength(500);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ReportDetailsButtons"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, guard(this, &ReportDetailsDialog::save));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportDetailsDialog::showSaved()
{
    const ReportDetails saved = savedReportDetails();
    QLineEdit *const edits[] = {project_,   document_, tag_, preparedBy_,
                                checkedBy_, revision_, note_};
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        edits[i]->setText(QString::fromStdString(saved.*kFields[i].member));
    project_->setFocus();
}

ReportDetails ReportDetailsDialog::details() const
{
    const QLineEdit *const edits[] = {project_,   document_, tag_, preparedBy_,
                                      checkedBy_, revision_, note_};
    ReportDetails details;
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        details.*kFields[i].member = edits[i]->text().trimmed().toStdString();
    return details;
}

void ReportDetailsDialog::save()
{
    saveReportDetails(details());
    accept();
}

} // namespace kelvara
