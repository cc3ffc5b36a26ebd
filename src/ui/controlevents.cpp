#include "ui/controlevents.h"

#include "platform/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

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

} // namespace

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
    markReportsKeyReleases(control);
    new ControlEventFilter(control, context,
                           [handler = std::move(handler)](QWidget *, QEvent *event) {
                               if (event->type() == QEvent::KeyRelease && keyReleaseFollowsPress())
                                   handler(keyUpCode(static_cast<const QKeyEvent &>(*event).key()));
                           });
}

} // namespace kelvara
