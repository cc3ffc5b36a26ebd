#include "ui/controlevents.h"

#include "platform/guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

namespace kelvara {

namespace {

// Watches one control and calls its handler; a child of the context, so it goes with it.
class ControlEventFilter : public QObject {
public:
    ControlEventFilter(QWidget *control, QObject *context,
                       std::function<void(QWidget *, QEvent *)> handler)
        : QObject(context)
        , control_(control)
        , handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == control_)
            guarded([&] { handler_(control_, event); });
        return false;
    }

private:
    QWidget *control_;
    std::function<void(QWidget *, QEvent *)> handler_;
};

// Remembers, for every key, the window its last press went to, and judges each release by it.
class KeyPressTracker : public QObject {
public:
    static KeyPressTracker &instance()
    {
        static QPointer<KeyPressTracker> tracker;
        if (!tracker) {
            tracker = new KeyPressTracker(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(tracker);
        }
        return *tracker;
    }

    bool lastReleaseFollowedPress() const { return lastReleaseFollowedPress_; }

protected:
    // Runs before each widget that the event reaches, the widget it goes to first included.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (event->type() == QEvent::KeyPress) {
            pressedIn_[static_cast<QKeyEvent *>(event)->key()] = window;
        } else if (event->type() == QEvent::KeyRelease) {
            // A press answers one release: a release passed on to a parent finds it gone.
            const auto press = pressedIn_.find(static_cast<QKeyEvent *>(event)->key());
            lastReleaseFollowedPress_ = press != pressedIn_.end() && press->second == window;
            if (press != pressedIn_.end())
                pressedIn_.erase(press);
        }
        return false;
    }

private:
    using QObject::QObject;

    std::map<int, QPointer<QWidget>> pressedIn_;
    bool lastReleaseFollowedPress_ = false;
};

} // namespace

int keyUpCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    default:
        return qtKey;
    }
}

void watchKeyPresses()
{
    KeyPressTracker::instance();
}

bool keyReleaseFollowsPress()
{
    return KeyPressTracker::instance().lastReleaseFollowedPress();
}

void onClick(QWidget *control, QObject *context, std::function<void()> handler)
{
    auto pressed = std::make_shared<bool>(false);
    new ControlEventFilter(control, context, [pressed, handler = std::move(handler)](
                                                 QWidget *widget, QEvent *event) {
        if (event->type() != QEvent::MouseButtonPress
            && event->type() != QEvent::MouseButtonRelease)
            return;
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        if (mouse.button() != Qt::LeftButton || !widget->isEnabled())
            return;
        const bool inside = widget->rect().contains(mouse.position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            *pressed = inside;
            return;
        }
        const bool click = *pressed && inside;
        *pressed = false;
        if (click)
            handler();
    });
}

void onFocusEntry(QWidget *control, QObject *context, std::function<void()> handler)
{
    new ControlEventFilter(control, context,
                           [handler = std::move(handler)](QWidget *, QEvent *event) {
                               if (event->type() != QEvent::FocusIn)
                                   return;
                               const auto reason = static_cast<QFocusEvent *>(event)->reason();
                               if (reason != Qt::ActiveWindowFocusReason
                                   && reason != Qt::PopupFocusReason)
                                   handler();
                           });
}

void onFocusExit(QWidget *control, QObject *context, std::function<void()> handler)
{
    new ControlEventFilter(control, context,
                           [handler = std::move(handler)](QWidget *, QEvent *event) {
                               if (event->type() != QEvent::FocusOut)
                                   return;
                               const auto reason = static_cast<QFocusEvent *>(event)->reason();
                               if (reason != Qt::ActiveWindowFocusReason
                                   && reason != Qt::PopupFocusReason)
                                   handler();
                           });
}

void onKeyRelease(QWidget *control, QObject *context, std::function<void(int)> handler)
{
    watchKeyPresses();
    new ControlEventFilter(control, context,
                           [handler = std::move(handler)](QWidget *, QEvent *event) {
                               if (event->type() == QEvent::KeyRelease && keyReleaseFollowsPress())
                                   handler(keyUpCode(static_cast<const QKeyEvent &>(*event).key()));
                           });
}

} // namespace kelvara
