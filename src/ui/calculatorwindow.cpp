#include "ui/calculatorwindow.h"

#include "platform/guard.h"
#include "platform/platform.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace kelvara {

CalculatorWindow::CalculatorWindow(const QString &caption, QSize clientSize, Border border,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (border == Border::Fixed) {
        setFixedSize(clientSize);
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    } else {
        resize(clientSize);
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    setWindowAccessibleRole(this, QAccessible::Dialog);
}

void CalculatorWindow::showModeless()
{
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
}

void CalculatorWindow::setDesignedPosition(QPoint topLeft)
{
    centred_ = true;
    move(topLeft);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    guarded([&] {
        QWidget::showEvent(event);
        firstFocus_.shown(this, [this] { guarded([this] { firstControlEntered(); }); });
        if (centred_)
            return;
        centred_ = true;
        centreOnScreen(this);
    });
}

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        if (isCloseKey(event)) {
            event->accept();
            close();
        } else if (openContextMenuByKey(this, event)) {
            event->accept();
        } else {
            QWidget::keyPressEvent(event);
        }
    });
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

TNumberEdit *makeNumberField(QWidget *parent, const FieldDescription &description)
{
    auto *field = new TNumberEdit(parent);
    field->setObjectName(QString::fromLatin1(description.name));
    field->setGeometry(description.geometry);
    field->load(description.settings);
    field->setToolTip(description.hint);
    if (description.helpContext != 0)
        setHelpContext(field, description.helpContext);
    field->setFocusPolicy(description.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return field;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint position,
                  QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(position);
    label->adjustSize();
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text.trimmed());
    }
    return label;
}

void setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
    if (QWidget *buddy = label->buddy())
        buddy->setAccessibleName(text.trimmed());
}

QString withUnit(const QString &name, const QString &unit)
{
    return name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

void addUnitToName(QWidget *control, const QString &unit)
{
    control->setAccessibleName(withUnit(control->accessibleName(), unit));
}

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(parent->rect());
    return panel;
}

} // namespace kelvara
