#pragma once
// A push button that reports the keys released on it, with the numeric field's key codes: 13 for
// Enter, 9 for Tab (a Tab release reaches the control the focus has just moved to).

#include <QPushButton>

namespace kelvara {

class KeyReleaseButton : public QPushButton {
    Q_OBJECT

public:
    explicit KeyReleaseButton(const QString &text, QWidget *parent = nullptr);

signals:
    void keyReleased(int keyCode); // 13 for Enter, 9 for Tab, otherwise the Qt key

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace kelvara
