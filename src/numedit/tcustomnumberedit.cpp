#include "numedit/tcustomnumberedit.h"

#include "core/colourscheme.h"
#include "platform/guard.h"
#include "platform/keyevents.h"
#include "platform/platform.h"
#include "platform/windowaccess.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMetaMethod>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

namespace kelvara {

namespace {

std::string toLatin1(const QString &text)
{
    return text.toLatin1().toStdString();
}

QString fromLatin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The character a key event types, or 0 when it types none the field can take.
char typedCharacter(const QChar c)
{
    return c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : 0x7f;
}

Qt::Alignment toQt(Alignment a)
{
    switch (a) {
    case Alignment::LeftJustify:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::RightJustify:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

TCustomNumberEdit::TCustomNumberEdit(QWidget *parent)
    : QLineEdit(parent)
    , model_(*this)
{
    setAlignment(toQt(model_.alignment()));
    setAcceptDrops(false);
    setDragEnabled(false);
    // Text the toolkit changes by itself (none is expected) still goes through the model.
    connect(this, &QLineEdit::textEdited, this, guard(this, &TCustomNumberEdit::onToolkitEdit));
    watchKeyPresses();
    showModel();
}

void TCustomNumberEdit::load(const NumberEditSettings &settings)
{
    model_.load(settings);
    setReadOnly(settings.readOnly);
    showModel();
}

void TCustomNumberEdit::setValue(long double x)
{
    model_.setValue(x);
}

void TCustomNumberEdit::setDecimalFigures(int n)
{
    model_.setDecimalFigures(n);
}

void TCustomNumberEdit::setNumericFormat(NumericFormat format)
{
    model_.setNumericFormat(format);
}

void TCustomNumberEdit::setCurrencySign(const QString &sign)
{
    model_.setCurrencySign(toLatin1(sign));
}

void TCustomNumberEdit::setRoundNumber(bool on)
{
    model_.setRoundNumber(on);
}

void TCustomNumberEdit::setParenthesisForMinus(bool on)
{
    model_.setParenthesisForMinus(on);
}

void TCustomNumberEdit::setNumberReadOnly(bool on)
{
    model_.readOnly = on;
    setReadOnly(on);
}

QColor TCustomNumberEdit::fontColor() const
{
    return palette().color(QPalette::Text);
}

void TCustomNumberEdit::setText(const QString &text)
{
    takeSelection();
    model_.setText(toLatin1(text));
}

void TCustomNumberEdit::cut()
{
    takeSelection();
    if (const auto clip = model_.cut())
        platform().setClipboardText(fromLatin1(*clip));
}

void TCustomNumberEdit::copy() const
{
    platform().setClipboardText(fromLatin1(model_.copyText()));
}

void TCustomNumberEdit::paste()
{
    takeSelection();
    model_.paste(toLatin1(platform().clipboardText()));
}

// --- Model to screen -----------------------------------------------------------------------------

void TCustomNumberEdit::textWritten()
{
    showModel();
}

// The window's handlers run inside the toolkit's signal delivery; an error of theirs comes back
// here and goes on through the model, which stops where it was, as a failing handler stops.
void TCustomNumberEdit::onChange()
{
    callHandlers([this] { emit changed(); });
}

void TCustomNumberEdit::onEnter()
{
    callHandlers([this] { emit entered(); });
}

void TCustomNumberEdit::onExit()
{
    callHandlers([this] { emit exited(); });
}

void TCustomNumberEdit::showModel()
{
    const bool wasShowing = showing_;
    showing_ = true;
    const QString text = fromLatin1(model_.text());
    if (QLineEdit::text() != text)
        QLineEdit::setText(text);
    if (model_.selectionLength() > 0)
        QLineEdit::setSelection(model_.selectionStart(), model_.selectionLength());
    else
        setCursorPosition(model_.caret());
    showing_ = wasShowing;
}

void TCustomNumberEdit::takeSelection()
{
    if (hasSelectedText())
        model_.setSelection(selectionStart(), static_cast<int>(selectedText().size()));
    else
        model_.setSelection(cursorPosition(), 0);
}

void TCustomNumberEdit::onToolkitEdit(const QString &text)
{
    if (showing_)
        return;
    model_.setText(toLatin1(text));
}

void TCustomNumberEdit::fontColorChanged()
{
    // The field's own black and red as the colour scheme of its background shows them.
    const Rgb shown = numberColour(colourScheme(rgbOf(palette().color(QPalette::Base))),
                                   model_.fontColor());
    QPalette p = palette();
    p.setColor(QPalette::Text, colourOf<QColor>(shown));
    setPalette(p);
}

void TCustomNumberEdit::changeEvent(QEvent *event)
{
    guarded([&] {
        QLineEdit::changeEvent(event);
        if (event->type() == QEvent::PaletteChange
            && palette().isBrushSet(QPalette::Active, QPalette::Text))
            fontColorChanged();
    });
}

void TCustomNumberEdit::alignmentChanged()
{
    setAlignment(toQt(model_.alignment()));
}

void TCustomNumberEdit::beep()
{
    platform().beep();
}

void TCustomNumberEdit::entryError(const std::string &message, bool beep)
{
    showEntryError(window(), fromLatin1(message), beep);
}

void TCustomNumberEdit::focusNextControl()
{
    focusNextChild();
}

// --- Toolkit events ------------------------------------------------------------------------------

void TCustomNumberEdit::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        if (event->modifiers() & Qt::AltModifier) {
            event->ignore(); // an access key of the window, never a typed character
            return;
        }
        takeSelection();
        if (event->matches(QKeySequence::Cut)) {
            cut();
        } else if (event->matches(QKeySequence::Copy)) {
            copy();
        } else if (event->matches(QKeySequence::Paste)) {
            paste();
        } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
                   || event->matches(QKeySequence::DeleteEndOfWord)
                   || event->matches(QKeySequence::DeleteStartOfWord)
                   || event->matches(QKeySequence::DeleteEndOfLine)
                   || event->matches(QKeySequence::DeleteCompleteLine)) {
            // Whole-word deletions and the toolkit's undo history would bypass the field's rules.
        } else if (event->key() == Qt::Key_Delete && !(event->modifiers() & ~Qt::KeypadModifier)) {
            model_.deleteKey();
        } else if (event->key() == Qt::Key_Backspace) {
            model_.characterKey(8);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            model_.characterKey(13);
        } else if (!event->text().isEmpty() && event->text().front().isPrint()
                   && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            for (const QChar c : event->text())
                model_.characterKey(typedCharacter(c));
        } else {
            QLineEdit::keyPressEvent(event); // caret movement and selection
            return;
        }
        event->accept();
    });
}

void TCustomNumberEdit::keyReleaseEvent(QKeyEvent *event)
{
    guarded([&] {
        QLineEdit::keyReleaseEvent(event);
        if (keyReleaseFollowsPress())
            emit keyReleased(keyUpCode(event->key()));
    });
}

void TCustomNumberEdit::connectNotify(const QMetaMethod &signal)
{
    QLineEdit::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&TCustomNumberEdit::keyReleased))
        markReportsKeyReleases(this);
}

void TCustomNumberEdit::focusInEvent(QFocusEvent *event)
{
    guarded([&] {
        QLineEdit::focusInEvent(event);
        if (model_.editing())
            return; // the window came back to the front: the field never lost its focus there
        takeSelection();
        model_.focusEntry();
        showModel();
    });
}

void TCustomNumberEdit::focusOutEvent(QFocusEvent *event)
{
    guarded([&] {
        QLineEdit::focusOutEvent(event);
        const auto reason = event->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return; // a menu or another window took the keyboard; the focus stays in this field
        if (model_.editing())
            model_.focusExit();
        // Tab confirms an entry: its release goes to the control the focus moved to, and when
        // that control does not report it (a button after the last field), the field the Tab
        // left reports it, so that the entry is never left unconfirmed.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            && !reportsKeyReleases(QApplication::focusWidget()))
            emit keyReleased(9);
    });
}

void TCustomNumberEdit::inputMethodEvent(QInputMethodEvent *event)
{
    guarded([&] {
        takeSelection();
        for (const QChar c : event->commitString())
            model_.characterKey(typedCharacter(c));
        event->accept();
    });
}

QMenu *TCustomNumberEdit::createContextMenu()
{
    takeSelection();
    auto *menu = new QMenu(this);
    const bool selection = hasSelectedText();
    const bool editable = !model_.readOnly;
    QAction *cutAction = menu->addAction(tr("Cu&t"), this, &TCustomNumberEdit::cut);
    cutAction->setEnabled(editable && selection);
    menu->addAction(tr("&Copy"), this, &TCustomNumberEdit::copy);
    QAction *pasteAction = menu->addAction(tr("&Paste"), this, &TCustomNumberEdit::paste);
    pasteAction->setEnabled(editable);
    QAction *deleteAction = menu->addAction(tr("&Delete"), this, [this] {
        takeSelection();
        model_.deleteKey();
    });
    deleteAction->setEnabled(editable && selection);
    menu->addSeparator();
    menu->addAction(tr("Select &All"), this, &QLineEdit::selectAll);
    // The window's own commands (Copy Results, Print…), which its context menu has elsewhere:
    // the field's menu takes the keys that open a context menu.
    if (const QList<QAction *> commands = window()->actions(); !commands.isEmpty()) {
        menu->addSeparator();
        menu->addActions(commands);
    }
    return menu;
}

void TCustomNumberEdit::contextMenuEvent(QContextMenuEvent *event)
{
    guarded([&] {
        QMenu *menu = createContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        popupMenu(menu, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
        event->accept();
    });
}

void TCustomNumberEdit::mousePressEvent(QMouseEvent *event)
{
    guarded([&] {
        if (event->button() == Qt::MiddleButton) {
            event->accept(); // no selection paste: it would bypass the field's rules
            return;
        }
        QLineEdit::mousePressEvent(event);
    });
}

void TCustomNumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    guarded([&] {
        if (event->button() == Qt::MiddleButton) {
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    });
}

} // namespace kelvara
