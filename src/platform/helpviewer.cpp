/*
 * Shows help topics in two forms: a window with Contents, Back and Forward buttons over a text
 * browser, and a small pop-up in tool-tip colours. request() routes each protocol command. Finder
 * and Context open the named file and show a page. SetPopupPos keeps a point for the next pop-up,
 * ContextPopup reads the file afresh for one topic, and Quit closes both windows when the file
 * matches the open one. open() drops the history, showPage() extends it, navigate() moves through
 * it and showMessage() puts an error text in place of a page; each ends by updateButtons().
 */
#include "platform/helpviewer.h"

#include "platform/guard.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

constexpr int kPopupWidth = 360;

// The available area of the screen holding the point, else of the primary screen; an empty
// rectangle when there is no screen, which callers test with isValid().
QRect screenAround(QPoint point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// A pop-up is small: the page's heading becomes a bold first line. It keeps the file's style
// sheet, so that its tables and formulas look as they do in the viewer's window.
QString popupHtml(const QString &pageHtml, const QString &styleSheet = {})
{
    // Non-greedy and across line ends, so each h1 becomes its own bold paragraph instead of one
    // match running from the first heading to the last.
    static const QRegularExpression heading(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString html = pageHtml;
    html.replace(heading, QStringLiteral("<p><b>\\1</b></p>"));
    return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
        .arg(styleSheet, html);
}

QString messageHtml(const QString &title, const QString &text)
{
    // Both parts are escaped, so a name holding '<' or '&' shows as typed.
    return QStringLiteral("<h1>%1</h1><p>%2</p>").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

HelpPopup::HelpPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("HelpPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("HelpPopupText"));
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    // A fixed width lets word wrap decide the height, so a long topic grows downward at 360 pixels
    // wide.
    text_->setFixedWidth(kPopupWidth);
    text_->setAccessibleName(QStringLiteral("Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(text_);
}

void HelpPopup::showAt(QPoint screenPoint, const QString &html)
{
    text_->setText(html);
    adjustSize();
    // The frame's size is known once the window is shown.
    show();
    QRect frame(screenPoint, frameGeometry().size());
    const QRect screen = screenAround(screenPoint);
    if (screen.isValid()) {
        // Pulled back inside the screen: a 400 by 300 frame at (1800, 900) on a 1920 by 1080
        // screen gets right 1919 and bottom 1079, so top-left (1520, 780).
        if (frame.right() > screen.right())
            frame.moveRight(screen.right());
        if (frame.bottom() > screen.bottom())
            frame.moveBottom(screen.bottom());
        // Applied last, so a frame larger than the screen keeps its top-left corner on screen and
        // overflows right and down.
        frame.moveLeft(std::max(frame.left(), screen.left()));
        frame.moveTop(std::max(frame.top(), screen.top()));
    }
    move(frame.topLeft());
}

QString HelpPopup::html() const
{
    return text_->text();
}

void HelpPopup::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        event->accept();
        close();
    });
}

void HelpPopup::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        event->accept();
        close();
    });
}

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , helpFolder_(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Help"));
    resize(700, 560);
    createControls();
    connectEvents();
    updateButtons();
}

void HelpViewer::createControls()
{
    const auto makeButton = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    contentsButton_ = makeButton("ContentsButton", QStringLiteral("&Contents"),
                                 QStyle::SP_FileDialogContentsView);
    backButton_ = makeButton("BackButton", QStringLiteral("&Back"), QStyle::SP_ArrowBack);
    backButton_->setShortcut(QKeySequence::Back);
    forwardButton_ = makeButton("ForwardButton", QStringLiteral("&Forward"), QStyle::SP_ArrowForward);
    forwardButton_->setShortcut(QKeySequence::Forward);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    // The browser follows no link itself; anchorClicked goes to linkClicked, which maps a fragment
    // to a page id.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(14);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    popup_ = new HelpPopup(this);
}

void HelpViewer::connectEvents()
{
    connect(contentsButton_, &QToolButton::clicked, this,
            guard([this] { showPage(HelpFile::contentsId()); }));
    connect(backButton_, &QToolButton::clicked, this, guard([this] { navigate(-1); }));
    connect(forwardButton_, &QToolButton::clicked, this, guard([this] { navigate(1); }));
    connect(browser_, &QTextBrowser::anchorClicked, this, guard(this, &HelpViewer::linkClicked));
}

void HelpViewer::request(const QString &helpFile, HelpCommand command, std::uint32_t argument)
{
    switch (command) {
    case HelpCommand::Finder:
        // The window is shown even when open() failed, because open() has then put an error
        // message in the browser.
        if (open(helpFile))
            showPage(HelpFile::contentsId());
        showWindow();
        break;
    case HelpCommand::Context:
        if (open(helpFile))
            showPage(HelpFile::topicId(static_cast<int>(argument)));
        showWindow();
        break;
    case HelpCommand::SetPopupPos:
        // Kept until the next ContextPopup, which uses it once and clears it.
        popupPosition_ = unpackHelpPoint(argument);
        break;
    case HelpCommand::ContextPopup:
        showPopup(helpFile, static_cast<int>(argument));
        break;
    case HelpCommand::Quit:
        quit(helpFile);
        break;
    }
}

QString HelpViewer::currentPage() const
{
    return position_ >= 0 ? history_[position_] : QString();
}

bool HelpViewer::open(const QString &helpFile)
{
    const QString path = locateHelpFile(helpFile, helpFolder_);
    fileName_ = helpFile;
    filePath_ = path;
    // Everything about the previous file is dropped first, so a failed open leaves no file, no
    // history and disabled page buttons.
    file_.reset();
    history_.clear();
    position_ = -1;
    if (!path.isEmpty())
        file_ = HelpFile::read(path);
    if (file_) {
        setWindowTitle(file_->title().isEmpty() ? QStringLiteral("Help") : file_->title());
        // The file's style sheet applies to every page later set with setHtml.
        browser_->document()->setDefaultStyleSheet(file_->styleSheet());
        return true;
    }
    setWindowTitle(QStringLiteral("Help"));
    if (path.isEmpty()) {
        QString named = helpFile;
        // Backslashes count as separators too, so a name given with a folder is told apart from a
        // bare name, and that folder is quoted back as given.
        named.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (named.contains(QLatin1Char('/'))) {
            showMessage(QStringLiteral("Help file not found"),
                        QStringLiteral("The help file \"%1\" is not in the folder %2.")
                            .arg(helpFile, helpFile.left(named.lastIndexOf(QLatin1Char('/')))));
        } else {
            // For a bare name the message lists the helpFolders of helpFolder_ in native form,
            // joined by " nor in the folder ".
            QStringList folders = helpFolders(helpFolder_);
            for (QString &folder : folders)
                folder = QDir::toNativeSeparators(folder);
            showMessage(QStringLiteral("Help file not found"),
                        QStringLiteral("The help file \"%1\" is not in the folder %2. Help needs "
                                       "this file beside the program or in its installed data "
                                       "folder: install Kelvara Calculations again.")
                            .arg(helpFile, folders.join(QStringLiteral(" nor in the folder "))));
        }
    } else {
        showMessage(QStringLiteral("Help file not readable"),
                    QStringLiteral("The help file %1 could not be read. Check that it is not "
                                   "damaged and that you may read it.")
                        .arg(QDir::toNativeSeparators(path)));
    }
    return false;
}

void HelpViewer::showWindow()
{
    // Centred on the first show only; later shows keep wherever the user moved the window.
    if (!placed_) {
        placed_ = true;
        const QRect screen = screenAround(QPoint());
        if (screen.isValid()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen.center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::showPage(const QString &id)
{
    if (!file_)
        return;
    const HelpFile::Page *page = file_->page(id);
    if (!page) {
        // A missing page becomes a message, which also clears the history; for a topic the number
        // shown is the id's text after its first '-'.
        const bool contents = id == HelpFile::contentsId();
        showMessage(contents ? QStringLiteral("No contents") : QStringLiteral("Topic not found"),
                    contents ? QStringLiteral("The help file \"%1\" has no contents page.").arg(fileName_)
                             : QStringLiteral("The help file \"%1\" has no topic for context "
                                              "number %2.")
                                   .arg(fileName_, id.section(QLatin1Char('-'), 1)));
        return;
    }
    // Showing the current page again adds nothing; otherwise later entries go: history [a, b, c]
    // at position 0, then showing d, gives [a, d] at position 1.
    if (currentPage() != id) {
        history_.resize(position_ + 1);
        history_ << id;
        position_ = history_.size() - 1;
    }
    browser_->setHtml(page->html);
    updateButtons();
}

void HelpViewer::showMessage(const QString &title, const QString &text)
{
    // A message is no page, so Back and Forward have nothing to return to.
    history_.clear();
    position_ = -1;
    browser_->setHtml(messageHtml(title, text));
    updateButtons();
}

void HelpViewer::showPopup(const QString &helpFile, int context)
{
    // A point from SetPopupPos wins over the cursor, for this one pop-up only.
    const QPoint at = popupPosition_.value_or(QCursor::pos());
    popupPosition_.reset();
    const QString path = locateHelpFile(helpFile, helpFolder_);
    // Read afresh, apart from the window's file, so a pop-up neither changes nor needs the
    // window's file and history.
    const std::optional<HelpFile> file = path.isEmpty() ? std::nullopt : HelpFile::read(path);
    QString html;
    if (!file)
        html = popupHtml(messageHtml(
            QStringLiteral("Help file not found"),
            QStringLiteral("The help file \"%1\" is not installed with the program.").arg(helpFile)));
    else if (const HelpFile::Page *page = file->topic(context))
        html = popupHtml(page->html, file->styleSheet());
    else
        html = popupHtml(messageHtml(QStringLiteral("Topic not found"),
                                     QStringLiteral("The help file \"%1\" has no topic for context "
                                                    "number %2.")
                                         .arg(helpFile)
                                         .arg(context)));
    popup_->showAt(at, html);
}

void HelpViewer::quit(const QString &helpFile)
{
    const QString path = locateHelpFile(helpFile, helpFolder_);
    // Without a located path the names match ignoring case; with one, it must equal the open
    // file's path. A Quit for another file is ignored.
    const bool same = path.isEmpty() ? helpFile.compare(fileName_, Qt::CaseInsensitive) == 0
                                     : path == filePath_;
    if (!same)
        return;
    popup_->close();
    close();
}

void HelpViewer::navigate(int step)
{
    // The buttons step by -1 or +1; a step outside the history does nothing.
    const qsizetype target = position_ + step;
    if (!file_ || target < 0 || target >= history_.size())
        return;
    position_ = target;
    if (const HelpFile::Page *page = file_->page(history_[position_]))
        browser_->setHtml(page->html);
    updateButtons();
}

void HelpViewer::updateButtons()
{
    contentsButton_->setEnabled(file_.has_value());
    backButton_->setEnabled(position_ > 0);
    // Forward needs an entry after the current one; with no history (position -1) it stays off.
    forwardButton_->setEnabled(position_ >= 0 && position_ + 1 < history_.size());
}

void HelpViewer::linkClicked(const QUrl &url)
{
    // Only links of the form "#id" are handled; links with a scheme or path are ignored.
    if (!(url.isRelative() && url.path().isEmpty() && url.hasFragment()))
        return;
    // A link to a part of the page on show (a heading's id) scrolls there; any other leads to a page.
    const QString id = url.fragment();
    const HelpFile::Page *current = file_ ? file_->page(currentPage()) : nullptr;
    // An id that is a page of the file opens that page; only an id that is no page but appears as
    // id="..." in the current page's HTML scrolls there.
    if (current && !file_->page(id) && current->html.contains(QStringLiteral("id=\"%1\"").arg(id)))
        browser_->scrollToAnchor(id);
    else
        showPage(id);
}

} // namespace kelvara
