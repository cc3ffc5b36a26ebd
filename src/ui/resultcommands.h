#pragma once
// The commands that take a window's results out of the program: copying them as a table,
// printing them as a report with a preview, exporting the report to PDF or HTML. Each goes
// through the platform seam (clipboard, print preview, save dialog) and writes a file only
// through replaceFile, whole or not at all.

#include "platform/platform.h"
#include "report/reportrender.h"
#include "report/resultsheet.h"

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace kelvara {

// A command of `window`, in its context menu (useCommandsAsContextMenu) and behind `shortcut` while
// the window is active: named `name` for tests, `text` for the menu and screen readers,
// `description` as its tool tip and status tip.
QAction *addWindowCommand(QWidget *window, const char *name, const QString &text,
                          const QKeySequence &shortcut, const QString &description);

// "Copy Results": tab-separated text and an HTML table, each under a title row (the window's
// title, the date and time). The text holds numbers as plain decimals with the locale's decimal
// mark, so that a spreadsheet set for the user's country reads them as numbers; the HTML keeps
// the texts as the window shows them.
void copySheet(const ResultSheet &sheet);
// "Report Details…": the details every report carries, in a dialog of their own, modal.
void editReportDetails(QWidget *parent);
// "Print…": the report in a print preview, with the saved report details.
void printSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images);
// "Export Report…": asks for a file, offering `suggestedName` with ".pdf"; a name ending in
// .html or .htm gets the HTML report with its pictures inside, any other the PDF on the default
// printer's page size (the locale's, A4 or Letter, without a printer). Returns the file written,
// empty when the user cancelled.
QString exportSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images,
                    const QString &suggestedName);

// The save dialog of "Export Report…": a PDF or an HTML document, offering `suggestedName`
// with ".pdf" (chooseExportFile). Empty when cancelled.
QString chooseReportFile(QWidget *parent, const QString &suggestedName);
// Whether the report file `fileName` asks for HTML (.html, .htm) rather than PDF.
bool isHtmlReportFile(const QString &fileName);
// The page of an exported PDF: the default printer's, so that it prints as a printed report
// would; the locale's (A4 or Letter) when there is no printer.
QPageSize exportPageSize();

// The save dialog of a command that writes results out (a report, a table, a picture): it
// starts in the folder the last such file was saved in (at first the dialog's own initial
// folder, or the home folder) and offers
// `suggestedName` (made safe for a file name) with the first suffix; the folder of the file
// chosen is remembered for the next one. Empty when cancelled.
QString chooseExportFile(QWidget *parent, FileDialogOptions options, const QString &suggestedName);

// `name` as a file name: characters a file name cannot hold or that would make a path
// ("/", "\\", ":", "*", "?", quotes, "<", ">", "|", controls) become blanks, blanks are joined
// and trimmed; "Results" when nothing is left.
QString fileNameFrom(const QString &name);

// The report's file in the form its name asks for.
QByteArray reportFileBytes(const QString &fileName, const ResultSheet &sheet,
                           const ReportHeader &header, const QList<ReportImage> &images);

// A file the user chose, as the file functions of the core take it.
void writeWholeFile(const QString &fileName, const QByteArray &bytes);

} // namespace kelvara
