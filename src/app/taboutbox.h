#pragma once
// The About box: the product's name, version and release date; shown modal from Help › About.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kelvara {

class TAboutBox : public QWidget {
    Q_OBJECT

public:
    TAboutBox();

    QFrame *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *RelDate = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void connectEvents();
    // Runs once, after the controls are built.
    void loaded();

    bool centred_ = false;
};

} // namespace kelvara
