/*
 * Provides the help window and its pop-up. request receives each help command. open locates and
 * reads the file, then fillFinder builds the contents tree, the index list and the searchable
 * text. showPage puts a page in the browser and extends history_, which navigate walks with
 * position_. The Index and Find boxes filter their lists as the user types, and the window's event
 * filter passes the arrow keys on to those lists. HelpPopup shows one topic in a small frame at a
 * point or beside a control; showPopup reads its own copy of the file, so the window's page and
 * history stay as they are.
 */
#include "helpviewer/helpviewer.h"

#include "helpviewer/documentaccessible.h"
#include "core/colourscheme.h"
#include "platform/focusmark.h"
#include "platform/guard.h"
#include "platform/screenplace.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

// A fixed text width lets the wrapped label report a definite height before adjustSize sizes the
// frame.
constexpr int kPopupWidth = 360;
// Tree items (in column 0) and list items both store their page id under this role.
constexpr int kIdRole = Qt::UserRole;

// "  star /  delta " becomes "star", "/" and "delta": each run of blanks separates words.
QStringList wordsOf(const QString &text)
{
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A typed word as a page may write it: in any letter case, and a word such as "star/delta" with
// or without blanks around its slash ("Star / delta").
QRegularExpression wordPattern(const QString &word)
{
    QString pattern = QRegularExpression::escape(word);
    pattern.replace(QStringLiteral("\\/"), QStringLiteral("\\s*/\\s*"));
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// Each item's page id rides along in its data.
// The item of a finder's list that Enter in the box above it opens: the current one while it
// is shown, else the first shown. Typing changes no current item, so that a screen reader stays
// with the letters typed.
QListWidgetItem *choiceOf(const QListWidget *list)
{
    // Items filtered out by typing are hidden rather than removed, so a hidden current item does
    // not count.
    if (QListWidgetItem *current = list->currentItem(); current && !current->isHidden())
        return current;
    // With nothing shown (an empty list or every item hidden) there is no choice.
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            return list->item(row);
    }
    return nullptr;
}

// Marks the choice of a list as selected, leaving its current item where it is.
void markChoice(QListWidget *list)
{
    // Selecting through the selection model leaves the current index alone, so the screen reader's
    // place stays in the box. Scrolling to the top puts the choice in the first visible row.
    QItemSelectionModel *selection = list->selectionModel();
    QListWidgetItem *choice = choiceOf(list);
    if (!choice) {
        selection->clearSelection();
        return;
    }
    selection->select(list->model()->index(list->row(choice), 0),
                      QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(choice, QAbstractItemView::PositionAtTop);
}

QListWidgetItem *pageItem(QListWidget *list, const QString &text, const QString &id)
{
    // The tooltip shows the whole title when the list is too narrow for it.
    auto *item = new QListWidgetItem(text, list);
    item->setData(kIdRole, id);
    item->setToolTip(text);
    return item;
}

// The available part of the screen that holds `point`, or of the primary screen when none does.
QRect screenAround(QPoint point)
{
    // When no screen holds the point, the primary screen is used. With no screen at all, the
    // result is an empty rectangle, which keptOn then ignores.
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// `frame` moved in only as far as keeps it on `screen`; a frame larger than the screen keeps
// its top-left corner on it.
QRect keptOn(QRect frame, const QRect &screen)
{
    // The right and bottom edges are fixed before the left and top, so a frame too big for the
    // screen keeps its top-left corner on it. For a screen 1920 wide, a 400-wide frame at x 1800
    // moves to 1520. A 2500-wide frame at x 100 moves to -580 and then back to 0.
    if (!screen.isValid())
        return frame;
    if (frame.right() > screen.right())
        frame.moveRight(screen.right());
    if (frame.bottom() > screen.bottom())
        frame.moveBottom(screen.bottom());
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame;
}

// Where a pop-up of `size` goes beside `control`: just below it, left edges aligned; above it
// when it does not fit below; to its right or left (where there is more room) when it fits
// neither below nor above; and only when it fits nowhere, on the side with the most room,
// over the control as little as the screen allows. Each placement that fits is clear of the
// control, and moving it in along the control's edge keeps it so.
QRect besideControl(const QRect &control, QSize size, const QRect &screen)
{
    // Example: a screen from 0 to 1079 high and a control from 900 to 930 give 149 pixels below
    // and 900 above. A 300-high pop-up does not fit below, so its bottom goes to 899 and its top
    // to 600, with its left edge still on the control's left.
    const int below = screen.bottom() - control.bottom();
    const int above = control.top() - screen.top();
    const int right = screen.right() - control.right();
    const int left = control.left() - screen.left();
    QRect frame(control.topLeft(), size);
    if (size.height() <= below) {
        frame.moveTop(control.bottom() + 1);
    } else if (size.height() <= above) {
        frame.moveBottom(control.top() - 1);
    } else if (size.width() <= std::max(right, left)) {
        if (right >= left)
            frame.moveLeft(control.right() + 1);
        else
            frame.moveRight(control.left() - 1);
    } else if (std::max(below, above) >= std::max(right, left)) {
        if (below >= above)
            frame.moveTop(control.bottom() + 1);
        else
            frame.moveBottom(control.top() - 1);
    } else if (right >= left) {
        frame.moveLeft(control.right() + 1);
    } else {
        frame.moveRight(control.left() - 1);
    }
    return keptOn(frame, screen);
}

// A screen reader announces the pop-up as a help balloon rather than as a bare frame.
QAccessibleInterface *popupAccessible(const QString &, QObject *object)
{
    // Only HelpPopup objects get the HelpBalloon role; every other object is left to other
    // factories.
    if (auto *popup = qobject_cast<HelpPopup *>(object))
        return new QAccessibleWidget(popup, QAccessible::HelpBalloon);
    return nullptr;
}

QString plainText(const QString &html)
{
    // Rendering through QTextDocument decodes entities and drops markup, so the description reads
    // as the page shows.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// A pop-up is small: the page's heading becomes a bold first line. It keeps the file's style
// sheet, so that its tables and formulas look as they do in the viewer's window.
QString popupHtml(const QString &pageHtml, const QString &styleSheet = {})
{
    // Every lower-case h1 in the page becomes a bold paragraph, carrying its text over through the
    // \1 back-reference. Message pop-ups pass no style sheet.
    static const QRegularExpression heading(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString html = pageHtml;
    html.replace(heading, QStringLiteral("<p><b>\\1</b></p>"));
    return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
        .arg(styleSheet, html);
}

QString messageHtml(const QString &title, const QString &text)
{
    // Both parts are HTML-escaped, so a file name containing < or & shows as written.
    return QStringLiteral("<h1>%1</h1><p>%2</p>").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

HelpPopup::HelpPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    // A function-local static installs the factory once, whatever the number of pop-ups. As a
    // Qt::Popup, the frame closes when the user clicks outside it.
    static const bool accessible = (QAccessible::installFactory(popupAccessible), true);
    Q_UNUSED(accessible)
    setObjectName(QStringLiteral("HelpPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    // It takes the focus when shown, so that a screen reader reads it out.
    setFocusPolicy(Qt::StrongFocus);
    // The window colours are copied from the tooltip roles. changeEvent copies them again whenever
    // the palette changes.
    useToolTipColours();

    // The label's accessible name is its text, read as plain text.
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("HelpPopupText"));
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setFixedWidth(kPopupWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(text_);
}

void HelpPopup::useToolTipColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
}

void HelpPopup::changeEvent(QEvent *event)
{
    guarded([&] {
        QFrame::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            useToolTipColours();
    });
}

void HelpPopup::showTopic(const QString &title, const QString &html)
{
    // The accessible description carries the whole topic as plain text, so a screen reader reads
    // it when the focus lands here.
    text_->setText(html);
    setAccessibleName(title);
    setAccessibleDescription(plainText(html));
    // The size is computed before showing; the callers read frameGeometry only after show.
    adjustSize();
    // The frame's size is known once the window is shown.
    show();
    setFocus(Qt::PopupFocusReason);
}

void HelpPopup::showAt(QPoint screenPoint, const QString &title, const QString &html)
{
    showTopic(title, html);
    // The point becomes the top-left corner, moved in only as far as keeps the frame on the screen
    // holding that point.
    move(keptOn(QRect(screenPoint, frameGeometry().size()), screenAround(screenPoint)).topLeft());
}

void HelpPopup::showBeside(const QRect &control, const QString &title, const QString &html)
{
    showTopic(title, html);
    // The screen is chosen from the control's centre, so a control split across two screens goes
    // by its larger part only when that part holds the centre.
    const QRect screen = screenAround(control.center());
    move(besideControl(control, frameGeometry().size(), screen).topLeft());
}

QString HelpPopup::html() const
{
    // The label holds the HTML given to showTopic, wrapped as popupHtml produced it.
    return text_->text();
}

void HelpPopup::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        // Any key closes the pop-up, and accepting the key keeps it from reaching the parent
        // window.
        event->accept();
        close();
    });
}

void HelpPopup::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        // A click inside the pop-up closes it too, just as a click outside does.
        event->accept();
        close();
    });
}

HelpViewer::HelpViewer(QWidget *parent)
    : LocalHelpViewer(parent, Qt::Window)
    , helpFolder_(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Help"));
    resize(sizeOnScreen(this, QSize(980, 620)));
    setWindowAccessibleRole(this, QAccessible::Window);
    // The controls must exist before their signals are connected. updateButtons then disables all
    // three buttons, because no file is open yet.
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
    // The platform's Back key also presses this button.
    backButton_->setShortcut(QKeySequence::Back);
    forwardButton_ = makeButton("ForwardButton", QStringLiteral("&Forward"), QStyle::SP_ArrowForward);
    forwardButton_->setShortcut(QKeySequence::Forward);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    exposeAsDocument(browser_);
    // With this off, the browser does not follow links itself. Every click goes to anchorClicked
    // and so to linkClicked.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(14);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch();
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("HelpSplit"));
    split->setChildrenCollapsible(false);
    split->addWidget(createFinder());
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({320, 660});
    // The flat buttons and the topic show the focus more plainly than the style does.
    for (QWidget *control : {static_cast<QWidget *>(contentsButton_),
                             static_cast<QWidget *>(backButton_),
                             static_cast<QWidget *>(forwardButton_),
                             static_cast<QWidget *>(browser_)})
        showFocusMark(control);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(buttons);
    layout->addWidget(split);

    // Tab goes along the window: the buttons, the finder's tabs and the controls of the tab on
    // show, then the page.
    const QList<QWidget *> order{contentsButton_, backButton_,   forwardButton_, finder_->tabBar(),
                                 contentsTree_,   indexKeyword_, indexEntries_,  indexTopics_,
                                 findWords_,      topicsFound_,  browser_};
    // Each call joins a neighbouring pair, which chains the whole list in this order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A child of the window, so it is destroyed with it, although Qt::Popup makes it a window of
    // its own.
    popup_ = new HelpPopup(this);
}

QWidget *HelpViewer::createFinder()
{
    // The object name is the name lookups use; the accessible name is what a screen reader says.
    const auto named = [](QWidget *widget, const char *name, const QString &accessibleName) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setAccessibleName(accessibleName);
    };
    // The buddy is what makes the label's & key move the focus to its control.
    const auto labelFor = [](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text);
        label->setBuddy(buddy);
        return label;
    };

    finder_ = new QTabWidget(this);
    named(finder_, "Finder", QStringLiteral("Finder"));

    contentsTree_ = new QTreeWidget;
    named(contentsTree_, "ContentsTree", QStringLiteral("Contents"));
    contentsTree_->setHeaderHidden(true);
    contentsTree_->setColumnCount(1);

    indexKeyword_ = new QLineEdit;
    named(indexKeyword_, "IndexKeyword", QStringLiteral("Index keyword"));
    indexKeyword_->setClearButtonEnabled(true);
    indexEntries_ = new QListWidget;
    named(indexEntries_, "IndexEntries", QStringLiteral("Index entries"));
    indexTopics_ = new QListWidget;
    named(indexTopics_, "IndexTopics", QStringLiteral("Index topics"));
    indexTopics_->setMaximumHeight(110);
    auto *index = new QWidget;
    auto *indexLayout = new QVBoxLayout(index);
    indexLayout->addWidget(labelFor(QStringLiteral("&Type the first letters of a keyword:"), indexKeyword_));
    indexLayout->addWidget(indexKeyword_);
    indexLayout->addWidget(indexEntries_, 1);
    indexTopicsLabel_ = labelFor(QStringLiteral("To&pics with this keyword:"), indexTopics_);
    indexLayout->addWidget(indexTopicsLabel_);
    indexLayout->addWidget(indexTopics_);
    // Hidden until the chosen keyword leads to more than one page.
    indexTopicsLabel_->hide();
    indexTopics_->hide();

    findWords_ = new QLineEdit;
    named(findWords_, "FindWords", QStringLiteral("Find words"));
    findWords_->setClearButtonEnabled(true);
    topicsFound_ = new QListWidget;
    named(topicsFound_, "TopicsFound", QStringLiteral("Topics found"));
    auto *find = new QWidget;
    auto *findLayout = new QVBoxLayout(find);
    findLayout->addWidget(labelFor(QStringLiteral("&Words to find:"), findWords_));
    findLayout->addWidget(findWords_);
    findLayout->addWidget(labelFor(QStringLiteral("Topics f&ound:"), topicsFound_));
    findLayout->addWidget(topicsFound_, 1);

    // The boxes pass the arrow keys on to their lists, and the tab bar's tab keys are caught so
    // that focus goes into the tab's box.
    indexKeyword_->installEventFilter(this);
    findWords_->installEventFilter(this);
    finder_->tabBar()->installEventFilter(this);

    // Tabs 0, 1 and 2 are Contents, Index and Find; focusFinderBox depends on this order.
    finder_->addTab(contentsTree_, QStringLiteral("Co&ntents"));
    finder_->addTab(index, QStringLiteral("&Index"));
    finder_->addTab(find, QStringLiteral("Fin&d"));
    return finder_;
}

void HelpViewer::connectEvents()
{
    connect(contentsButton_, &QToolButton::clicked, this,
            guard([this] { showPage(HelpFile::contentsId()); }));
    connect(backButton_, &QToolButton::clicked, this, guard([this] { navigate(-1); }));
    connect(forwardButton_, &QToolButton::clicked, this, guard([this] { navigate(1); }));
    connect(browser_, &QTextBrowser::anchorClicked, this, guard(this, &HelpViewer::linkClicked));

    // Group headings carry no id, so activating one opens nothing. Connecting both signals makes a
    // single click open a topic.
    const auto openContentsItem = [this](QTreeWidgetItem *item, int) {
        if (const QString id = item->data(0, kIdRole).toString(); !id.isEmpty())
            showPage(id);
    };
    connect(contentsTree_, &QTreeWidget::itemActivated, this, guard(openContentsItem));
    connect(contentsTree_, &QTreeWidget::itemClicked, this, guard(openContentsItem));
    connect(indexKeyword_, &QLineEdit::textChanged, this, guard(this, &HelpViewer::narrowIndex));
    connect(indexKeyword_, &QLineEdit::returnPressed, this, guard(this, &HelpViewer::openIndexEntry));
    // The topics list follows the current entry whenever the arrow keys or the mouse move it.
    connect(indexEntries_, &QListWidget::currentItemChanged, this,
            guard(this, &HelpViewer::indexEntryChosen));
    connect(indexEntries_, &QListWidget::itemActivated, this, guard(this, &HelpViewer::openIndexEntry));
    connect(indexTopics_, &QListWidget::itemActivated, this, guard(this, &HelpViewer::openIndexTopic));
    connect(findWords_, &QLineEdit::textChanged, this, guard(this, &HelpViewer::findTopics));
    // Enter opens the choice, the same item markChoice highlighted, even though typing never made
    // it current.
    connect(findWords_, &QLineEdit::returnPressed, this, guard([this] {
                if (QListWidgetItem *item = choiceOf(topicsFound_))
                    openFoundTopic(item);
            }));
    connect(finder_, &QTabWidget::currentChanged, this, guard([this] {
                // Chosen with the mouse or a tab's key, the tab takes the focus into its box;
                // the arrow keys on the tab bar keep it there, to go on to the next tab.
                if (!finder_->tabBar()->hasFocus())
                    focusFinderBox();
            }));
    connect(topicsFound_, &QListWidget::itemActivated, this, guard(this, &HelpViewer::openFoundTopic));
}

void HelpViewer::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        // Only a bare Escape closes the window; any other key goes on to the widget's normal
        // handling.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            close();
        } else {
            QWidget::keyPressEvent(event);
        }
    });
}

bool HelpViewer::eventFilter(QObject *watched, QEvent *event)
{
    bool handled = false;
    guarded([&] {
        // A shortcut event reaching the tab bar is its tab's & key being pressed.
        if (watched == finder_->tabBar() && event->type() == QEvent::Shortcut) {
            // A tab's key (Alt+I) shows the tab and puts the focus in its box, where the
            // letters typed next belong.
            static_cast<QObject *>(finder_->tabBar())->event(event);
            focusFinderBox();
            handled = true;
            return;
        }
        // Each box drives the list beneath it; any other watched object is not handled here.
        QListWidget *list = watched == indexKeyword_ ? indexEntries_
                            : watched == findWords_  ? topicsFound_
                                                     : nullptr;
        if (!list || event->type() != QEvent::KeyPress)
            return;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the four moving keys without modifiers go to the list. Letters, Home, End and Enter
        // stay with the box.
        static const QList<int> moves{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
        if (!moves.contains(key->key()) || key->modifiers() != Qt::NoModifier)
            return;
        // The keys move on from the item Enter would open.
        if (QListWidgetItem *choice = choiceOf(list); choice && choice != list->currentItem())
            list->setCurrentItem(choice);
        // The list gets a fresh copy of the key and the original is consumed, so the box's text
        // cursor does not move. For example, if the choice is the first shown item at row 5, Down
        // moves to the next shown item after it.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(list, &copy);
        handled = true;
    });
    return handled || QWidget::eventFilter(watched, event);
}

void HelpViewer::hideEvent(QHideEvent *event)
{
    guarded([&] {
        // A hidden window's place is the desktop's to forget: keep it for the next request.
        if (!event->spontaneous())
            placement_ = geometry();
        QWidget::hideEvent(event);
    });
}

void HelpViewer::request(const QString &helpFile, HelpCommand command, std::uint32_t argument)
{
    switch (command) {
    case HelpCommand::Finder:
        // Each request rereads the file and clears the history, so Back and Forward never reach
        // across requests. The window is shown even when opening fails, so that the message can be
        // seen.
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
        // The position applies to the next context pop-up only, because showPopup clears it.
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
    // Empty while no page is shown, either before any file or after a message.
    return position_ >= 0 ? history_[position_] : QString();
}

bool HelpViewer::open(const QString &helpFile)
{
    // Every piece of state is reset before reading, so a failure leaves no page, history or finder
    // entries from the previous file.
    const QString path = locateHelpFile(helpFile, helpFolder_);
    fileName_ = helpFile;
    filePath_ = path;
    file_.reset();
    history_.clear();
    position_ = -1;
    if (!path.isEmpty())
        file_ = HelpFile::read(path);
    fillFinder();
    if (file_) {
        setWindowTitle(file_->title().isEmpty() ? QStringLiteral("Help") : file_->title());
        // The default style sheet takes effect when HTML is set, so it must come before showPage
        // calls setHtml.
        browser_->document()->setDefaultStyleSheet(topicStyleSheet());
        return true;
    }
    setWindowTitle(QStringLiteral("Help"));
    if (path.isEmpty()) {
        QString named = helpFile;
        named.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (named.contains(QLatin1Char('/'))) {
            showMessage(QStringLiteral("Help file not found"),
                        QStringLiteral("The help file \"%1\" is not in the folder %2.")
                            .arg(helpFile, helpFile.left(named.lastIndexOf(QLatin1Char('/')))));
        } else {
            // With two folders, the message reads "not in the folder A nor in the folder B", in
            // native separators.
            QStringList folders = helpFolders(helpFolder_);
            for (QString &folder : folders)
                folder = QDir::toNativeSeparators(folder);
            showMessage(QStringLiteral("Help file not found"),
                        QStringLiteral("The help file \"%1\" is not in the folder %2. Help needs "
                                       "this file beside the program or in its installed data "
                                       "folder: install Kelvara Calculations again.")
                            .arg(shownHelpFileName(helpFile),
                                 folders.join(QStringLiteral(" nor in the folder "))));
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
    // A window hidden since it was last shown goes back to where it was. Otherwise the first
    // showing centres it on the screen holding the desktop's origin, and later showings leave it
    // where it is.
    if (placement_ && !isVisible()) {
        setGeometry(*placement_);
    } else if (!placed_) {
        placed_ = true;
        const QRect screen = screenAround(QPoint());
        if (screen.isValid()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen.center());
            move(frame.topLeft());
        }
    }
    show();
    firstFocus_.shown(this);
    raise();
    activateWindow();
}

void HelpViewer::showPage(const QString &id)
{
    if (!file_)
        return;
    const HelpFile::Page *page = file_->page(id);
    if (!page) {
        const bool contents = id == HelpFile::contentsId();
        // The file as it is named on the disk, whichever case the request wrote.
        const QString named = QFileInfo(filePath_).fileName();
        // id.section('-', 1) gives "12" from "topic-12". showMessage also empties the history.
        showMessage(contents ? QStringLiteral("No contents") : QStringLiteral("Topic not found"),
                    contents
                        ? QStringLiteral("The help file \"%1\" has no contents page.").arg(named)
                        : QStringLiteral("The help file \"%1\" has no topic for context "
                                         "number %2.")
                              .arg(named, id.section(QLatin1Char('-'), 1)));
        return;
    }
    if (currentPage() != id) {
        // Any forward entries are cut before the new page is appended: with history a, b, c at
        // position 0, showing d gives a, d at position 1. Showing the page already on show adds
        // nothing.
        history_.resize(position_ + 1);
        history_ << id;
        position_ = history_.size() - 1;
    }
    // Find marks belong to the previous page, so they are cleared before the new page is set.
    browser_->setExtraSelections({});
    browser_->setHtml(page->html);
    updateButtons();
}

QString HelpViewer::topicStyleSheet() const
{
    return QString::fromStdString(
        helpStyleSheet(file_ ? file_->styleSheet().toStdString() : std::string(), pageScheme()));
}

const ColourScheme &HelpViewer::pageScheme() const
{
    // The page's colour scheme is chosen from the browser-side Base colour of the current palette.
    return colourScheme(rgbOf(palette().color(QPalette::Base)));
}

void HelpViewer::changeEvent(QEvent *event)
{
    guarded([&] {
        LocalHelpViewer::changeEvent(event);
        if (event->type() != QEvent::PaletteChange || !file_)
            return;
        // The page again in the colours of the new palette's scheme, as the reader left it.
        browser_->document()->setDefaultStyleSheet(topicStyleSheet());
        const HelpFile::Page *page = file_->page(currentPage());
        if (!page)
            return;
        // setHtml resets the scroll position, so the scrollbar value is saved and then restored
        // last. The restore comes after markWords, so it also undoes markWords' scrolling.
        const int scrolled = browser_->verticalScrollBar()->value();
        // Extra selections exist only as find marks, so their presence means the marks must be put
        // back for the words still in the Find box.
        const bool marked = !browser_->extraSelections().isEmpty();
        browser_->setHtml(page->html);
        if (marked)
            markWords(wordsOf(findWords_->text()));
        browser_->verticalScrollBar()->setValue(scrolled);
    });
}

void HelpViewer::showMessage(const QString &title, const QString &text)
{
    // With the history empty, Back and Forward are disabled and currentPage is empty, so a palette
    // change has no page to redraw.
    history_.clear();
    position_ = -1;
    browser_->setExtraSelections({});
    browser_->setHtml(messageHtml(title, text));
    updateButtons();
}

void HelpViewer::showPopup(const QString &helpFile, int context)
{
    // The stored position and control rectangle are each taken and cleared, so each one applies to
    // a single pop-up. A control rectangle, when one is set, wins over the point, and the cursor
    // position is used when neither is set.
    const QPoint at = popupPosition_.value_or(QCursor::pos());
    popupPosition_.reset();
    const std::optional<QRect> control = popupControl_;
    popupControl_.reset();
    const QString path = locateHelpFile(helpFile, helpFolder_);
    const std::optional<HelpFile> file = path.isEmpty() ? std::nullopt : HelpFile::read(path);
    QString title;
    QString html;
    if (!file) {
        title = QStringLiteral("Help file not found");
        html = popupHtml(
            messageHtml(title,
                        QStringLiteral("The help file \"%1\" is not installed with the program.")
                            .arg(shownHelpFileName(helpFile))));
    } else if (const HelpFile::Page *page = file->topic(context)) {
        title = page->title;
        // The pop-up draws on tooltip colours, so its page scheme is chosen from the pop-up's
        // Window colour rather than from the viewer's.
        const ColourScheme &scheme = colourScheme(rgbOf(popup_->palette().color(QPalette::Window)));
        html = popupHtml(page->html, QString::fromStdString(
                                         helpStyleSheet(file->styleSheet().toStdString(), scheme)));
    } else {
        title = QStringLiteral("Topic not found");
        html = popupHtml(
            messageHtml(title, QStringLiteral("The help file \"%1\" has no topic for context "
                                              "number %2.")
                                   .arg(QFileInfo(path).fileName())
                                   .arg(context)));
    }
    if (control)
        popup_->showBeside(*control, title, html);
    else
        popup_->showAt(at, title, html);
}

void HelpViewer::quit(const QString &helpFile)
{
    const QString path = locateHelpFile(helpFile, helpFolder_);
    // When the named file can be found, it must be the file now open. Otherwise the name is
    // compared, without regard to case, with the name last requested.
    const bool same = path.isEmpty() ? helpFile.compare(fileName_, Qt::CaseInsensitive) == 0
                                     : path == filePath_;
    if (!same)
        return;
    popup_->close();
    close();
}

void HelpViewer::navigate(int step)
{
    const qsizetype target = position_ + step;
    // step is -1 or +1; a step past either end of the history is ignored.
    if (!file_ || target < 0 || target >= history_.size())
        return;
    position_ = target;
    browser_->setExtraSelections({});
    if (const HelpFile::Page *page = file_->page(history_[position_]))
        browser_->setHtml(page->html);
    updateButtons();
}

void HelpViewer::updateButtons()
{
    contentsButton_->setEnabled(file_.has_value());
    backButton_->setEnabled(position_ > 0);
    // Forward is enabled only when there are entries after the current position.
    forwardButton_->setEnabled(position_ >= 0 && position_ + 1 < history_.size());
}

void HelpViewer::linkClicked(const QUrl &url)
{
    // Only "#id" links are followed, with no scheme and no path. Any other URL is ignored.
    if (!(url.isRelative() && url.path().isEmpty() && url.hasFragment()))
        return;
    // A link to a part of the page on show (a heading's id) scrolls there; any other leads to a page.
    const QString id = url.fragment();
    const HelpFile::Page *current = file_ ? file_->page(currentPage()) : nullptr;
    // For example, "#topic-3" names a page and opens it. "#eq-2" names no page, but if the current
    // page has id="eq-2" the browser scrolls there.
    if (current && !file_->page(id) && current->html.contains(QStringLiteral("id=\"%1\"").arg(id)))
        browser_->scrollToAnchor(id);
    else
        showPage(id);
}

void HelpViewer::fillFinder()
{
    // Row i of indexEntries_ is index_[i]. indexEntryChosen and openIndexEntry rely on this order.
    index_ = file_ ? file_->index() : QList<HelpFile::IndexEntry>();
    searchable_.clear();
    if (file_) {
        // Each page is rendered with the file's style sheet, and the search runs over the rendered
        // text. The contents page is left out of the search.
        QTextDocument document;
        document.setDefaultStyleSheet(file_->styleSheet());
        for (const QString &id : file_->pageIds()) {
            if (id == HelpFile::contentsId())
                continue;
            const HelpFile::Page *page = file_->page(id);
            document.setHtml(page->html);
            searchable_ << Searchable{id, page->title, document.toPlainText()};
        }
    }
    fillContents();
    indexEntries_->clear();
    for (const HelpFile::IndexEntry &entry : std::as_const(index_))
        indexEntries_->addItem(entry.keyword);
    // The lists are filtered again with whatever the boxes still hold, so they match the new file.
    narrowIndex();
    findTopics();
}

void HelpViewer::fillContents()
{
    contentsTree_->clear();
    const HelpFile::Page *contents = file_ ? file_->page(HelpFile::contentsId()) : nullptr;
    if (!contents)
        return;
    // The contents page's groups (level-2 headings) and, in each, its links in order.
    static const QRegularExpression part(
        QStringLiteral("<h2[^>]*>(.*?)</h2>|<a\\s+href=\"#([^\"]+)\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Matches come in document order. An h2 starts a group; a link joins the latest group, or the
    // top level when no group has been seen yet. For example, <h2>Basics</h2><a
    // href="#topic-1">Units</a> gives a group "Basics" holding "Units" with id topic-1.
    QTextDocument text;
    const auto plain = [&text](const QString &html) {
        text.setHtml(html);
        return text.toPlainText().simplified();
    };
    QTreeWidgetItem *group = nullptr;
    for (auto it = part.globalMatch(contents->html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) > 0) {
            group = new QTreeWidgetItem(contentsTree_, {plain(match.captured(1))});
            group->setExpanded(true);
            continue;
        }
        const QString id = match.captured(2);
        auto *item = group ? new QTreeWidgetItem(group, {plain(match.captured(3))})
                           : new QTreeWidgetItem(contentsTree_, {plain(match.captured(3))});
        item->setData(0, kIdRole, id);
        item->setToolTip(0, item->text(0));
    }
    contentsTree_->expandAll();
    // The first top-level item becomes current, so the tree has a place to start from when it
    // takes the focus.
    if (contentsTree_->topLevelItemCount() > 0)
        contentsTree_->setCurrentItem(contentsTree_->topLevelItem(0));
}

void HelpViewer::narrowIndex()
{
    const QString typed = indexKeyword_->text().trimmed();
    for (int row = 0; row < indexEntries_->count(); ++row) {
        QListWidgetItem *item = indexEntries_->item(row);
        // Entries are matched by prefix, without regard to case. An empty box shows every entry.
        const bool shown = item->text().startsWith(typed, Qt::CaseInsensitive);
        item->setHidden(!shown);
    }
    markChoice(indexEntries_);
    indexEntryChosen();
}

void HelpViewer::indexEntryChosen()
{
    indexTopics_->clear();
    const QListWidgetItem *item = choiceOf(indexEntries_);
    const int row = item ? indexEntries_->row(item) : -1;
    // The topics list follows the choice, not the current item, so it updates as letters are
    // typed. A keyword with a single page shows no list, and Enter opens that page directly.
    const bool several = row >= 0 && index_[row].ids.size() > 1;
    if (several) {
        // Every id in the index came from the file's pages, so page(id) is found.
        for (const QString &id : std::as_const(index_[row].ids))
            pageItem(indexTopics_, file_->page(id)->title, id);
        markChoice(indexTopics_);
    }
    indexTopicsLabel_->setVisible(several);
    indexTopics_->setVisible(several);
}

void HelpViewer::openIndexEntry()
{
    const QListWidgetItem *item = choiceOf(indexEntries_);
    if (!item)
        return;
    // The row maps to index_ because both lists are filled in the same order.
    const QStringList &ids = index_[indexEntries_->row(item)].ids;
    if (ids.size() == 1) {
        showPage(ids.front());
    } else {
        // The user picks one of its topics, starting from the first.
        indexTopics_->setCurrentItem(choiceOf(indexTopics_));
        // Focus moves to the topics list at its first shown item, and the user opens one with
        // Enter.
        indexTopics_->setFocus(Qt::OtherFocusReason);
    }
}

void HelpViewer::focusFinderBox()
{
    // Focus goes to the keyword box for Index, the words box for Find, and the tree for Contents.
    QWidget *box = finder_->currentIndex() == 1   ? static_cast<QWidget *>(indexKeyword_)
                   : finder_->currentIndex() == 2 ? static_cast<QWidget *>(findWords_)
                                                  : contentsTree_;
    // While the window is hidden, the focus is left where it is.
    if (isVisible())
        box->setFocus(Qt::ShortcutFocusReason);
}

void HelpViewer::openIndexTopic(QListWidgetItem *item)
{
    if (item)
        showPage(item->data(kIdRole).toString());
}

void HelpViewer::findTopics()
{
    topicsFound_->clear();
    // A page is listed only when every typed word occurs in it, as a case-insensitive substring,
    // so "tor" matches "torque". An empty box lists nothing.
    const QStringList words = wordsOf(findWords_->text());
    if (words.isEmpty())
        return;
    for (const Searchable &page : std::as_const(searchable_)) {
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return page.text.contains(wordPattern(word));
        });
        if (all)
            pageItem(topicsFound_, page.title, page.id);
    }
    markChoice(topicsFound_);
}

void HelpViewer::openFoundTopic(QListWidgetItem *item)
{
    if (!item)
        return;
    // showPage clears the extra selections, so the words are marked only after the page is set.
    showPage(item->data(kIdRole).toString());
    markWords(wordsOf(findWords_->text()));
}

void HelpViewer::markWords(const QStringList &words)
{
    // Every occurrence of every word is marked in the find colour of the current page scheme.
    QTextCharFormat marked;
    marked.setBackground(colourOf<QColor>(pageScheme().help.findMark));
    QList<QTextEdit::ExtraSelection> selections;
    QTextDocument *document = browser_->document();
    for (const QString &word : words) {
        const QRegularExpression pattern = wordPattern(word);
        for (QTextCursor found = document->find(pattern); !found.isNull();
             found = document->find(pattern, found))
            selections << QTextEdit::ExtraSelection{found, marked};
    }
    browser_->setExtraSelections(selections);
    if (!selections.isEmpty()) {
        QTextCursor first = selections.front().cursor;
        // After find, a cursor's position is the end of its match, so the match that ends first is
        // picked: with ends at 40 and 12, the cursor goes to 12.
        for (const QTextEdit::ExtraSelection &selection : std::as_const(selections)) {
            if (selection.cursor.position() < first.position())
                first = selection.cursor;
        }
        // Dropping the selection leaves a bare cursor, so the page scrolls to the first match
        // without selecting it.
        first.clearSelection();
        browser_->setTextCursor(first);
        browser_->ensureCursorVisible();
    }
}

} // namespace kelvara
