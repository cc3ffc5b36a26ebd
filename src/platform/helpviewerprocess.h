#pragma once
// The help viewer in a process of its own (kelvara-help), so that it takes input whatever window
// of the program is modal: a modal window blocks every window of its own process, not those of
// another. The program starts the viewer at the first request and hands it one end of a
// connected pair of local sockets, over which it sends the lines of helpprotocol.h; the viewer
// answers each line with its state. The viewer ends when that connection closes, which the
// system does for the program however the program ends, and it is told to end when the program
// dies as well. A viewer that has not answered its first line within a few seconds (it started
// but hangs) is ended, and its lines are served another way, as those of one that could not
// start.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QProcess;
class QTimer;

namespace kelvara {

class LineConnection;

class HelpViewerProcess : public QObject {
public:
    // `program` is the viewer to start, `programFolder` the folder it looks help files up from.
    HelpViewerProcess(const QString &program, const QString &programFolder,
                      QObject *parent = nullptr);
    // Closes the connection, so that the viewer ends; one that does not is ended.
    ~HelpViewerProcess() override;
    HelpViewerProcess(const HelpViewerProcess &) = delete;
    HelpViewerProcess &operator=(const HelpViewerProcess &) = delete;

    // Sends `line`, starting the viewer first unless it runs; false when it cannot be started.
    bool send(const QByteArray &line);
    bool isRunning() const;
    // The viewer's process id while it runs, else 0.
    qint64 processId() const;
    // The viewer's answer to the last line it has answered, empty before the first.
    QByteArray state() const { return state_; }
    // True when the viewer has answered every line sent to it.
    bool answeredAll() const { return unanswered_.isEmpty(); }

    // Called with the lines sent to a viewer that ended without answering any line of its run
    // (it could not start up), or that answered none in kAnswerTime, so that they can be served
    // another way.
    void setOnUnanswered(std::function<void(const QList<QByteArray> &)> handler)
    {
        onUnanswered_ = std::move(handler);
    }

    // Ends the viewer: closes the connection and waits a little for it, then kills it.
    void stop();

    // How long a viewer just started may take to answer its first line.
    static constexpr int kAnswerTime = 5000; // ms

private:
    bool start();
    void readAnswers();
    void ended();
    // The first line has waited kAnswerTime: a viewer that has still answered nothing is ended.
    void noAnswer();

    QString program_;
    QString programFolder_;
    QProcess *process_ = nullptr;
    LineConnection *connection_ = nullptr;
    QTimer *answerTime_ = nullptr;
    QList<QByteArray> unanswered_; // sent to this run of the viewer and not yet answered
    bool answered_ = false;        // this run of the viewer has answered a line
    QByteArray state_;
    std::function<void(const QList<QByteArray> &)> onUnanswered_;
};

} // namespace kelvara
