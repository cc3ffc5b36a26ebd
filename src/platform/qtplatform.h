#pragma once

#include "platform/platform.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace kelvara {

// Prints on the desktop, as QtPlatform::print() does: Qt Print Support, which the windows bring
// along (ui/printpreview.h) and hand over here when they are loaded, so that nothing of it is
// loaded at start.
using PrintPreview = void (*)(QWidget *parent, const QString &documentName,
                              const std::function<void(QPagedPaintDevice &device)> &paint);
void setPrintPreview(PrintPreview preview);

class HelpViewerProcess;

// A help viewer in this process, which serves help when the viewer process cannot be started.
// The seam knows it by these calls only: the program installs how one is made
// (setLocalHelpViewerMaker()), so that the viewer, a library of its own, sits above the seam.
class LocalHelpViewer : public QWidget {
public:
    using QWidget::QWidget;
    // The folder a bare help file name is looked up in first.
    virtual void setHelpFolder(const QString &folder) = 0;
    // Answers one help request, as Platform::help() passes it on.
    virtual void request(const QString &helpFile, HelpCommand command, std::uint32_t argument) = 0;
    // The control (a rectangle on the screen) the next pop-up shows beside.
    virtual void setPopupControl(const QRect &screenRect) = 0;
};
// Makes the in-process viewer; null, as until one is installed, leaves help unserved when the
// viewer process cannot be started.
using LocalHelpViewerMaker = LocalHelpViewer *(*)();
void setLocalHelpViewerMaker(LocalHelpViewerMaker maker);

// The desktop as Qt presents it.
class QtPlatform final : public Platform {
public:
    QtPlatform() = default;
    // Ends the viewer process and closes the in-process viewer.
    ~QtPlatform() override;
    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    void messageBox(QWidget *parent, const QString &title, const QString &text,
                    MessageIcon icon) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    std::optional<QString> askText(QWidget *parent, const QString &title, const QString &label,
                                   const QString &suggested) override;
    std::optional<int> askChoice(QWidget *parent, const QString &title, const QString &label,
                                 const QStringList &items, int current) override;
    SaveChoice askSaveChanges(QWidget *parent, const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const FileDialogOptions &options) override;
    QString saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void setClipboardTable(const QString &text, const QString &html) override;
    void setClipboardImage(const QImage &image) override;
    void print(QWidget *parent, const QString &documentName,
               const std::function<void(QPagedPaintDevice &device)> &paint) override;
    void tell(QWidget *window, const QString &text) override;
    void tellScreenReader(QAccessibleEvent &event) override;
    void showModal(QWidget *window) override;
    // Drives the program's help viewer, a process of its own (kelvara-help, helpviewerprocess.h)
    // so that it takes input whatever window is modal: started at the first request that shows
    // something, and again at the next such request after it has ended. When it cannot be
    // started, the viewer in this process that the program installs (setLocalHelpViewerMaker())
    // serves help instead, so that help never fails unseen.
    void help(const QString &helpFile, HelpCommand command, std::uint32_t data) override;
    void setHelpPopupControl(const QRect &screenRect) override;

    // The viewer program to start and the program folder it looks help files up from; unless
    // set, kelvara-help beside the program or in the library folder, and the program's folder.
    // An empty program, or one that cannot be started, leaves help to the in-process viewer.
    void setHelpViewer(const QString &program, const QString &programFolder);
    // The viewer process's id while it runs, else 0.
    qint64 helpViewerProcessId() const;
    // The viewer process's answer to the last line it has answered (helpprotocol.h).
    QByteArray helpViewerState() const;
    // True unless the viewer process has lines still to answer.
    bool helpViewerAnsweredAll() const;
    // The viewer of this process, used when the viewer process cannot be; null until then.
    LocalHelpViewer *inProcessViewer() const;

private:
    // The viewer of this process, created at the first request that needs it; null while no
    // maker is installed.
    LocalHelpViewer *viewer();
    // The viewer process, unless help has gone to the in-process viewer.
    HelpViewerProcess *viewerProcess();
    // Serves lines meant for the viewer process with the in-process viewer.
    void serveInProcess(const QList<QByteArray> &lines);

    QString viewerProgram_;
    QString programFolder_;
    bool viewerProgramSet_ = false;
    bool inProcess_ = false; // the viewer process could not be started: help stays in-process
    QPointer<LocalHelpViewer> viewer_;
    QPointer<HelpViewerProcess> process_;
};

} // namespace kelvara
