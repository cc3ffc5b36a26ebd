#pragma once

#include "platform/platform.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QWidget>

namespace kelvara {

// A platform for tests: records every message box and beep, and keeps its own clipboard. While
// it lives it is the installed platform.
class RecordingPlatform final : public Platform {
public:
    struct Message {
        QString title;
        QString text;
        MessageIcon icon;
    };

    RecordingPlatform() { setPlatform(this); }
    ~RecordingPlatform() override { setPlatform(nullptr); }
    RecordingPlatform(const RecordingPlatform &) = delete;
    RecordingPlatform &operator=(const RecordingPlatform &) = delete;

    void messageBox(QWidget *, const QString &title, const QString &text,
                    MessageIcon icon) override
    {
        messages.append({title, text, icon});
    }
    void beep() override { ++beeps; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    void showModal(QWidget *window) override
    {
        modalWindows.append(window->objectName());
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }

    void clear()
    {
        messages.clear();
        beeps = 0;
    }

    QList<Message> messages;
    int beeps = 0;
    QString clipboard;
    QStringList modalWindows;
};

} // namespace kelvara
