#pragma once
// "Report Details…": the project, document number, equipment tag, prepared by, checked by,
// revision and a note that every report's title block and page header carry. They are entered
// once, kept in the program's settings and used by every report until changed. A job keeps
// details of its own, edited in the same dialog and stored in the job instead.

#include "report/resultsheet.h"
#include "ui/programsettings.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

namespace kelvara {

// The details as last saved, each cut to the longest it may be; all empty before the first
// time. Only a regular file is read: a settings file that is anything else (a FIFO would never
// answer) is refused with a warning over `parent`, and the details are all empty.
ReportDetails savedReportDetails(QWidget *parent = nullptr);
// Raises Error when the details cannot be stored, saying so.
void saveReportDetails(const ReportDetails &details);

// Keeps the details OK accepts; raises Error, saying so, when they cannot be kept.
using ReportDetailsStore = std::function<void(const ReportDetails &)>;

class ReportDetailsDialog : public QDialog {
    Q_OBJECT

public:
    // The program's details, kept in its settings.
    explicit ReportDetailsDialog(QWidget *parent = nullptr);
    // Details kept by `store` (a job's); the caller names the dialog and says whose they are.
    explicit ReportDetailsDialog(ReportDetailsStore store, QWidget *parent = nullptr);

    // The details as the fields hold them.
    ReportDetails details() const;
    // The fields with `details`, the first one focused: what the dialog shows as it opens.
    void showDetails(const ReportDetails &details);
    // The fields with the program's details as last saved.
    void showSaved();

private:
    // OK: the fields' details are stored. A detail longer than it may be is refused in a
    // sentence, and so is a store that fails (a settings file that cannot be written); the
    // dialog then stays open.
    void save();

    const ReportDetailsStore store_;

    QLineEdit *project_ = nullptr;
    QLineEdit *document_ = nullptr;
    QLineEdit *tag_ = nullptr;
    QLineEdit *preparedBy_ = nullptr;
    QLineEdit *checkedBy_ = nullptr;
    QLineEdit *revision_ = nullptr;
    QLineEdit *note_ = nullptr;
};

} // namespace kelvara
