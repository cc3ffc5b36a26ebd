/*
 * Implements Platform with Qt widgets. Each question runs a dialog on the stack through exec and
 * maps its result onto Platform's return types, clipboard calls go straight to the application
 * clipboard, and print hands off to the preview function installed by setPrintPreview. Help
 * requests become protocol lines and go first to an out-of-process viewer. When no viewer program
 * is found, or the viewer cannot be started or never answers, the same lines are served by an
 * in-process LocalHelpViewer built by the installed maker. From then on inProcess_ makes
 * viewerProcess return nullptr, so later requests go straight in-process.
 */
#include "platform/qtplatform.h"

#include "platform/guard.h"
#include "platform/helpprotocol.h"
#include "platform/helpviewerprocess.h"
#include "platform/statusnote.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QWidget>

#include <stdexcept>

namespace kelvara {

namespace {
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return QMessageBox::NoIcon;
}
// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    // The filter goes away with the watcher when showModal returns, as Qt removes a destroyed
    // filter object from the objects it watched.
    HideWatcher(QWidget *window, QEventLoop &loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Any hide ends the wait, whether the window was closed, hidden by code, or hidden by its
        // own buttons.
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

} // namespace

void QtPlatform::showModal(QWidget *window)
{
    // Application modality blocks this process's other windows while the local loop runs; it is
    // reset to non-modal afterwards so that the window can later be shown normally.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    // The call returns only once HideWatcher sees the window hidden.
    loop.exec(QEventLoop::DialogExec);
    window->setWindowModality(Qt::NonModal);
}

void QtPlatform::messageBox(QWidget *parent, const QString &title, const QString &text,
                            MessageIcon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPlatform::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Closing the box without pressing a button counts as No, since only Yes gives true.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::askText(QWidget *parent, const QString &title,
                                          const QString &label, const QString &suggested)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(suggested);
    // The accessible name repeats the title, so a screen reader announces the dialog by it.
    dialog.setAccessibleName(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtPlatform::askChoice(QWidget *parent, const QString &title,
                                         const QString &label, const QStringList &items,
                                         int current)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An out-of-range current leaves the list at the dialog's default selection.
    if (current >= 0 && current < items.size())
        dialog.setTextValue(items[current]);
    dialog.setAccessibleName(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The choice is found again by its text, so with duplicate items the first equal item's index
    // is returned; a text not in items gives nothing.
    const qsizetype chosen = items.indexOf(dialog.textValue());
    return chosen < 0 ? std::nullopt : std::optional<int>(static_cast<int>(chosen));
}

SaveChoice QtPlatform::askSaveChanges(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Save is the default button, so Enter saves.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    // Cancel, and closing the box without a button, both give Cancel.
    default: return SaveChoice::Cancel;
    }
}

namespace {

QString chooseFile(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file, while save also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setDirectory(options.initialFolder);
    if (!options.suggestedName.isEmpty())
        dialog.selectFile(options.suggestedName);
    if (!options.title.isEmpty())
        dialog.setWindowTitle(options.title);
    // The save dialog asks before it overwrites a file (the toolkit's default, stated here).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // An accepted dialog with no selected file is treated as cancelled and gives the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString QtPlatform::openFileName(QWidget *parent, const FileDialogOptions &options)
{
    return chooseFile(parent, options, QFileDialog::AcceptOpen);
}

QString QtPlatform::saveFileName(QWidget *parent, const FileDialogOptions &options)
{
    return chooseFile(parent, options, QFileDialog::AcceptSave);
}

namespace {

// The viewer lies beside the program in the build tree, and in the library folder installed.
QString viewerProgram()
{
    // Tries the build-tree location beside the program first, then the installed location under
    // the modules folder relative to it. An empty result means there is no viewer program, and
    // viewerProcess then falls back to the in-process viewer.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("kelvara-help");
    for (const QString &path :
         {programFolder.filePath(name),
          QDir::cleanPath(programFolder.filePath(
              QStringLiteral(KELVARA_MODULES_FROM_PROGRAM "/") + name))}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

} // namespace

QtPlatform::~QtPlatform()
{
    delete process_;
    // Widgets go before the application object; after it, nothing is left to delete.
    if (QCoreApplication::instance())
        delete viewer_;
}

void QtPlatform::setHelpViewer(const QString &program, const QString &programFolder)
{
    delete process_;
    // A program set here replaces the search in viewerProgram, and its folder also becomes an
    // in-process viewer's help folder; clearing inProcess_ lets the next request try a process
    // again.
    viewerProgram_ = program;
    programFolder_ = programFolder;
    viewerProgramSet_ = true;
    inProcess_ = false;
}

qint64 QtPlatform::helpViewerProcessId() const
{
    return process_ ? process_->processId() : 0;
}

QByteArray QtPlatform::helpViewerState() const
{
    return process_ ? process_->state() : QByteArray();
}

bool QtPlatform::helpViewerAnsweredAll() const
{
    // No process counts as having answered everything, so a run served only in-process reports
    // true.
    return !process_ || process_->answeredAll();
}

namespace {
LocalHelpViewerMaker &localHelpViewerMaker()
{
    // A null maker means no in-process viewer can be built; viewer() then returns nullptr, and
    // lines that need one are dropped.
    static LocalHelpViewerMaker maker = nullptr;
    return maker;
}
} // namespace

void setLocalHelpViewerMaker(LocalHelpViewerMaker maker)
{
    localHelpViewerMaker() = maker;
}

LocalHelpViewer *QtPlatform::inProcessViewer() const
{
    return viewer_;
}

LocalHelpViewer *QtPlatform::viewer()
{
    if (!viewer_) {
        const LocalHelpViewerMaker maker = localHelpViewerMaker();
        if (!maker)
            return nullptr;
        // Built lazily on first need, and only once; a help folder given to setHelpViewer is
        // passed on to it.
        viewer_ = maker();
        if (viewerProgramSet_)
            viewer_->setHelpFolder(programFolder_);
        // Top-level widgets outlive the application object unless deleted before it goes.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer_,
                         guard([viewer = viewer_.data()] { viewer->deleteLater(); }));
    }
    return viewer_;
}

HelpViewerProcess *QtPlatform::viewerProcess()
{
    // Once set, the process is never tried again, so the search for a program is not repeated on
    // every request.
    if (inProcess_)
        return nullptr;
    if (!process_) {
        const QString program = viewerProgramSet_ ? viewerProgram_ : viewerProgram();
        if (program.isEmpty()) {
            // A missing program is remembered here; the caller then serves the line in-process.
            inProcess_ = true;
            return nullptr;
        }
        // Owned by the application, so that the viewer ends before the application does.
        process_ = new HelpViewerProcess(program,
                                         viewerProgramSet_ ? programFolder_
                                                           : QCoreApplication::applicationDirPath(),
                                         qApp);
        // A viewer that answers nothing hands back its unanswered lines, which are replayed
        // in-process in the order they were sent.
        process_->setOnUnanswered([this](const QList<QByteArray> &lines) { serveInProcess(lines); });
    }
    return process_;
}

void QtPlatform::serveInProcess(const QList<QByteArray> &lines)
{
    inProcess_ = true;
    for (const QByteArray &line : lines) {
        // chopped(1) drops the final character, the line's end, before parsing; a line that does
        // not parse is skipped.
        const std::optional<HelpLine> parsed = parseHelpLine(line.chopped(1));
        if (!parsed)
            continue;
        // Quit starts no viewer: it goes to the one that runs.
        LocalHelpViewer *own = parsed->kind == HelpLine::Kind::Request
                                       && parsed->command == HelpCommand::Quit
                                   ? viewer_.data()
                                   : viewer();
        // A Quit with no in-process viewer yet, or any line when no maker is installed, is dropped
        // here.
        if (!own)
            continue;
        // A control line only records where the next pop-up goes; a request line carries the help
        // file, command and data.
        if (parsed->kind == HelpLine::Kind::Control)
            own->setPopupControl(parsed->control);
        else
            own->request(parsed->helpFile, parsed->command, parsed->data);
    }
}

void QtPlatform::help(const QString &helpFile, HelpCommand command, std::uint32_t data)
{
    const QByteArray line = helpRequestLine(helpFile, command, data);
    // Quit goes to both a running process and an existing in-process viewer, since earlier
    // requests may have reached either one after a fallback; an unsent Quit is never replayed.
    if (command == HelpCommand::Quit) {
        // Quit starts no viewer: it goes to whichever runs.
        if (process_ && process_->isRunning())
            process_->send(line);
        if (viewer_)
            viewer_->request(helpFile, command, data);
        return;
    }
    HelpViewerProcess *process = viewerProcess();
    // If no process can be had or the send fails, this one line is served in-process at once, and
    // serveInProcess sets inProcess_ so that later lines skip the process.
    if (!process || !process->send(line))
        serveInProcess({line});
}

void QtPlatform::setHelpPopupControl(const QRect &screenRect)
{
    const QByteArray line = helpControlLine(screenRect);
    HelpViewerProcess *process = viewerProcess();
    // The control line takes the same route as requests, so it reaches the viewer that will get
    // the pop-up request that follows.
    if (!process || !process->send(line))
        serveInProcess({line});
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

void QtPlatform::setClipboardTable(const QString &text, const QString &html)
{
    // The clipboard takes ownership of the QMimeData, so it is not deleted here; one object
    // carries both forms so that they replace the clipboard together.
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
}

void QtPlatform::setClipboardImage(const QImage &image)
{
    QApplication::clipboard()->setImage(image);
}

void QtPlatform::tell(QWidget *window, const QString &text)
{
    showStatusNote(window, text);
}

void QtPlatform::tellScreenReader(QAccessibleEvent &event)
{
    QAccessible::updateAccessibility(&event);
}

namespace {
// Null until setPrintPreview installs a preview function.
PrintPreview installedPrintPreview = nullptr;
} // namespace

void setPrintPreview(PrintPreview preview)
{
    installedPrintPreview = preview;
}

void QtPlatform::print(QWidget *parent, const QString &documentName,
                       const std::function<void(QPagedPaintDevice &device)> &paint)
{
    // Without an installed preview function, printing throws std::logic_error and nothing is
    // shown.
    if (!installedPrintPreview)
        throw std::logic_error("printing is not loaded");
    installedPrintPreview(parent, documentName, paint);
}

} // namespace kelvara
