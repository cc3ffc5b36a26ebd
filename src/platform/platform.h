#pragma once
// The seam between the program and the desktop: message boxes, the beep, the clipboard, file
// dialogs and help requests all go through platform(). The program runs on QtPlatform; tests
// install a RecordingPlatform (tests/support/recordingplatform.h) that answers questions and records what a user would have seen.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QAccessibleEvent;
class QImage;
class QPagedPaintDevice;
class QWidget;

namespace kelvara {

enum class MessageIcon { Error, Stop, Warning, Information, Question };

// The answer to a question about changes not yet saved.
enum class SaveChoice { Save, Discard, Cancel };

// The help viewer's commands, numbered as the help interface the program was written for.
enum class HelpCommand : int {
    Context = 1,      // the topic with a context number
    Quit = 2,         // close the viewer for this help file
    ContextPopup = 8, // the topic with a context number as a pop-up
    Finder = 11,      // the contents page
    SetPopupPos = 13, // where the next pop-up goes: x in the low 16 bits, y in the high 16 bits
};

// A screen point as a help request carries it; each coordinate keeps its low 16 bits, so
// negative coordinates of a screen left of or above the primary one survive the round trip.
std::uint32_t packHelpPoint(QPoint point);
QPoint unpackHelpPoint(std::uint32_t data);

// What a file open or save dialog offers.
struct FileDialogOptions {
    QStringList filters;   // "Motor data (*.mot)", ...; the first is chosen at first
    QString defaultSuffix; // added to a name typed without one ("mot")
    QString initialFolder = {};
    QString title = {}; // the dialog's title; empty: the platform's own ("Open", "Save As")
    QString suggestedName = {}; // a save dialog's name box at first ("Busbar Rating.pdf")
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box with a single OK button; returns when it is closed.
    virtual void messageBox(QWidget *parent, const QString &title, const QString &text,
                            MessageIcon icon) = 0;
    // A modal question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // A modal question for a line of text, `label` beside its box, which holds `suggested` at
    // first; the text given, or nothing when the user cancelled.
    virtual std::optional<QString> askText(QWidget *parent, const QString &title,
                                           const QString &label, const QString &suggested) = 0;
    // A modal question for one of `items`, shown in a list that holds `current` at first; the
    // index chosen, or nothing when the user cancelled.
    virtual std::optional<int> askChoice(QWidget *parent, const QString &title,
                                         const QString &label, const QStringList &items,
                                         int current) = 0;
    // A modal question about changes not yet saved, with Save, Discard and Cancel buttons.
    virtual SaveChoice askSaveChanges(QWidget *parent, const QString &title,
                                      const QString &text) = 0;
    // The file the user chose to open, or an empty string when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    // The file the user chose to save to, after confirming the overwrite of an existing one; an
    // empty string when the dialog was cancelled.
    virtual QString saveFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // A table on the clipboard in two forms at once: `text` as text/plain (tab-separated) and
    // `html` as text/html, so that a spreadsheet or a word processor pastes a table.
    virtual void setClipboardTable(const QString &text, const QString &html) = 0;
    virtual void setClipboardImage(const QImage &image) = 0;
    // Prints a document named `documentName`: on the desktop a print preview whose commands
    // the keyboard reaches (ui/printpreview.h), whose Print… button opens the print dialog.
    // `paint` lays the document out on the pages of the device it is given, at that device's
    // page size, as often as the preview needs.
    virtual void print(QWidget *parent, const QString &documentName,
                       const std::function<void(QPagedPaintDevice &device)> &paint) = 0;
    // Tells the user in words that a command of `window` is done ("Results copied to the
    // clipboard"): a note at the foot of the window for a few seconds, which a screen reader
    // hears as an alert (platform/statusnote.h).
    virtual void tell(QWidget *window, const QString &text) = 0;
    // Passes on to a screen reader an event of the program's own (a command's alert, the focus
    // moving within a control): on the desktop through the toolkit, which delivers it while a
    // screen reader listens. The toolkit's own events go their own way.
    virtual void tellScreenReader(QAccessibleEvent &event) = 0;
    // Shows `window` modal: on the desktop the call returns when the window is closed; the
    // recorder shows it and returns at once, so a test can work the window and close it.
    virtual void showModal(QWidget *window) = 0;
    // A request to the help viewer for the help file `helpFile`; `data` as the command needs
    // (a context number, a packed point, or 0). A missing file is the viewer's to report.
    virtual void help(const QString &helpFile, HelpCommand command, std::uint32_t data) = 0;
    // The control, on the screen, that the next pop-up topic explains: the viewer shows that
    // pop-up beside it rather than over it. A viewer that cannot use it keeps to the point of
    // the pop-up position request, which follows this call.
    virtual void setHelpPopupControl(const QRect &screenRect) { Q_UNUSED(screenRect) }
};

// The platform in use: QtPlatform unless a test installed another.
Platform &platform();
// Installs `replacement` (not owned); nullptr restores QtPlatform.
void setPlatform(Platform *replacement);

// A numeric field's entry error: the beep (when asked for), then a modal "Error" box with the
// error icon, unless the message is empty.
void showEntryError(QWidget *parent, const QString &message, bool beep);

// The help context number of a control, used by the help key; 0 means none.
void setHelpContext(QWidget *control, int context);
int helpContext(const QWidget *control);
// The control whose help context the help key uses: `control` itself or its nearest container,
// up to and including its window, with a non-zero context; nullptr when there is none.
QWidget *helpContextSource(QWidget *control);
// A window marked for pop-up help shows the help key's topic beside the control; other windows
// open it in the help viewer's window. The mark is the window's context-help title button.
void markForPopupHelp(QWidget *window);
bool usesPopupHelp(const QWidget *window);

} // namespace kelvara
