#pragma once
// The program's help viewer: a window of its own that opens a help file by name (helpfile.h)
// and shows its contents page or a topic, and a pop-up that shows a topic beside a control.
// It answers the help requests of the platform seam, one call per request.
// Beside the page, a finder of three tabs leads to the topics: Contents (the contents page's
// groups and links), Index (the topics' keywords, narrowed to those that begin with the typed
// letters, whatever their case) and Find (the topics holding every typed word; the topic opens
// with those words marked). Escape closes the viewer; it keeps its size and place for the run.

#include "core/colourscheme.h"
#include "helpviewer/helpfile.h"
#include "platform/platform.h"
#include "platform/qtplatform.h"
#include "platform/windowaccess.h"

#include <QFrame>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace kelvara {

// A topic shown in a small window beside a control. It takes the keyboard focus while shown,
// so that a screen reader reads it: its accessible name is the topic's title and its description
// the topic's text. Any key, a click on it or a click outside it closes it.
class HelpPopup : public QFrame {
    Q_OBJECT

public:
    explicit HelpPopup(QWidget *parent = nullptr);

    // Shows the topic `title` (`html`) with the pop-up's top-left corner at `screenPoint`, moved
    // in only as far as keeps it on the screen.
    void showAt(QPoint screenPoint, const QString &title, const QString &html);
    // Shows the topic beside `control` (a rectangle on the screen): below it, or above it when
    // there is no room below, else on the side with the most room; always on the screen that
    // holds the control, and clear of the control whenever that screen has room for it.
    void showBeside(const QRect &control, const QString &title, const QString &html);
    QString html() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The tool tips' colours of the palette, as the pop-up's window and text colours.
    void useToolTipColours();
    // Sets the topic and shows the pop-up, so that its frame's size is known.
    void showTopic(const QString &title, const QString &html);

    QLabel *text_ = nullptr;
};

// A window of its own beside the program's: a screen reader announces it as a frame. It opens
// with the focus on its first control in tab order. The program's own viewer too, when the
// viewer process cannot be started (installLocalHelpViewer()).
class HelpViewer : public LocalHelpViewer {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Where bare help file names are looked for; the program's own folder unless set.
    void setHelpFolder(const QString &folder) override { helpFolder_ = folder; }

    void request(const QString &helpFile, HelpCommand command, std::uint32_t argument) override;
    // The control, on the screen, that the next pop-up topic explains: that pop-up is shown
    // beside it instead of at the pop-up position, and the rectangle is then forgotten.
    void setPopupControl(const QRect &screenRect) override { popupControl_ = screenRect; }

    // The id of the page on show ("contents", "topic-3"), empty while a message is shown.
    QString currentPage() const;
    QTextBrowser *browser() const { return browser_; }
    HelpPopup *popup() const { return popup_; }
    QTabWidget *finder() const { return finder_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Up and Down in a finder's line edit move in the list below it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The page on show follows the palette into its colour scheme.
    void changeEvent(QEvent *event) override;

private:
    struct Searchable {
        QString id;
        QString title;
        QString text; // the page as the viewer shows it, in plain text
    };

    void createControls();
    QWidget *createFinder();
    void connectEvents();

    // Loads the named file; when it cannot, shows why in the window and returns false.
    bool open(const QString &helpFile);
    void showWindow();
    void showPage(const QString &id);
    void showMessage(const QString &title, const QString &text);
    void showPopup(const QString &helpFile, int context);
    void quit(const QString &helpFile);
    void navigate(int step);
    void updateButtons();
    void linkClicked(const QUrl &url);

    void fillFinder();
    void fillContents();
    void narrowIndex();
    void indexEntryChosen();
    // The focus in the box of the finder's tab on show: the keyword, the words to find, or the
    // contents.
    void focusFinderBox();
    void openIndexEntry();
    void openIndexTopic(QListWidgetItem *item);
    void findTopics();
    void openFoundTopic(QListWidgetItem *item);
    void markWords(const QStringList &words);
    // The help file's style sheet in the colour scheme of the page's background.
    QString topicStyleSheet() const;
    const ColourScheme &pageScheme() const;

    QString helpFolder_;
    QString fileName_; // the name the file was last asked for by
    QString filePath_;
    std::optional<HelpFile> file_;
    QStringList history_;
    qsizetype position_ = -1;
    std::optional<QPoint> popupPosition_;
    std::optional<QRect> popupControl_;
    QList<HelpFile::IndexEntry> index_;
    QList<Searchable> searchable_;
    std::optional<QRect> placement_; // where the user left the window when it was last hidden

    QToolButton *contentsButton_ = nullptr;
    QToolButton *backButton_ = nullptr;
    QToolButton *forwardButton_ = nullptr;
    QTextBrowser *browser_ = nullptr;
    HelpPopup *popup_ = nullptr;
    QTabWidget *finder_ = nullptr;
    QTreeWidget *contentsTree_ = nullptr;
    QLineEdit *indexKeyword_ = nullptr;
    QListWidget *indexEntries_ = nullptr;
    QLabel *indexTopicsLabel_ = nullptr;
    QListWidget *indexTopics_ = nullptr;
    QLineEdit *findWords_ = nullptr;
    QListWidget *topicsFound_ = nullptr;
    bool placed_ = false;
    FirstFocus firstFocus_;
};

} // namespace kelvara
