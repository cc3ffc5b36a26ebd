#pragma once

#include "platform/platform.h"

#include <QByteArray>
#include <QPointer>

class QLocalSocket;

namespace kelvara {

// The desktop as Qt presents it.
class QtPlatform final : public Platform {
public:
    QtPlatform() = default;
    // Closes the connection to the viewer, which then ends.
    ~QtPlatform() override;
    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    void messageBox(QWidget *parent, const QString &title, const QString &text,
                    MessageIcon icon) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const FileDialogOptions &options) override;
    QString saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void showModal(QWidget *window) override;
    // Drives the program's help viewer, a process of its own (kelvara-help) so that it takes
    // input whatever window is modal: started at the first request that shows something, and
    // again at the next such request after it has ended.
    void help(const QString &helpFile, HelpCommand command, std::uint32_t data) override;
    void setHelpPopupControl(const QRect &screenRect) override;

    // The viewer program to start and the program folder it looks help files up from; unless
    // set, kelvara-help beside the program or in the library folder, and the program's folder.
    void setHelpViewer(const QString &program, const QString &programFolder);
    // The viewer's process id while it is connected, else 0.
    qint64 helpViewerProcessId() const;
    // The viewer's answer to the last request it has answered (helpprotocol.h), empty before.
    QByteArray helpViewerState() const { return viewerState_; }

private:
    // Starts the viewer unless it is connected; false when it could not be reached.
    bool connectViewer();
    void sendToViewer(const QByteArray &line);

    QString viewerProgram_;
    QString programFolder_;
    QPointer<QLocalSocket> viewer_;
    qint64 viewerProcessId_ = 0;
    QByteArray viewerState_;
};

} // namespace kelvara
