#pragma once
// What the program knows of each of its windows before any of them but the main window is
// built: the names, captions and commands of the window roster's rows (app/windowroster.h), in
// the roster's order. The main window's menu and the loading of the windows (windowmodule.h)
// read them without the windows' own code; the roster pairs each row with its window's code.

#include "busbar/busbarsheet.h"
#include "cable/cablesheet.h"
#include "convert/conversionsheet.h"
#include "graph/graphdata.h"
#include "motor/motorsheet.h"
#include "powerfactor/powerfactorsheet.h"
#include "study/studysheet.h"

#include <array>
#include <string_view>

namespace kelvara {

struct WindowName {
    const char *name;      // the instance name, which is the window's object name
    const char *className; // the window's class, as its meta-object names it
    const char *caption;   // its title
    // The command that opens the window: the object name of the window that has it, and the
    // command's own object name; nullptr for the main window.
    const char *commandWindow;
    const char *command;
};

inline constexpr const char *kMainWindowName = "Form1";
inline constexpr const char *kMainWindowTitle = "  Kelvara Calculations";
inline constexpr const char *kAboutBoxTitle = "About Kelvara";

// In the order the program has always created them, the main window first.
inline constexpr std::array kWindowNames{
    WindowName{kMainWindowName, "kelvara::TForm1", kMainWindowTitle, nullptr, nullptr},
    WindowName{"Dissipation", "kelvara::TDissipation", kBusbarDissipationTitle, kMainWindowName,
               "Dissipation1"},
    WindowName{"AboutBox", "kelvara::TAboutBox", kAboutBoxTitle, kMainWindowName, "About1"},
    WindowName{"LinConvert", "kelvara::TLinConvert", kLengthConversionTitle, kMainWindowName,
               "Linear1"},
    WindowName{"AreaConvert", "kelvara::TAreaConvert", kAreaConversionTitle, kMainWindowName,
               "Area"},
    WindowName{"VolConvert", "kelvara::TVolConvert", kVolumeConversionTitle, kMainWindowName,
               "Volume"},
    WindowName{"MassConvert", "kelvara::TMassConvert", kMassConversionTitle, kMainWindowName,
               "Mass1"},
    WindowName{"PowerFactor", "kelvara::TPowerFactor", kPowerFactorTitle, kMainWindowName,
               "Calculate2"},
    WindowName{"TorqueConvert", "kelvara::TTorqueConvert", kTorqueConversionTitle, kMainWindowName,
               "Torque1"},
    WindowName{"PressureConvert", "kelvara::TPressureConvert", kPressureConversionTitle,
               kMainWindowName, "Pressure1"},
    WindowName{"bbVoltDrop", "kelvara::TbbVoltDrop", kBusbarVoltageDropTitle, kMainWindowName,
               "VoltageDrop1"},
    WindowName{"CableRating", "kelvara::TCableRating", kCableRatingTitle, kMainWindowName,
               "Cable_Rating"},
    WindowName{"BBRating", "kelvara::TBBRating", kBusbarRatingTitle, kMainWindowName, "Rating1"},
    WindowName{"CabVoltDrop", "kelvara::TCabVoltDrop", kCableVoltageDropTitle, kMainWindowName,
               "VoltageDrop2"},
    WindowName{"StartCurrent", "kelvara::TStartCurrent", kMotorWindowTitle, kMainWindowName,
               "MotorStarting1"},
    WindowName{"GraphMinCurrent", "kelvara::TGraphMinCurrent", kGraphWindowTitle, "StartCurrent",
               "MinimumStartCurrent1"},
    WindowName{"StartingStudy", "kelvara::TStartingStudy", kStartingStudyTitle, "StartCurrent",
               "StartingStudy1"},
};

// The position of the row named `name` in kWindowNames; the table's size when there is none.
constexpr std::size_t windowNameIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kWindowNames.size(); ++i)
        if (name == kWindowNames[i].name)
            return i;
    return kWindowNames.size();
}

} // namespace kelvara
