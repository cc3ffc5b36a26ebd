#pragma once
// The main window: two titles and the menu bar that routes each command to its window.

#include <QMainWindow>

class QAction;
class QMenu;

namespace kelvara {

class Windows;

// The presets the busbar commands write into their windows, as bare numbers.
inline constexpr long double DefaultWidth = 12.0L;
inline constexpr long double DefaultThickness = 3.0L;
inline constexpr long double DefaultLength = 1.0L;
inline constexpr long double DefaultCurrent = 80.0L;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(Windows &windows);

    QMenu *Calculate1 = nullptr;
    QAction *Rating1 = nullptr;
    QAction *Dissipation1 = nullptr;
    QAction *VoltageDrop1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Cable1 = nullptr;
    QAction *Cable_Rating = nullptr;
    QAction *VoltageDrop2 = nullptr;
    QMenu *PowerFactor1 = nullptr;
    QAction *About2 = nullptr;
    QAction *Calculate2 = nullptr;
    QAction *MotorStarting1 = nullptr;
    QMenu *Conversion = nullptr;
    QAction *Area = nullptr;
    QAction *Linear1 = nullptr;
    QAction *Mass1 = nullptr;
    QAction *Pressure1 = nullptr;
    QAction *Torque1 = nullptr;
    QAction *Volume = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Contents1 = nullptr;
    QAction *Introduction1 = nullptr;
    QAction *About1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenu();
    void connectEvents();

    void Rating1Click();
    void Dissipation1Click();
    void VoltageDrop1Click();
    void Calculate2Click();
    void AreaClick();
    void Linear1Click();
    void Mass1Click();
    void Pressure1Click();
    void Torque1Click();
    void VolumeClick();
    void Exit1Click();
    void Cable_RatingClick();
    void VoltageDrop2Click();
    void MotorStarting1Click();
    void About2Click();
    void Contents1Click();
    void Introduction1Click();
    void About1Click();

    Windows &windows_;
};

} // namespace kelvara
