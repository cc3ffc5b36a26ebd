#include "platform/focusmark.h"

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

// Relative luminance and contrast ratio as WCAG 2.1 defines them.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
           + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlight colour where it stands out from the window's background, else the text's.
QColor markColour(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Window);
    const QColor highlight = palette.color(QPalette::Highlight);
    return contrast(highlight, background) >= 3.0 ? highlight : palette.color(QPalette::WindowText);
}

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
        guarded([&] { QPainter(this).fillRect(rect(), markColour(parentWidget()->palette())); });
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

void showFocusMark(QWidget *control)
{
    new FocusMark(control);
}

} // namespace kelvara

#include "focusmark.moc"
