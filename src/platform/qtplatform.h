#pragma once

#include "platform/platform.h"

#include <QPointer>

namespace kelvara {

class HelpViewer;

// The desktop as Qt presents it.
class QtPlatform final : public Platform {
public:
    void messageBox(QWidget *parent, const QString &title, const QString &text,
                    MessageIcon icon) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const FileDialogOptions &options) override;
    QString saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void setClipboardTable(const QString &text, const QString &html) override;
    void setClipboardImage(const QImage &image) override;
    void print(QWidget *parent, const QString &documentName,
               const std::function<void(QPagedPaintDevice &device)> &paint) override;
    void showModal(QWidget *window) override;
    // Drives the program's own help viewer, created at the first request that shows something
    // and deleted when the program ends.
    void help(const QString &helpFile, HelpCommand command, std::uint32_t data) override;
    void setHelpPopupControl(const QRect &screenRect) override;

private:
    // The help viewer, created at the first request that needs it.
    HelpViewer &viewer();

    QPointer<HelpViewer> viewer_;
};

} // namespace kelvara
