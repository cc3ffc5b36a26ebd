#pragma once
// "Report Details…": the project, document number, equipment tag, prepared by, checked by,
// revision and a note that every report's title block and page header carry. They are entered
// once, kept in the program's settings and used by every report until changed.

#include "report/resultsheet.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kelvara {

// The program's settings file, where the details are kept: wherever the desktop keeps a user's
// settings.
QString settingsFile();

// The details as last saved, each cut to the longest it may be; all empty before the first
// time. Only a regular file is read: a settings file that is anything else (a FIFO would never
// answer) is refused with a warning over `parent`, and the details are all empty.
ReportDetails savedReportDetails(QWidget *parent = nullptr);
// Raises Error when the details cannot be stored, saying so.
void saveReportDetails(const ReportDetails &details);

class ReportDetailsDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReportDetailsDialog(QWidget *parent = nullptr);

    // The details as the fields hold them.
    ReportDetails details() const;
    // The fields with the details as last saved: what the dialog shows each time it opens.
    void showSaved();

private:
    // OK: the fields' details become the saved ones. A detail longer than it may be is refused
    // in a sentence, and so is a settings file that cannot be written; the dialog stays open.
    void save();

    QLineEdit *project_ = nullptr;
    QLineEdit *document_ = nullptr;
    QLineEdit *tag_ = nullptr;
    QLineEdit *preparedBy_ = nullptr;
    QLineEdit *checkedBy_ = nullptr;
    QLineEdit *revision_ = nullptr;
    QLineEdit *note_ = nullptr;
};

} // namespace kelvara
