#include "ui/resultcommands.h"

#include "core/fileio.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/windowaccess.h"
#include "ui/reportdetailsdialog.h"

#include <QAction>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QWidget>

#include <filesystem>
#include <span>

namespace kelvara {

namespace {

QString documentName(const ResultSheet &sheet)
{
    return QString::fromStdString(sheet.title).trimmed();
}

} // namespace

QPageSize exportPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return defaultReportPageSize();
}

bool isHtmlReportFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

QAction *addWindowCommand(QWidget *window, const char *name, const QString &text,
                          const QKeySequence &shortcut, const QString &description)
{
    auto *action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(description);
    action->setStatusTip(description);
    action->setWhatsThis(description);
    window->addAction(action);
    useCommandsAsContextMenu(window);
    return action;
}

void copySheet(const ResultSheet &sheet)
{
    // A decimal mark of one character is all a spreadsheet's text import takes.
    const QString mark = QLocale().decimalPoint();
    const char decimalMark = mark.size() == 1 && mark[0] == QLatin1Char(',') ? ',' : '.';
    const std::string now = dateTimeNow();
    platform().setClipboardTable(QString::fromStdString(copiedText(sheet, now, decimalMark)),
                                 QString::fromStdString(copiedHtml(sheet, now)));
}

void editReportDetails(QWidget *parent)
{
    // One dialog per window, kept with it as the windows are kept, showing the saved details
    // each time it opens.
    auto *dialog = parent->findChild<ReportDetailsDialog *>(QStringLiteral("ReportDetails"),
                                                            Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new ReportDetailsDialog(parent);
    dialog->showSaved();
    platform().showModal(dialog);
}

void printSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images)
{
    const ReportHeader header = reportHeaderNow(savedReportDetails(parent));
    const QString html = QString::fromStdString(
        reportHtml(sheet, header, [](const SheetGraph &g) { return g.image; }));
    platform().print(parent, documentName(sheet),
                     [&html, &images, &header](QPagedPaintDevice &device) {
                         paintReport(device, html, images, header);
                     });
}

QByteArray reportFileBytes(const QString &fileName, const ResultSheet &sheet,
                           const ReportHeader &header, const QList<ReportImage> &images)
{
    if (isHtmlReportFile(fileName))
        return QByteArray::fromStdString(standaloneReportHtml(sheet, header, images));
    const QString html = QString::fromStdString(
        reportHtml(sheet, header, [](const SheetGraph &g) { return g.image; }));
    return reportPdf(html, images, documentName(sheet), exportPageSize(), header);
}

QString fileNameFrom(const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        const bool refused = c.category() == QChar::Other_Control
                             || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe += refused ? QLatin1Char(' ') : c;
    }
    safe = safe.simplified();
    // A name of dots alone would name a folder.
    if (safe.isEmpty() || safe.count(QLatin1Char('.')) == safe.size())
        return QStringLiteral("Results");
    return safe;
}

namespace {
QString lastExportFolder;
} // namespace

QString chooseExportFile(QWidget *parent, FileDialogOptions options, const QString &suggestedName)
{
    if (!lastExportFolder.isEmpty())
        options.initialFolder = lastExportFolder;
    else if (options.initialFolder.isEmpty())
        options.initialFolder = QDir::homePath();
    options.suggestedName = fileNameFrom(suggestedName) + QLatin1Char('.') + options.defaultSuffix;
    const QString fileName = platform().saveFileName(parent, options);
    if (!fileName.isEmpty())
        lastExportFolder = QFileInfo(fileName).absolutePath();
    return fileName;
}

QString chooseReportFile(QWidget *parent, const QString &suggestedName)
{
    return chooseExportFile(parent,
                            {.filters = {QStringLiteral("PDF document (*.pdf)"),
                                         QStringLiteral("HTML document (*.html *.htm)")},
                             .defaultSuffix = QStringLiteral("pdf")},
                            suggestedName);
}

QString exportSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images,
                    const QString &suggestedName)
{
    const QString fileName = chooseReportFile(parent, suggestedName);
    if (fileName.isEmpty())
        return {};
    const ReportHeader header = reportHeaderNow(savedReportDetails(parent));
    writeWholeFile(fileName, reportFileBytes(fileName, sheet, header, images));
    return fileName;
}

void writeWholeFile(const QString &fileName, const QByteArray &bytes)
{
    replaceFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()),
                std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size())));
}

} // namespace kelvara
