#include "platform/helpviewerprocess.h"

#include "platform/guard.h"
#include "platform/helpprotocol.h"
#include "platform/lineconnection.h"

#include <QProcess>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvara {

HelpViewerProcess::HelpViewerProcess(const QString &program, const QString &programFolder,
                                     QObject *parent)
    : QObject(parent)
    , program_(program)
    , programFolder_(programFolder)
    , answerTime_(new QTimer(this))
{
    answerTime_->setSingleShot(true);
    answerTime_->setInterval(kAnswerTime);
    QObject::connect(answerTime_, &QTimer::timeout, this, guard([this] { noAnswer(); }));
}

HelpViewerProcess::~HelpViewerProcess()
{
    stop();
}

bool HelpViewerProcess::isRunning() const
{
    return process_ && process_->state() == QProcess::Running && connection_
           && connection_->isOpen();
}

qint64 HelpViewerProcess::processId() const
{
    return isRunning() ? process_->processId() : 0;
}

bool HelpViewerProcess::send(const QByteArray &line)
{
    if (!isRunning() && !start())
        return false;
    unanswered_ << line;
    connection_->write(line);
    if (!answered_ && !answerTime_->isActive())
        answerTime_->start();
    return true;
}

bool HelpViewerProcess::start()
{
    stop();
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const int programEnd = ends[0];
    const int viewerEnd = ends[1];

    auto *process = new QProcess(this);
    process->setProgram(program_);
    process->setArguments({QStringLiteral("--connection"), QString::number(kHelpViewerConnection),
                           QStringLiteral("--program-folder"), programFolder_});
    // Nothing the viewer prints may hold it up on a full pipe, nor keep open a pipe that
    // whoever started the program waits on to close.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // In the new process, before the viewer program runs (only calls that are safe there): its
    // end of the connection at the agreed descriptor, kept open across the program's start, and
    // an end to the viewer when the program that started it dies.
    process->setChildProcessModifier([viewerEnd] {
        if (viewerEnd == kHelpViewerConnection)
            ::fcntl(viewerEnd, F_SETFD, 0);
        else
            ::dup2(viewerEnd, kHelpViewerConnection);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process->start();
    const bool started = process->waitForStarted(5000);
    ::close(viewerEnd);
    auto *connection = new LineConnection(programEnd, this);
    if (!started || !connection->isOpen()) {
        delete connection;
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
        delete process;
        return false;
    }
    process_ = process;
    connection_ = connection;
    connection->onReadyRead = guard([this] { readAnswers(); });
    connection->onDisconnected = guard([this] { ended(); });
    QObject::connect(process, &QProcess::finished, this, guard([this] { ended(); }));
    return true;
}

void HelpViewerProcess::readAnswers()
{
    while (connection_ && connection_->canReadLine()) {
        const QByteArray answer = connection_->readLine().chopped(1);
        if (!answer.startsWith('?')) // a line the viewer did not understand
            state_ = answer;
        answered_ = true;
        answerTime_->stop();
        if (!unanswered_.isEmpty())
            unanswered_.removeFirst();
    }
}

void HelpViewerProcess::noAnswer()
{
    if (!process_ || answered_)
        return;
    const QList<QByteArray> lost = unanswered_;
    // It would not notice the connection closing either: it is ended at once.
    process_->kill();
    stop();
    if (!lost.isEmpty() && onUnanswered_)
        onUnanswered_(lost);
}

void HelpViewerProcess::ended()
{
    if (!process_)
        return;
    // The process may be seen to end before its last answers are read: read them now, up to
    // the end of the connection.
    connection_->onReadyRead = nullptr;
    connection_->onDisconnected = nullptr;
    while (connection_->waitForReadyRead(200)) {
    }
    readAnswers();
    QList<QByteArray> lost = unanswered_;
    const bool answered = answered_;
    stop();
    // A viewer that ended with lines on their way (it died, and nobody noticed before they
    // were sent) passes them to a new run, save a Quit, which has nothing left to close; one
    // that never answered could not start up.
    if (answered) {
        lost.removeIf([](const QByteArray &line) {
            const std::optional<HelpLine> parsed = parseHelpLine(line.chopped(1));
            return parsed && parsed->kind == HelpLine::Kind::Request
                   && parsed->command == HelpCommand::Quit;
        });
        for (const QByteArray &line : std::as_const(lost)) {
            if (!send(line))
                break;
        }
        if (lost.isEmpty() || isRunning())
            return;
    }
    if (!lost.isEmpty() && onUnanswered_)
        onUnanswered_(lost);
}

void HelpViewerProcess::stop()
{
    if (connection_) {
        connection_->onReadyRead = nullptr;
        connection_->onDisconnected = nullptr;
        connection_->close();
        connection_->deleteLater();
        connection_ = nullptr;
    }
    if (process_) {
        process_->disconnect(this);
        // Without the connection the viewer ends by itself; one that does not is ended.
        if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(2000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
        process_->deleteLater();
        process_ = nullptr;
    }
    unanswered_.clear();
    answered_ = false;
    answerTime_->stop();
}

} // namespace kelvara
