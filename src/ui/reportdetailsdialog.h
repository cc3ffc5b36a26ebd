#pragma once
// "Report Details…": the project, document number, equipment tag, prepared by, checked by,
// revision and a note that every report's title block and page header carry. They are entered
// once, kept in the program's settings and used by every report until changed.

#include "report/resultsheet.h"

#include <QDialog>

class QLineEdit;

namespace kelvara {

// The details as last saved; all empty before the first time.
ReportDetails savedReportDetails();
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
    // OK: the fields' details become the saved ones.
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
