#include "app/windowroster.h"

#include "app/help.h"
#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"
#include "core/messagetext.h"
#include "graph/graphpictures.h"
#include "convert/tareaconvert.h"
#include "convert/tlinconvert.h"
#include "convert/tmassconvert.h"
#include "convert/tpressureconvert.h"
#include "convert/ttorqueconvert.h"
#include "convert/tvolconvert.h"
#include "graph/tgraphmincurrent.h"
#include "motor/tstartcurrent.h"
#include "powerfactor/tpowerfactor.h"
#include "study/studyfile.h"
#include "study/tstartingstudy.h"

#include <array>

namespace kelvara {

namespace {

template <class Window>
std::unique_ptr<QWidget> create(Windows &)
{
    return std::make_unique<Window>();
}

std::unique_ptr<QWidget> createMainWindow(Windows &windows)
{
    return std::make_unique<TForm1>(windows);
}

// The motor-starting window's graph commands show the graph window, its help comes as pop-ups,
// and its Help menu asks for the application's help file as the main window's does.
std::unique_ptr<QWidget> createStartCurrent(Windows &windows)
{
    auto window = std::make_unique<TStartCurrent>();
    window->showGraph = [&windows](int startMethod, const TSpeedPoints &points,
                                   double ratedCurrent, double ratedTorque) {
        windows.get<TGraphMinCurrent>().showFor(startMethod, points, {ratedCurrent, ratedTorque});
    };
    window->showStudy = [&windows] { windows.get<TStartingStudy>().showStudy(); };
    // The report carries the study of the inputs the study window holds (its defaults, or those
    // read with the motor, when it has not been shown).
    window->studySection = [&windows] { return windows.get<TStartingStudy>().reportSection(); };
    window->starterGraphs = starterGraphImages;
    // The study's inputs travel with the motor, in a side file beside it.
    // A study input the study refuses never stops the motor record: the study file is then left
    // as it was and the message names the input.
    window->motorSideFiles = [&windows](const std::filesystem::path &motorPath) {
        checkRoomForStudyFile(motorPath);
        TStartCurrent::SideFile side{studyFilePath(motorPath), {}};
        try {
            const std::string text = writeStudyText(windows.get<TStartingStudy>().inputs());
            side.bytes.assign(text.begin(), text.end());
        } catch (const StudyInputError &error) {
            std::string why = error.what();
            if (!why.ends_with('.'))
                why += '.';
            side.refusal = "Its starting study file '" + messageText(side.path.filename().string())
                           + "' is left as it was, as the Starting Study window holds an input "
                             "the study refuses: "
                           + why + " Correct it there and save the motor data again.";
        }
        return std::vector<TStartCurrent::SideFile>{std::move(side)};
    };
    window->openMotorSideFiles = [&windows](const std::filesystem::path &motorPath) {
        const StudyInputs inputs = openStudyFile(motorPath);
        return std::function<void()>(
            [&windows, inputs] { windows.get<TStartingStudy>().setInputs(inputs); });
    };
    markForPopupHelp(window.get());
    window->showHelpContents = [] { showHelpContents(); };
    window->showIntroduction = [] { showHelpTopic(kMotorStartingIntroductionHelpContext); };
    return window;
}

// The study takes the motor and load the motor-starting window's boxes hold each time it
// calculates.
std::unique_ptr<QWidget> createStartingStudy(Windows &windows)
{
    auto window = std::make_unique<TStartingStudy>();
    window->motorSource = [&windows] {
        const auto &motor = windows.get<TStartCurrent>();
        return studyMotor(motor.calculatedState(), motor.poleCount());
    };
    markForPopupHelp(window.get());
    return window;
}

template <class Window>
WindowRole role(const char *name, const char *caption, const char *command,
                void (TForm1::*handler)())
{
    return {name, typeid(Window), QString::fromUtf8(caption), &create<Window>, "Form1",
            command, handler};
}

} // namespace

WindowRoster windowRoster()
{
    static const std::array roster{
        WindowRole{"Form1", typeid(TForm1), QStringLiteral("  Kelvara Calculations"),
                   &createMainWindow, nullptr, nullptr, nullptr},
        role<TDissipation>("Dissipation", "Busbar Dissipation", "Dissipation1",
                           &TForm1::Dissipation1Click),
        role<TAboutBox>("AboutBox", "About Kelvara", "About1", &TForm1::About1Click),
        role<TLinConvert>("LinConvert", "Linear Conversions", "Linear1", &TForm1::Linear1Click),
        role<TAreaConvert>("AreaConvert", " Area Conversions", "Area", &TForm1::AreaClick),
        role<TVolConvert>("VolConvert", " Volume Conversions", "Volume", &TForm1::VolumeClick),
        role<TMassConvert>("MassConvert", " Mass Conversions", "Mass1", &TForm1::Mass1Click),
        role<TPowerFactor>("PowerFactor", "Power Factor Correction Calculations.", "Calculate2",
                           &TForm1::Calculate2Click),
        role<TTorqueConvert>("TorqueConvert", "Torque Conversions", "Torque1",
                             &TForm1::Torque1Click),
        role<TPressureConvert>("PressureConvert", "Pressure Conversions", "Pressure1",
                               &TForm1::Pressure1Click),
        role<TbbVoltDrop>("bbVoltDrop", " Busbar Calculated Voltage Drop", "VoltageDrop1",
                          &TForm1::VoltageDrop1Click),
        role<TCableRating>("CableRating", "PVC Cable Rating", "Cable_Rating",
                           &TForm1::Cable_RatingClick),
        role<TBBRating>("BBRating", "Busbar Rating", "Rating1", &TForm1::Rating1Click),
        role<TCabVoltDrop>("CabVoltDrop", " Copper Cable Voltage Drop", "VoltageDrop2",
                           &TForm1::VoltageDrop2Click),
        WindowRole{"StartCurrent", typeid(TStartCurrent),
                   QStringLiteral("Calculate Start Current "), &createStartCurrent, "Form1",
                   "MotorStarting1", &TForm1::MotorStarting1Click},
        WindowRole{"GraphMinCurrent", typeid(TGraphMinCurrent),
                   QStringLiteral("Graph Start Current"), &create<TGraphMinCurrent>, "StartCurrent",
                   "MinimumStartCurrent1", nullptr},
        WindowRole{"StartingStudy", typeid(TStartingStudy), QStringLiteral("Starting Study"),
                   &createStartingStudy, "StartCurrent", "StartingStudy1", nullptr},
    };
    return roster;
}

} // namespace kelvara
