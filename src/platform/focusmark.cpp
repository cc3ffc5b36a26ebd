#include "platform/focusmark.h"

#include "core/colourscheme.h"
#include "platform/guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

constexpr int kMarkWidth = 2;

// The ring, a control of the window above all others that takes neither clicks nor the focus.
class FocusMark : public QWidget {
    Q_OBJECT

public:
    explicit FocusMark(QWidget *control)
        : QWidget(control->window())
        , control_(control)
    {
        setObjectName(control->objectName() + QStringLiteral("FocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        watchContainers();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        guarded([&] {
            if (!control_)
                return;
            switch (event->type()) {
            case QEvent::ParentChange:
                if (watched == control_)
                    watchContainers();
                break;
            case QEvent::FocusIn:
                if (watched == control_)
                    follow(true);
                break;
            case QEvent::FocusOut:
                // A menu opened over the control leaves it the control with the focus.
                if (watched == control_
                    && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                    follow(false);
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                if (isVisible() || control_->hasFocus())
                    follow(control_->hasFocus());
                break;
            default:
                break;
            }
        });
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        // The mask leaves the ring alone to paint.
        guarded([&] { QPainter(this).fillRect(rect(), focusMarkColour(parentWidget()->palette())); });
    }

private:
    // The control moves with its containers: each of them is watched, up to the window.
    void watchContainers()
    {
        for (QWidget *w = control_; w && w != parentWidget(); w = w->parentWidget())
            w->installEventFilter(this);
    }

    void follow(bool focused)
    {
        if (!focused || !control_->isVisible()) {
            hide();
            return;
        }
        const QWidget *window = parentWidget();
        const QRect around = QRect(control_->mapTo(window, QPoint(0, 0)), control_->size())
                                 .adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth);
        setGeometry(around);
        // Only the ring covers the window; what it surrounds stays the control's.
        setMask(QRegion(rect()).subtracted(
            QRegion(rect().adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth))));
        raise();
        show();
        update();
    }

    QPointer<QWidget> control_;
};

} // namespace

QColor focusMarkColour(const QPalette &palette)
{
    const Rgb window = rgbOf(palette.color(QPalette::Window));
    return colourOf<QColor>(focusMarkColour(colourScheme(window),
                                            rgbOf(palette.color(QPalette::Highlight)), window));
}

void showFocusMark(QWidget *control)
{
    new FocusMark(control);
}

} // namespace kelvara

#include "focusmark.moc"
