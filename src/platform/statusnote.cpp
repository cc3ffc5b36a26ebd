#include "platform/statusnote.h"

#include "platform/guard.h"
#include "platform/platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kelvara {

namespace {

class StatusNote : public QLabel {
    Q_OBJECT

public:
    explicit StatusNote(QWidget *window)
        : QLabel(window)
        , timer_(new QTimer(this))
    {
        setObjectName(QStringLiteral("StatusNote"));
        // Laid over the controls for a few seconds: a click goes through it to them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setContentsMargins(4, 1, 4, 1);
        setTextFormat(Qt::PlainText);
        hide();
        timer_->setObjectName(QStringLiteral("StatusNoteTimer"));
        timer_->setSingleShot(true);
        timer_->setInterval(kStatusNoteTime);
        connect(timer_, &QTimer::timeout, this, guard([this] { hide(); }));
        window->installEventFilter(this);
    }

    void say(const QString &text)
    {
        // Shown anew, so that a screen reader hears the same words again.
        hide();
        setText(text);
        place();
        raise();
        show();
        QAccessibleEvent alert(this, QAccessible::Alert);
        platform().tellScreenReader(alert);
        timer_->start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        guarded([&] {
            if (watched != parent())
                return;
            if (event->type() == QEvent::Hide) {
                timer_->stop();
                hide();
            } else if (event->type() == QEvent::Resize && isVisible()) {
                place();
            }
        });
        return false;
    }

private:
    // At the window's bottom-left corner: one line as wide as its words, or the words wrapped
    // on lines as wide as the window.
    void place()
    {
        const QWidget *window = parentWidget();
        setWordWrap(false);
        int width = sizeHint().width();
        int height = sizeHint().height();
        if (width > window->width()) {
            setWordWrap(true);
            width = window->width();
            height = heightForWidth(width);
        }
        height = std::min(height, window->height());
        setGeometry(0, window->height() - height, width, height);
    }

    QTimer *timer_;
};

// A screen reader meets the note as a notification, which it speaks as it appears, its words
// as its name.
class NoteAccessible : public QAccessibleWidget {
public:
    explicit NoteAccessible(StatusNote *note)
        : QAccessibleWidget(note, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? static_cast<const QLabel *>(widget())->text()
                                          : QAccessibleWidget::text(which);
    }
};

QAccessibleInterface *noteAccessible(const QString &, QObject *object)
{
    if (auto *note = qobject_cast<StatusNote *>(object))
        return new NoteAccessible(note);
    return nullptr;
}

} // namespace

void showStatusNote(QWidget *window, const QString &text)
{
    static const bool accessible = (QAccessible::installFactory(noteAccessible), true);
    Q_UNUSED(accessible)
    auto *note = window->findChild<StatusNote *>(QStringLiteral("StatusNote"),
                                                 Qt::FindDirectChildrenOnly);
    if (!note)
        note = new StatusNote(window);
    note->say(text);
}

} // namespace kelvara

#include "statusnote.moc"
