#pragma once

#include "platform/platform.h"

namespace kelvara {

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
    void showModal(QWidget *window) override;
};

} // namespace kelvara
