#include "platform/qtplatform.h"

#include "platform/guard.h"
#include "platform/helpprotocol.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QEventLoop>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QMessageBox>
#include <QWidget>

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
    return QMessageBox::NoIcon;
}
// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop &loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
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
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    HideWatcher watcher(window, loop);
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
    return box.exec() == QMessageBox::Yes;
}

namespace {

QString chooseFile(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setDirectory(options.initialFolder);
    // The save dialog asks before it overwrites a file (the toolkit's default, stated here).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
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

constexpr const char *kViewerProgram = "kelvara-help";

// The viewer lies beside the program in the build tree, and in the library folder installed.
QString viewerProgram()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(kViewerProgram);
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
    delete viewer_;
}

void QtPlatform::setHelpViewer(const QString &program, const QString &programFolder)
{
    viewerProgram_ = program;
    programFolder_ = programFolder;
}

qint64 QtPlatform::helpViewerProcessId() const
{
    return viewer_ && viewer_->state() == QLocalSocket::ConnectedState ? viewerProcessId_ : 0;
}

bool QtPlatform::connectViewer()
{
    if (viewer_ && viewer_->state() == QLocalSocket::ConnectedState)
        return true;
    delete viewer_;
    viewerProcessId_ = 0;
    const QString program = viewerProgram_.isEmpty() ? viewerProgram() : viewerProgram_;
    const QString programFolder = programFolder_.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : programFolder_;
    const QString server = helpServerName(QCoreApplication::applicationPid());
    qint64 processId = 0;
    if (program.isEmpty()
        || !QProcess::startDetached(program,
                                    {QStringLiteral("--server"), server,
                                     QStringLiteral("--program-folder"), programFolder},
                                    {}, &processId)) {
        messageBox(nullptr, QStringLiteral("Help"),
                   QStringLiteral("The help viewer %1 could not be started: install Kelvara "
                                  "Calculations again.")
                       .arg(QString::fromLatin1(kViewerProgram)),
                   MessageIcon::Error);
        return false;
    }
    // Owned by the application, so that it goes before the application does.
    auto *socket = new QLocalSocket(qApp);
    // The viewer needs a moment to listen; a viewer that never does is given up after a few
    // seconds rather than holding the program.
    const QDeadlineTimer deadline(3000);
    for (;;) {
        socket->connectToServer(server);
        if (socket->waitForConnected(200))
            break;
        if (deadline.hasExpired()) {
            delete socket;
            messageBox(nullptr, QStringLiteral("Help"),
                       QStringLiteral("The help viewer %1 did not answer.")
                           .arg(QString::fromLatin1(kViewerProgram)),
                       MessageIcon::Error);
            return false;
        }
        socket->abort();
        QThread::msleep(50);
    }
    QObject::connect(socket, &QLocalSocket::readyRead, socket, guard([this, socket] {
                         while (socket->canReadLine())
                             viewerState_ = socket->readLine().chopped(1);
                     }));
    viewer_ = socket;
    viewerProcessId_ = processId;
    return true;
}

void QtPlatform::sendToViewer(const QByteArray &line)
{
    viewer_->write(line);
    viewer_->flush();
}

void QtPlatform::help(const QString &helpFile, HelpCommand command, std::uint32_t data)
{
    const bool connected = viewer_ && viewer_->state() == QLocalSocket::ConnectedState;
    if (!connected && command == HelpCommand::Quit)
        return;
    if (!connectViewer())
        return;
    sendToViewer(helpRequestLine(helpFile, command, data));
    // At the program's end no event loop runs any more to send it.
    if (command == HelpCommand::Quit)
        viewer_->waitForBytesWritten(1000);
}

void QtPlatform::setHelpPopupControl(const QRect &screenRect)
{
    if (connectViewer())
        sendToViewer(helpControlLine(screenRect));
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

} // namespace kelvara
