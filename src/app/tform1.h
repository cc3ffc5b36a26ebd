#pragma once
// The main window: two titles and the menu bar that routes each command to its window. The
// commands that open a window are wired from the window roster (app/windowroster.h): each runs
// its row's opening, so that the main window needs none of the other windows' code.

#include "app/jobcommands.h"
#include "app/windowrole.h"

#include <QMainWindow>

#include <cstddef>
#include <memory>

class QAction;
class QLabel;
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

protected:
    void closeEvent(QCloseEvent *event) override;
    // The titles follow the palette into its colour scheme.
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    // The two titles in the text colour of the palette's colour scheme (core/colourscheme.h).
    void colourTitles();
    void createMenu();
    // An entry at the end of `menu` that runs the opening of the roster's row `row`, named with
    // the row's command.
    template <class MenuOrBar>
    QAction *addWindowCommand(MenuOrBar *menu, std::size_t row, const QString &text);
    void connectEvents();

    // The Job window's commands, which load the window module.
    JobCommands &jobCommands();

    void Exit1Click();
    void About2Click();
    void Contents1Click();
    void Introduction1Click();

    QMenu *Calculate1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *OpenJob1 = nullptr;
    QAction *SaveJob1 = nullptr;
    QMenu *Cable1 = nullptr;
    QMenu *PowerFactor1 = nullptr;
    QAction *About2 = nullptr;
    QAction *MotorStarting1 = nullptr;
    QMenu *Conversion = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Contents1 = nullptr;
    QAction *Introduction1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    Windows &windows_;
};

// The main window, as the roster's first row builds it.
std::unique_ptr<QWidget> createMainWindow(Windows &windows);

} // namespace kelvara
