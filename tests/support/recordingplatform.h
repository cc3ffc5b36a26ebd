#pragma once

#include "platform/platform.h"
#include "platform/statusnote.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPdfWriter>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QWidget>

#include <optional>

namespace kelvara {

// A platform for tests and for the screenshot tool: records every message box, beep and help
// request, and keeps its own clipboard. While it lives it is the installed platform. Not part of
// the program: it is linked only through kelvara_recording_platform (tests/support/CMakeLists.txt).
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
    struct TextQuestion {
        QString title;
        QString label;
        QString suggested;
        std::optional<QString> answer;
    };
    struct ChoiceQuestion {
        QString title;
        QString label;
        QStringList items;
        int current;
        std::optional<int> answer;
    };
    struct SaveQuestion {
        QString title;
        QString text;
        SaveChoice answer;
    };
    struct FileDialog {
        bool save;
        FileDialogOptions options;
        QString chosen;
    };
    struct HelpRequest {
        QString helpFile;
        HelpCommand command;
        std::uint32_t data;

        bool operator==(const HelpRequest &) const = default;
        // "Context 3 Kelvara.HLP", for readable comparisons in tests.
        QString text() const
        {
            const char *name = "?";
            switch (command) {
            case HelpCommand::Context: name = "Context"; break;
            case HelpCommand::Quit: name = "Quit"; break;
            case HelpCommand::ContextPopup: name = "ContextPopup"; break;
            case HelpCommand::Finder: name = "Finder"; break;
            case HelpCommand::SetPopupPos: name = "SetPopupPos"; break;
            }
            return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(name)).arg(data).arg(helpFile);
        }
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
    // Answers with the next of `textAnswers`, or cancels when none is left.
    std::optional<QString> askText(QWidget *, const QString &title, const QString &label,
                                   const QString &suggested) override
    {
        std::optional<QString> answer;
        if (!textAnswers.isEmpty())
            answer = textAnswers.takeFirst();
        textQuestions.append({title, label, suggested, answer});
        return answer;
    }
    // Answers with the next of `choiceAnswers`, or cancels when none is left.
    std::optional<int> askChoice(QWidget *, const QString &title, const QString &label,
                                 const QStringList &items, int current) override
    {
        std::optional<int> answer;
        if (!choiceAnswers.isEmpty())
            answer = choiceAnswers.takeFirst();
        choiceQuestions.append({title, label, items, current, answer});
        return answer;
    }
    // Answers with the next of `saveChoices`, or Cancel when none is left.
    SaveChoice askSaveChanges(QWidget *, const QString &title, const QString &text) override
    {
        const SaveChoice answer = saveChoices.isEmpty() ? SaveChoice::Cancel
                                                        : saveChoices.takeFirst();
        saveQuestions.append({title, text, answer});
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
    void setClipboardText(const QString &text) override
    {
        clipboard = text;
        clipboardHtml.clear();
        clipboardImage = {};
    }
    void setClipboardTable(const QString &text, const QString &html) override
    {
        clipboard = text;
        clipboardHtml = html;
        clipboardImage = {};
    }
    void setClipboardImage(const QImage &image) override
    {
        clipboard.clear();
        clipboardHtml.clear();
        clipboardImage = image;
    }
    // Prints into a PDF kept in `printed`, so that a test can read what the printer got.
    void print(QWidget *, const QString &documentName,
               const std::function<void(QPagedPaintDevice &device)> &paint) override
    {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setTitle(documentName);
            paint(writer);
        }
        printed.append({documentName, pdf});
    }
    // Records the words, and shows them in the window's note as the desktop does: the note is
    // the window's own.
    void tell(QWidget *window, const QString &text) override
    {
        told.append({window ? window->objectName() : QString(), text});
        if (window)
            showStatusNote(window, text);
    }
    // Records what a screen reader hears of the event, and passes it on as the desktop does.
    void tellScreenReader(QAccessibleEvent &event) override
    {
        Heard heard{event.type(), QAccessible::NoRole, {}, event.object(), 0};
        if (QAccessibleInterface *face = event.accessibleInterface()) {
            heard.role = face->role();
            heard.name = face->text(QAccessible::Name);
            heard.id = QAccessible::uniqueId(face);
        }
        screenReader.append(heard);
        QAccessible::updateAccessibility(&event);
    }
    void showModal(QWidget *window) override
    {
        modalWindows.append(window->objectName());
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
    void help(const QString &helpFile, HelpCommand command, std::uint32_t data) override
    {
        helpRequests.append({helpFile, command, data});
    }
    // Kept apart from the help requests, which stay as the help interface numbers them.
    void setHelpPopupControl(const QRect &screenRect) override
    {
        helpPopupControls.append(screenRect);
    }
    QStringList helpRequestTexts() const
    {
        QStringList texts;
        for (const HelpRequest &request : helpRequests)
            texts << request.text();
        return texts;
    }

    void clear()
    {
        messages.clear();
        beeps = 0;
        questions.clear();
        answers.clear();
        textQuestions.clear();
        textAnswers.clear();
        choiceQuestions.clear();
        choiceAnswers.clear();
        saveQuestions.clear();
        saveChoices.clear();
        fileDialogs.clear();
        chosenFiles.clear();
        helpRequests.clear();
        helpPopupControls.clear();
        printed.clear();
        told.clear();
        screenReader.clear();
    }

    QList<Message> messages;
    QList<Question> questions;
    QList<bool> answers;
    QList<TextQuestion> textQuestions;
    QStringList textAnswers;
    QList<ChoiceQuestion> choiceQuestions;
    QList<int> choiceAnswers;
    QList<SaveQuestion> saveQuestions;
    QList<SaveChoice> saveChoices;
    QList<FileDialog> fileDialogs;
    QStringList chosenFiles;
    int beeps = 0;
    QString clipboard;     // text/plain
    QString clipboardHtml; // text/html, when the clipboard holds a table
    QImage clipboardImage;
    struct PrintJob {
        QString documentName;
        QByteArray pdf;
    };
    QList<PrintJob> printed;
    QStringList modalWindows;
    struct Note {
        QString window; // its object name
        QString text;
        bool operator==(const Note &) const = default;
    };
    QList<Note> told; // what tell() said, in order
    struct Heard {
        QAccessible::Event type;
        QAccessible::Role role; // of the event's object, when it was told
        QString name;
        QPointer<QObject> object; // null for a part of a control (a link of a text)
        QAccessible::Id id;
    };
    QList<Heard> screenReader; // the events of the program's own a screen reader was told of
    // The events of one type a screen reader was told of, in order.
    QList<Heard> heard(QAccessible::Event type) const
    {
        QList<Heard> found;
        for (const Heard &event : screenReader) {
            if (event.type == type)
                found << event;
        }
        return found;
    }
    QList<HelpRequest> helpRequests;
    QList<QRect> helpPopupControls;

private:
    QString chooseFile(bool save, const FileDialogOptions &options)
    {
        const QString chosen = chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        fileDialogs.append({save, options, chosen});
        return chosen;
    }
};

} // namespace kelvara
