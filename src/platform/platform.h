#pragma once
// The seam between the program and the desktop: message boxes, the beep, the clipboard, file
// dialogs and help requests all go through platform(). The program runs on QtPlatform; tests
// install a RecordingPlatform that answers questions and records what a user would have seen.

#include <QString>
#include <QStringList>

class QWidget;

namespace kelvara {

enum class MessageIcon { Error, Stop, Warning, Information, Question };

// What a file open or save dialog offers.
struct FileDialogOptions {
    QStringList filters;   // "Motor data (*.mot)", ...; the first is chosen at first
    QString defaultSuffix; // added to a name typed without one ("mot")
    QString initialFolder;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box with a single OK button; returns when it is closed.
    virtual void messageBox(QWidget *parent, const QString &title, const QString &text,
                            MessageIcon icon) = 0;
    // A modal question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // The file the user chose to open, or an empty string when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    // The file the user chose to save to, after confirming the overwrite of an existing one; an
    // empty string when the dialog was cancelled.
    virtual QString saveFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // Shows `window` modal: on the desktop the call returns when the window is closed; the
    // recorder shows it and returns at once, so a test can work the window and close it.
    virtual void showModal(QWidget *window) = 0;
};

// The platform in use: QtPlatform unless a test installed another.
Platform &platform();
// Installs `replacement` (not owned); nullptr restores QtPlatform.
void setPlatform(Platform *replacement);

// A numeric field's entry error: the beep (when asked for), then a modal "Error" box with the
// error icon, unless the message is empty.
void showEntryError(QWidget *parent, const QString &message, bool beep);

// The help context number of a control, used by the help key.
void setHelpContext(QWidget *control, int context);
int helpContext(const QWidget *control);

} // namespace kelvara
