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
    struct Question {
        QString title;
        QString text;
        bool answer;
    };
    struct FileDialog {
        bool save;
        FileDialogOptions options;
        QString chosen;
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
    // Answers with the next of `answers`, or No when none is left.
    bool askYesNo(QWidget *, const QString &title, const QString &text) override
    {
        const bool answer = answers.isEmpty() ? false : answers.takeFirst();
        questions.append({title, text, answer});
        return answer;
    }
    // Each dialog is answered with the next of `chosenFiles`, or cancelled when none is left.
    QString openFileName(QWidget *, const FileDialogOptions &options) override
    {
        return chooseFile(false, options);
    }
    QString saveFileName(QWidget *, const FileDialogOptions &options) override
    {
        return chooseFile(true, options);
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
        questions.clear();
        answers.clear();
        fileDialogs.clear();
        chosenFiles.clear();
    }

    QList<Message> messages;
    QList<Question> questions;
    QList<bool> answers;
    QList<FileDialog> fileDialogs;
    QStringList chosenFiles;
    int beeps = 0;
    QString clipboard;
    QStringList modalWindows;

private:
    QString chooseFile(bool save, const FileDialogOptions &options)
    {
        const QString chosen = chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        fileDialogs.append({save, options, chosen});
        return chosen;
    }
};

} // namespace kelvara
