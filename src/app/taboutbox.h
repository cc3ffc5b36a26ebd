#pragma once
// The About box: the product's name, version and release date; shown modal from Help › About.

#include "platform/windowaccess.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvara {

class TAboutBox : public QWidget {
    Q_OBJECT

public:
    TAboutBox();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void connectEvents();
    // Runs once, after the controls are built.
    void loaded();

    QFrame *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *RelDate = nullptr;
    QPushButton *OKButton = nullptr;
    bool centred_ = false;
    FirstFocus firstFocus_;
};

} // namespace kelvara
