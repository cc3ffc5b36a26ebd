#include "app/windowroster.h"

#include "app/application.h"
#include "app/help.h"
#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windownames.h"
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
#include "platform/platform.h"
#include "platform/qtplatform.h"
#include "ui/printpreview.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace kelvara {

namespace {

template <class Window>
std::unique_ptr<QWidget> create(Windows &)
{
    return std::make_unique<Window>();
}

// The motor-starting window's graph commands show the graph window, its help comes as pop-ups,
// and its Help menu asks for the application's help file as the main window's does.
std::unique_ptr<QWidget> createStartCurrent(Windows &windows)
{
    auto window = std::make_unique<TStartCurrent>();
    // The graph and the study are of the motor the window shows, and offer its file's name.
    const TStartCurrent *motor = window.get();
    window->showGraph = [&windows, motor](int startMethod, const TSpeedPoints &points,
                                          double ratedCurrent, double ratedTorque) {
        auto &graph = windows.get<TGraphMinCurrent>();
        graph.setDocumentName(motor->documentName());
        graph.showFor(startMethod, points, {ratedCurrent, ratedTorque});
    };
    window->showStudy = [&windows, motor] {
        auto &study = windows.get<TStartingStudy>();
        study.setDocumentName(motor->documentName());
        study.showStudy();
    };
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

void setHelpFile()
{
    KelvaraApplication::instance()->setHelpFile(QStringLiteral("Kelvara.HLP"));
}

void openRating(Windows &windows)
{
    setHelpFile();
    TBBRating &window = windows.get<TBBRating>();
    window.applyPresets(DefaultWidth, DefaultThickness);
    window.showModeless();
}

void openDissipation(Windows &windows)
{
    setHelpFile();
    TDissipation &window = windows.get<TDissipation>();
    window.applyPresets(DefaultWidth, DefaultThickness, DefaultLength, DefaultCurrent);
    window.showModeless();
}

void openBusbarVoltageDrop(Windows &windows)
{
    setHelpFile();
    TbbVoltDrop &window = windows.get<TbbVoltDrop>();
    window.applyPresets(DefaultWidth, DefaultThickness, DefaultLength, DefaultCurrent);
    window.showModeless();
}

void openPowerFactor(Windows &windows)
{
    setHelpFile();
    windows.get<TPowerFactor>().showModeless();
}

void openCableRating(Windows &windows)
{
    setHelpFile();
    TCableRating &window = windows.get<TCableRating>();
    window.applyPresets(1);
    platform().showModal(&window);
}

void openCableVoltageDrop(Windows &windows)
{
    setHelpFile();
    TCabVoltDrop &window = windows.get<TCabVoltDrop>();
    window.applyPresets(1);
    platform().showModal(&window);
}

void openMotorStarting(Windows &windows)
{
    setHelpFile();
    TStartCurrent &window = windows.get<TStartCurrent>();
    window.InitUnitLists();
    platform().showModal(&window);
}

// The conversion commands only show their windows, which keep their values from the last
// opening; they leave every other window as it is.
template <class Window>
void openModeless(Windows &windows)
{
    setHelpFile();
    windows.get<Window>().showModeless();
}

template <class Window>
void openModal(Windows &windows)
{
    setHelpFile();
    platform().showModal(&windows.get<Window>());
}

// A roster row's code: how its window is built and what the main window's command does.
struct WindowCode {
    const char *name;
    std::unique_ptr<QWidget> (*create)(Windows &windows);
    void (*open)(Windows &windows);
    // Whether `open` is set, told apart from the pointer: GCC's undefined-behaviour sanitizer
    // makes a function's address unfit for a constant expression, even compared with null.
    bool hasCommand;

    constexpr WindowCode(const char *rowName, std::unique_ptr<QWidget> (*build)(Windows &),
                         void (*command)(Windows &))
        : name(rowName)
        , create(build)
        , open(command)
        , hasCommand(true)
    {
    }
    constexpr WindowCode(const char *rowName, std::unique_ptr<QWidget> (*build)(Windows &),
                         std::nullptr_t)
        : name(rowName)
        , create(build)
        , open(nullptr)
        , hasCommand(false)
    {
    }
};

constexpr std::array kWindowCode{
    WindowCode{kMainWindowName, &createMainWindow, nullptr},
    WindowCode{"Dissipation", &create<TDissipation>, &openDissipation},
    WindowCode{"AboutBox", &create<TAboutBox>, &openModal<TAboutBox>},
    WindowCode{"LinConvert", &create<TLinConvert>, &openModeless<TLinConvert>},
    WindowCode{"AreaConvert", &create<TAreaConvert>, &openModeless<TAreaConvert>},
    WindowCode{"VolConvert", &create<TVolConvert>, &openModeless<TVolConvert>},
    WindowCode{"MassConvert", &create<TMassConvert>, &openModeless<TMassConvert>},
    WindowCode{"PowerFactor", &create<TPowerFactor>, &openPowerFactor},
    WindowCode{"TorqueConvert", &create<TTorqueConvert>, &openModal<TTorqueConvert>},
    WindowCode{"PressureConvert", &create<TPressureConvert>, &openModal<TPressureConvert>},
    WindowCode{"bbVoltDrop", &create<TbbVoltDrop>, &openBusbarVoltageDrop},
    WindowCode{"CableRating", &create<TCableRating>, &openCableRating},
    WindowCode{"BBRating", &create<TBBRating>, &openRating},
    WindowCode{"CabVoltDrop", &create<TCabVoltDrop>, &openCableVoltageDrop},
    WindowCode{"StartCurrent", &createStartCurrent, &openMotorStarting},
    WindowCode{"GraphMinCurrent", &create<TGraphMinCurrent>, nullptr},
    WindowCode{"StartingStudy", &createStartingStudy, nullptr},
};

// Every row's code is the code of the window the names give in that place, and the main window
// has a command for each window it opens.
constexpr bool codeMatchesNames()
{
    if (kWindowCode.size() != kWindowNames.size())
        return false;
    for (std::size_t i = 0; i < kWindowNames.size(); ++i) {
        const WindowName &names = kWindowNames[i];
        const bool mainCommand = names.commandWindow
                                 && std::string_view(names.commandWindow) == kMainWindowName;
        if (std::string_view(kWindowCode[i].name) != names.name
            || mainCommand != kWindowCode[i].hasCommand)
            return false;
    }
    return true;
}
static_assert(codeMatchesNames(), "the roster's code and names disagree");

template <std::size_t... I>
auto rosterOf(std::index_sequence<I...>)
{
    return std::array{WindowRole{kWindowNames[I].name, kWindowNames[I].className,
                                 QString::fromUtf8(kWindowNames[I].caption), kWindowCode[I].create,
                                 kWindowNames[I].commandWindow, kWindowNames[I].command,
                                 kWindowCode[I].open}...};
}

} // namespace

WindowRoster windowRoster()
{
    static const auto roster = [] {
        // The windows' Print… commands print through the platform with Print Support, which
        // comes with them.
        setPrintPreview(&printWithPreview);
        return rosterOf(std::make_index_sequence<kWindowNames.size()>());
    }();
    return roster;
}

} // namespace kelvara
