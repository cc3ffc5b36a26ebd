#include "platform/windowaccess.h"

#include "platform/guard.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace kelvara {

namespace {

constexpr const char *kRoleProperty = "kelvaraAccessibleWindowRole";

// A window as a screen reader sees it: its own role, and modal while it is shown modal.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }
};

QAccessibleInterface *windowAccessible(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new WindowAccessible(static_cast<QWidget *>(object),
                                static_cast<QAccessible::Role>(role.toInt()));
}

// Opens a top-level entry of a menu bar as its key does: a menu drops down with its first
// command chosen, so that Enter runs it; a command runs.
void openEntry(QMenuBar *bar, QAction *entry)
{
    if (!entry->isEnabled() || !entry->isVisible())
        return;
    QMenu *menu = entry->menu();
    if (!menu) {
        entry->trigger();
        return;
    }
    bar->setActiveAction(entry);
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

class AltKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier)) {
            event->ignore();
            return true; // not typed; nothing else of the field sees it
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QWidget *firstInTabOrder(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && w->isEnabled() && w->isVisibleTo(window) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

FirstFocus::~FirstFocus()
{
    QObject::disconnect(tracking_);
}

void FirstFocus::shown(QWidget *window, std::function<void()> entered)
{
    if (done_) {
        if (last_ && last_->isVisibleTo(window) && last_->isEnabled()
            && window->focusWidget() != last_)
            last_->setFocus(Qt::OtherFocusReason);
        return;
    }
    done_ = true;
    first_ = firstInTabOrder(window);
    entered_ = std::move(entered);
    // Emitted once the control's focus-in event has been handled.
    tracking_ = QObject::connect(qApp, &QApplication::focusChanged, window,
                                 [this, window](QWidget *, QWidget *now) {
                                     if (!now || now == window || now->window() != window)
                                         return;
                                     last_ = now;
                                     // Only the opening focus: a user's first move elsewhere
                                     // ends the wait.
                                     if (auto pending = std::exchange(entered_, {});
                                         pending && now == first_)
                                         pending();
                                 });
    if (first_)
        first_->setFocus(Qt::TabFocusReason);
}

bool isCloseKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool openContextMenuByKey(QWidget *window, QKeyEvent *event)
{
    // The Menu key needs nothing here: the desktop turns it into a context-menu event itself.
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier)
        return false;
    QWidget *control = window->focusWidget();
    if (!control || control->contextMenuPolicy() == Qt::NoContextMenu
        || control->contextMenuPolicy() == Qt::PreventContextMenu)
        return false;
    // At the caret of a text control, as the Menu key does; elsewhere in the control's middle.
    const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isValid() ? caret.center() : control->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at),
                           event->modifiers());
    QApplication::sendEvent(control, &menu);
    return true;
}

void setWindowAccessibleRole(QWidget *window, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(installed)
    window->setProperty(kRoleProperty, static_cast<int>(role));
}

void enableMenuKeys(QMenuBar *bar)
{
    QWidget *window = bar->window();
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(QStringLiteral("MenuKeyF10"));
    QObject::connect(f10, &QShortcut::activated, bar, guard([bar] {
                         for (QAction *entry : bar->actions()) {
                             if (!entry->isSeparator() && entry->isVisible()) {
                                 openEntry(bar, entry);
                                 return;
                             }
                         }
                     }));

    for (QAction *entry : bar->actions()) {
        const QString caption = entry->text();
        if (caption.contains(QLatin1Char('&')) || caption.trimmed().isEmpty())
            continue;
        const QChar letter = caption.trimmed().front().toUpper();
        auto *key = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(letter.unicode())),
                                  window);
        key->setObjectName(QStringLiteral("MenuKey") + letter);
        const auto open = guard([bar, entry] { openEntry(bar, entry); });
        // Two entries with one letter take turns, as the toolkit does for its own menu keys.
        QObject::connect(key, &QShortcut::activated, bar, open);
        QObject::connect(key, &QShortcut::activatedAmbiguously, bar, open);
    }
}

void keepAltKeysOut(QWidget *field)
{
    field->installEventFilter(new AltKeyFilter(field));
}

} // namespace kelvara
