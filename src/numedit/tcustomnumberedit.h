#pragma once
// The numeric entry field: a QLineEdit whose text is owned by NumberEditModel.
//
// The widget only turns toolkit events into model calls and shows what the model leaves: every
// way text can enter the field — keys, the context menu, the standard cut, copy and paste
// sequences, input-method commits — goes through the model's rules; undo, redo, drag and drop
// and middle-button paste are switched off, and any other edit the toolkit makes on its own is
// handed to the model as a program-written text, so the text always matches Value.

#include "numedit/numbereditmodel.h"

#include <QLineEdit>

class QMenu;

namespace kelvara {

class TCustomNumberEdit : public QLineEdit, private NumberEditHost {
    Q_OBJECT

public:
    explicit TCustomNumberEdit(QWidget *parent = nullptr);

    // Applies every stored property in order, as creating the field from its description does.
    void load(const NumberEditSettings &settings);

    long double Value() const { return model_.value(); }
    void setValue(long double x);
    int DecimalFigures() const { return model_.decimalFigures(); }
    void setDecimalFigures(int n);
    long double MinimumAllowedValue() const { return model_.minimumAllowedValue(); }
    void setMinimumAllowedValue(long double x) { model_.setMinimumAllowedValue(x); }
    long double MaximumAllowedValue() const { return model_.maximumAllowedValue(); }
    void setMaximumAllowedValue(long double x) { model_.setMaximumAllowedValue(x); }
    NumericFormat numericFormat() const { return model_.numericFormat(); }
    void setNumericFormat(NumericFormat format);
    void setCurrencySign(const QString &sign);
    void setRoundNumber(bool on);
    void setParenthesisForMinus(bool on);
    void setActOnEnter(bool on) { model_.actOnEnter = on; }
    void setBeepOnError(bool on) { model_.beepOnError = on; }
    void setShowRangeError(bool on) { model_.showRangeError = on; }
    void setLockDecimalFigures(bool on) { model_.lockDecimalFigures = on; }
    void setForceLimitedDecimals(bool on) { model_.forceLimitedDecimals = on; }
    void setAllowNegativeNumber(bool on) { model_.allowNegativeNumber = on; }
    void setAutoSelect(bool on) { model_.autoSelect = on; }
    void setNumberReadOnly(bool on);
    QColor fontColor() const;

    // Writes a text into the field as a program does; the field reads the number back and shows
    // it in its own format.
    void setText(const QString &text);

    void cut();
    void copy() const;
    void paste();

    const NumberEditModel &model() const { return model_; }

    // The field's own context menu: Cut, Copy, Paste, Delete and Select All through its rules.
    QMenu *createContextMenu();

signals:
    void changed();                  // every change of the text, the program's own included
    void entered();                  // focus entry, before the field switches to editing
    void exited();                   // focus exit, before the field restores its display
    // A key released after its press went to this window: 13 for Enter, 9 for Tab, otherwise
    // the Qt key.
    void keyReleased(int keyCode);

protected:
    // Each override runs inside guarded(): an error in one of the window's handlers that it
    // set off ends the event here, shown in the application's error box.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // A window that connects keyReleased acts on the release of Tab in this field.
    void connectNotify(const QMetaMethod &signal) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A font colour the field set follows its palette into the palette's colour scheme.
    void changeEvent(QEvent *event) override;

private:
    // NumberEditHost
    void textWritten() override;
    void onChange() override;
    void onEnter() override;
    void onExit() override;
    void fontColorChanged() override;
    void alignmentChanged() override;
    void repaintRequested() override { update(); }
    void beep() override;
    void entryError(const std::string &message, bool beep) override;
    void focusNextControl() override;

    void takeSelection();
    void showModel();
    void onToolkitEdit(const QString &text);

    NumberEditModel model_;
    bool showing_ = false;
};

} // namespace kelvara
