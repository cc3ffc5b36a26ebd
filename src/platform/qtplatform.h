#pragma once

#include "platform/platform.h"

namespace kelvara {

// The desktop as Qt presents it.
class QtPlatform final : public Platform {
public:
    void messageBox(QWidget *parent, const QString &title, const QString &text,
                    MessageIcon icon) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void showModal(QWidget *window) override;
};

} // namespace kelvara
