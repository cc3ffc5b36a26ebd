/*
 * Gives a QTextBrowser the accessible form of a document: the browser's text is readable through
 * the text interface, and each link is a child that can be pressed. exposeAsDocument installs a
 * factory once, marks the browser with a property, attaches a LinkFocus and drops any interface
 * the toolkit has already cached for the browser. For a marked browser the factory returns a
 * DocumentAccessible. That document builds its LinkAccessible children from linksOf the first time
 * they are asked for, keeps only their registry ids, and deletes them when the document's contents
 * change or the document is destroyed. LinkFocus watches the browser's events and, after each one,
 * tells the screen reader which link or the document holds the focus.
 */
#include "helpviewer/documentaccessible.h"

#include "platform/guard.h"
#include "platform/platform.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace kelvara {

namespace {

// The dynamic property that marks a browser. The factory answers only for objects that carry it as
// true, so any other QTextBrowser keeps the toolkit's own interface.
constexpr const char *kDocumentProperty = "kelvaraAccessibleDocument";

// A link of the page: its place in the document's text, its words and where it leads.
struct LinkSpan {
    // Document positions: start is the link's first character and end is just past its last (start
    // plus length). These are the same offsets the document's text interface uses.
    int start = 0;
    int end = 0;
    QString text;
    QString href;
};

// Walks every block and every fragment in document order, so the links come out in reading order.
// For example, `<a href="#a">the <b>table</b></a>` starting at position 4 gives a fragment "the "
// at 4 with length 4 and a fragment "table" at 8 with length 5. They merge into one span from 4 to
// 13 whose text is "the table". Two separate links to the same href with nothing between them also
// become one span.
QList<LinkSpan> linksOf(const QTextDocument *document)
{
    QList<LinkSpan> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A named anchor with no href is a target, not a link, so it is skipped along with
            // plain text.
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // One link split over fragments of different formats stays one link.
            if (!links.isEmpty() && links.back().end == start
                && links.back().href == format.anchorHref()) {
                links.back().end = end;
                links.back().text += fragment.text();
            } else {
                links << LinkSpan{start, end, fragment.text(), format.anchorHref()};
            }
        }
    }
    // Whitespace is collapsed only after merging, so the spaces where fragments meet are cleaned
    // once over the whole name.
    for (LinkSpan &link : links)
        link.text = link.text.simplified();
    return links;
}

// The rectangle on the screen of the text from `start` to `end` as the browser shows it.
QRect textRect(const QTextBrowser *browser, int start, int end)
{
    // cursorRect works in viewport coordinates. The box is the union of the cursor's thin
    // rectangle before the first character and after the last.
    QTextCursor cursor(browser->document());
    cursor.setPosition(start);
    QRect rect = browser->cursorRect(cursor);
    cursor.setPosition(end);
    rect = rect.united(browser->cursorRect(cursor));
    // Only the corner is mapped to the screen and the size is kept, which gives the global
    // rectangle that accessibility clients expect.
    return QRect(browser->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// A link has no QObject of its own, so it exists only once registered through
// QAccessible::registerAccessibleInterface. The DocumentAccessible holds its id and deletes it.
// browser_ is a QPointer, so every method checks whether the browser is gone and then answers with
// empty values.
class LinkAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleHyperlinkInterface {
public:
    LinkAccessible(QTextBrowser *browser, LinkSpan link)
        : browser_(browser)
        , link_(std::move(link))
    {
    }

    // No QObject stands behind a link, so the registry can reach it only by its id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return browser_ ? browser_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        // For a marked browser this goes through the factory and returns the DocumentAccessible.
        return QAccessible::queryAccessibleInterface(browser_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text which) const override
    {
        switch (which) {
        case QAccessible::Name:
            return link_.text;
        case QAccessible::Value:
            return link_.href;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return browser_ ? textRect(browser_, link_.start, link_.end) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    // A link counts as focused only when the browser has the focus and its selection covers
    // exactly this link's span. That is how the browser shows Tab landing on a link, and LinkFocus
    // uses the same test.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        if (browser_) {
            const QTextCursor cursor = browser_->textCursor();
            state.focused = browser_->hasFocus() && cursor.selectionStart() == link_.start
                            && cursor.selectionEnd() == link_.end;
        }
        return state;
    }
    // Only the action and hyperlink interfaces are offered; a link has no text interface of its
    // own.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface *>(this);
        case QAccessible::HyperlinkInterface:
            return static_cast<QAccessibleHyperlinkInterface *>(this);
        default:
            return nullptr;
        }
    }

    // The link in the document's text: its words, where it leads, and its place in the
    // positions of the document's text interface.
    QString anchor() const override { return link_.text; }
    QString anchorTarget() const override { return link_.href; }
    // Because these indexes are document positions, a client can match a link to the parent
    // document's text offsets directly.
    int startIndex() const override { return link_.start; }
    int endIndex() const override { return link_.end; }
    bool isValid() const override { return !browser_.isNull(); }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // This emits the same signal a mouse click on the link gives, so whatever follows clicked
        // links follows this press too. Once the browser is gone, the press does nothing.
        if (name == pressAction() && browser_)
            emit browser_->anchorClicked(QUrl(link_.href));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null when the browser is destroyed, which is what isValid and the other checks test.
    QPointer<QTextBrowser> browser_;
    // A copy of the span taken when the children were built. Its positions hold only until the
    // text changes, which is why the document forgets its links on contentsChanged.
    LinkSpan link_;
};

// Wraps the browser widget with the Document role, adds the text interface over its QTextDocument,
// and reports the page's links as its only children.
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The browser is the connection's context object, so the connection is dropped with the
    // browser. When the text changes, the cached children are deleted and rebuilt on the next
    // query.
    explicit DocumentAccessible(QTextBrowser *browser)
        : QAccessibleWidget(browser, QAccessible::Document)
    {
        // A new page, new links: the old children go when the text changes.
        QObject::connect(browser->document(), &QTextDocument::contentsChanged, browser,
                         [this] { forgetLinks(); });
    }
    // The registered link interfaces are not owned by anything else, so they are deleted here
    // rather than outliving the document.
    ~DocumentAccessible() override { forgetLinks(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The first query builds the children, so asking for the count alone creates and registers
    // them.
    int childCount() const override { return static_cast<int>(links().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QAccessible::Id> &ids = links();
        return index >= 0 && index < static_cast<int>(ids.size())
                   ? QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<QAccessible::Id> &ids = links();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    // x and y are screen coordinates, the same space LinkAccessible::rect returns. The first link
    // whose box holds the point wins.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (const QAccessible::Id id : links()) {
            QAccessibleInterface *link = QAccessible::accessibleInterface(id);
            if (link && link->rect().contains(x, y))
                return link;
        }
        return nullptr;
    }

    // The text interface over the document, in the document's positions.
    void selection(int index, int *start, int *end) const override
    {
        // At most one selection exists, at index 0. Without a selection, or for any other index,
        // both ends report 0.
        const QTextCursor cursor = browser()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // The browser holds a single selection, so adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override
    {
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override
    {
        QTextCursor cursor(browser()->document());
        // Out-of-range positions are pinned: with 120 characters, -5 becomes 0 and 1000 becomes
        // 120. If start is greater than end, the result is a backward selection with the anchor at
        // start.
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamp(position));
        browser()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override
    {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        // One character for one position: paragraph ends as line feeds.
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QString text(QAccessible::Text which) const override { return QAccessibleWidget::text(which); }
    // QTextDocument counts the separator after the last paragraph as well, so "Hi" gives 3 and
    // this reports 2. Valid offsets then run from 0 to 2.
    int characterCount() const override { return browser()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        // The box runs from the character's start to the next position. At the last offset both
        // ends clamp to the same place, which gives a cursor-width box.
        return textRect(browser(), clamp(offset), clamp(offset + 1));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The point arrives in screen coordinates. Outside the visible viewport there is no
        // character, so -1 is returned.
        const QPoint inside = browser()->viewport()->mapFromGlobal(point);
        if (!browser()->viewport()->rect().contains(inside))
            return -1;
        return browser()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int start, int end) override
    {
        // Scrolling is done by selecting the range and bringing the cursor into view, so the range
        // stays selected afterwards.
        setSelection(0, start, end);
        browser()->ensureCursorVisible();
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = clamp(offset);
        *end = clamp(offset + 1);
        // No text attributes are reported; the run is just the one character at the offset.
        return {};
    }

private:
    // The widget is the QTextBrowser given to the constructor, so the cast holds.
    QTextBrowser *browser() const { return static_cast<QTextBrowser *>(widget()); }
    int clamp(int position) const { return std::clamp(position, 0, characterCount()); }

    const std::vector<QAccessible::Id> &links() const
    {
        if (!linksKnown_) {
            linksKnown_ = true;
            // Children are built lazily, and the accessors are const because Qt calls them that
            // way, hence the mutable fields. Each link is registered and its id kept in document
            // order, so child(i) is the i-th link.
            for (LinkSpan &link : linksOf(browser()->document()))
                linkIds_.push_back(QAccessible::registerAccessibleInterface(
                    new LinkAccessible(browser(), std::move(link))));
        }
        return linkIds_;
    }
    void forgetLinks()
    {
        // The ids are deleted and the flag is reset, so the next query rebuilds the children from
        // the current text.
        for (const QAccessible::Id id : linkIds_)
            QAccessible::deleteAccessibleInterface(id);
        linkIds_.clear();
        linksKnown_ = false;
    }

    mutable bool linksKnown_ = false;
    mutable std::vector<QAccessible::Id> linkIds_;
};

// Tells a screen reader which link has the focus as Tab moves the browser's selection from link
// to link, as the toolkit does when the focus moves from control to control: the link the
// selection covers, else the document. The browser moves that selection without a signal or an
// event of its own, so it is looked at once a key or a click has been handled.
class LinkFocus : public QObject {
public:
    // As a child of the browser it is destroyed with it. It filters the browser's own events.
    explicit LinkFocus(QTextBrowser *browser)
        : QObject(browser)
        , browser_(browser)
    {
        browser->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter never consumes anything: every event still reaches the browser.
        guarded([&] {
            switch (event->type()) {
            case QEvent::FocusOut:
                // Forgetting what was told means that on the way back in, the focused part is
                // announced again.
                told_ = 0;
                break;
            case QEvent::FocusIn:
                // The toolkit tells of the document's focus after this event; a link that
                // holds the selection follows it.
                if (QAccessibleInterface *document = QAccessible::queryAccessibleInterface(browser_))
                    told_ = QAccessible::uniqueId(document);
                // FocusIn also queues a check, so a link already holding the selection is
                // announced once the document's own focus has been told.
                afterThisEvent();
                break;
            case QEvent::KeyPress:
            case QEvent::MouseButtonRelease:
                afterThisEvent();
                break;
            default:
                break;
            }
        });
        return false;
    }

private:
    void afterThisEvent()
    {
        // Queued so that it runs after the browser has handled the current event and moved its
        // selection.
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { selectionMoved(); }); }, Qt::QueuedConnection);
    }

    void selectionMoved()
    {
        // Nothing is announced while the browser lacks the focus. Asking for the children here
        // also builds them if needed.
        if (!browser_->hasFocus())
            return;
        QAccessibleInterface *document = QAccessible::queryAccessibleInterface(browser_);
        if (!document)
            return;
        QAccessibleInterface *part = document;
        const QTextCursor cursor = browser_->textCursor();
        // The part starts as the document and becomes the child link whose span equals the
        // selection exactly. Without a selection, the document keeps it.
        for (int i = 0; cursor.hasSelection() && i < document->childCount(); ++i) {
            QAccessibleInterface *child = document->child(i);
            const QAccessibleHyperlinkInterface *link = child ? child->hyperlinkInterface() : nullptr;
            if (link && link->startIndex() == cursor.selectionStart()
                && link->endIndex() == cursor.selectionEnd()) {
                part = child;
                break;
            }
        }
        const QAccessible::Id id = QAccessible::uniqueId(part);
        // An announcement is made only when the focused part changes, so repeated keys on the same
        // link stay silent.
        if (id == told_)
            return;
        told_ = id;
        QAccessibleEvent focus(part, QAccessible::Focus);
        platform().tellScreenReader(focus);
    }

    QTextBrowser *browser_;
    QAccessible::Id told_ = 0; // the part a screen reader was last told has the focus
};

// Qt calls each installed factory with the class name and the object. Returning null leaves the
// object to the other factories or to the default.
QAccessibleInterface *documentAccessible(const QString &, QObject *object)
{
    if (!object || !object->property(kDocumentProperty).toBool())
        return nullptr;
    auto *browser = qobject_cast<QTextBrowser *>(object);
    return browser ? new DocumentAccessible(browser) : nullptr;
}

} // namespace

void exposeAsDocument(QTextBrowser *browser)
{
    // A function-local static runs installFactory once per process, however many browsers are
    // exposed.
    static const bool installed = (QAccessible::installFactory(documentAccessible), true);
    Q_UNUSED(installed)
    browser->setProperty(kDocumentProperty, true);
    new LinkFocus(browser);
    // The toolkit may have made the browser's interface already (a name set, an event): it
    // gives way to the document's.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(browser);
    // Deleting the cached interface by its id makes the next query go through the factories again,
    // which now see the property and build the document.
    if (made && made->role() != QAccessible::Document)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace kelvara
