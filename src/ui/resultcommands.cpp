#include "ui/resultcommands.h"

#include "core/fileio.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/windowaccess.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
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

// The default printer's page, so that an exported report prints as a printed one would; the
// locale's when there is no printer.
QPageSize exportPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return defaultReportPageSize();
}

} // namespace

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
    platform().setClipboardTable(QString::fromStdString(sheetText(sheet)),
                                 QString::fromStdString(sheetHtmlTable(sheet)));
}

void printSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images)
{
    const QString html = QString::fromStdString(
        reportHtml(sheet, reportHeaderNow(), [](const SheetGraph &g) { return g.image; }));
    platform().print(parent, documentName(sheet), [&html, &images](QPagedPaintDevice &device) {
        paintReport(device, html, images);
    });
}

QByteArray reportFileBytes(const QString &fileName, const ResultSheet &sheet,
                           const ReportHeader &header, const QList<ReportImage> &images)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return QByteArray::fromStdString(standaloneReportHtml(sheet, header, images));
    const QString html = QString::fromStdString(
        reportHtml(sheet, header, [](const SheetGraph &g) { return g.image; }));
    return reportPdf(html, images, documentName(sheet), exportPageSize());
}

QString exportSheet(QWidget *parent, const ResultSheet &sheet, const QList<ReportImage> &images)
{
    const QString fileName = platform().saveFileName(
        parent, {.filters = {QStringLiteral("PDF document (*.pdf)"),
                             QStringLiteral("HTML document (*.html *.htm)")},
                 .defaultSuffix = QStringLiteral("pdf"),
                 .initialFolder = {}});
    if (fileName.isEmpty())
        return {};
    writeWholeFile(fileName, reportFileBytes(fileName, sheet, reportHeaderNow(), images));
    return fileName;
}

void writeWholeFile(const QString &fileName, const QByteArray &bytes)
{
    replaceFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()),
                std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size())));
}

} // namespace kelvara
