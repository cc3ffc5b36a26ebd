#pragma once
// What makes a window usable from the keyboard alone and through a screen reader, written once
// for every window: the focus a window opens with, Escape, the keys of a menu bar, the role a
// screen reader announces, and fields that keep Alt combinations out.

#include <QAccessible>
#include <QPointer>
#include <QRgb>

#include <functional>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace kelvara {

// The red of warning texts: dark enough to read on white and on the button face (a contrast of
// 4.5:1 at least). A red background keeps black text, which reads on it.
inline constexpr QRgb kWarningTextRed = qRgb(0xC0, 0x00, 0x00);

// The first control of `window` in tab order that can take the focus now; nullptr if none can.
QWidget *firstInTabOrder(QWidget *window);

// Gives a window the focus on its first control in tab order the first time it is shown, and
// shown again, on the control that had it last, even where closing the window took the focus
// away from it (to run the control's focus-exit handling).
class FirstFocus {
public:
    FirstFocus() = default;
    FirstFocus(const FirstFocus &) = delete;
    FirstFocus &operator=(const FirstFocus &) = delete;
    ~FirstFocus();

    // Called from the window's show event. `entered` runs once, when the first control has
    // taken the focus given to it at the first showing.
    void shown(QWidget *window, std::function<void()> entered = {});

private:
    bool done_ = false;
    QPointer<QWidget> first_;
    std::function<void()> entered_;
    QPointer<QWidget> last_;
    QMetaObject::Connection tracking_;
};

// Escape on its own, the key that closes a window as its Exit or close button does.
bool isCloseKey(const QKeyEvent *event);

// Shift+F10 that reached `window` unused: opens the context menu of the control with the focus,
// as the Menu key does. False for any other key.
bool openContextMenuByKey(QWidget *window, QKeyEvent *event);

// A screen reader announces `window` with `role` (a frame or a dialog) and reads its modal
// state from the window's modality.
void setWindowAccessibleRole(QWidget *window, QAccessible::Role role);

// F10 opens the first menu of `bar`; Alt with the first letter of a top-level caption opens
// that menu (or runs that command) where the caption has no "&" of its own: a caption with
// "&" already has its key from the menu bar, shown underlined. Captions are left as they are.
void enableMenuKeys(QMenuBar *bar);

// Key presses with Alt never type into `field`: the window's shortcuts (the menus' keys) have
// had them first, and the field drops what is left.
void keepAltKeysOut(QWidget *field);

} // namespace kelvara
