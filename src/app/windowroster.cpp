#include "app/windowroster.h"

#include "app/application.h"
#include "app/help.h"
#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windowtable.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tbusbarsizing.h"
#include "busbar/tdissipation.h"
#include "cable/tcablerating.h"
#include "cable/tcablesizing.h"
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
#include <type_traits>
#include <utility>

namespace kelvara {

namespace {

void setHelpFile()
{
    KelvaraApplication::instance()->setHelpFile(QStringLiteral("Kelvara.HLP"));
}

// The motor-starting window's graph commands show the graph window, its study command the
// study window, both of the motor the window shows; its help comes as pop-ups, and its Help menu
// asks for the application's help file as the main window's does.
class MotorLinks final : public MotorWindowLinks {
public:
    explicit MotorLinks(Windows &windows)
        : windows_(windows)
    {
    }

    void showGraph(Starter starter, const TSpeedPoints &points, double ratedCurrent,
                   double ratedTorque, const QString &documentName) override
    {
        auto &graph = windows_.get<TGraphMinCurrent>();
        graph.setDocumentName(documentName);
        graph.showFor(starter.code(), points, {ratedCurrent, ratedTorque});
    }

    void showStudy(const QString &documentName) override
    {
        auto &study = windows_.get<TStartingStudy>();
        study.setDocumentName(documentName);
        study.showStudy();
    }

    // The report carries the study of the inputs the study window holds (its defaults, or those
    // read with the motor, when it has not been shown).
    std::optional<ReportSection> studySection() const override
    {
        return windows_.get<TStartingStudy>().reportSection();
    }

    QList<ReportImage> starterGraphs(const TSpeedPoints &points,
                                     const std::vector<Starter> &starters) const override
    {
        return starterGraphImages(points, starters);
    }

    // The study's inputs travel with the motor, in a side file beside it. A study input the
    // study refuses never stops the motor record: the study file is then left as it was and the
    // message names the input.
    std::vector<MotorSideFile> sideFiles(const std::filesystem::path &motorPath) const override
    {
        checkRoomForStudyFile(motorPath);
        MotorSideFile side{studyFilePath(motorPath), {}};
        try {
            const std::string text = writeStudyText(windows_.get<TStartingStudy>().inputs());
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
        return {std::move(side)};
    }

    std::function<void()> openSideFiles(const std::filesystem::path &motorPath) const override
    {
        const StudyInputs inputs = openStudyFile(motorPath);
        return [&windows = windows_, inputs] { windows.get<TStartingStudy>().setInputs(inputs); };
    }

    void showHelpContents() const override { kelvara::showHelpContents(); }
    void showIntroduction() const override { showHelpTopic(kMotorStartingIntroductionHelpContext); }

private:
    Windows &windows_;
};

template <class Window>
std::unique_ptr<QWidget> create(Windows &windows)
{
    if constexpr (std::is_same_v<Window, TForm1>) {
        return createMainWindow(windows);
    } else if constexpr (std::is_same_v<Window, TStartCurrent>) {
        auto window = std::make_unique<TStartCurrent>(std::make_unique<MotorLinks>(windows));
        markForPopupHelp(window.get());
        return window;
    } else if constexpr (std::is_same_v<Window, TStartingStudy>) {
        // The study takes the motor and load the motor-starting window's boxes hold each time
        // it calculates.
        auto window = std::make_unique<TStartingStudy>([&windows] {
            const auto &motor = windows.get<TStartCurrent>();
            return studyMotor(motor.calculatedState(), motor.poleCount());
        });
        markForPopupHelp(window.get());
        return window;
    } else {
        return std::make_unique<Window>();
    }
}

// What the main window's command writes into its window before showing it: the busbar windows'
// preset bar, the cable windows' second size, the motor window's unit lists; the others keep
// their values from the last opening.
template <class Window>
void applyMenuPresets(Window &)
{
}
void applyMenuPresets(TBBRating &window)
{
    window.applyPresets(DefaultWidth, DefaultThickness);
}
void applyMenuPresets(TDissipation &window)
{
    window.applyPresets(DefaultWidth, DefaultThickness, DefaultLength, DefaultCurrent);
}
void applyMenuPresets(TbbVoltDrop &window)
{
    window.applyPresets(DefaultWidth, DefaultThickness, DefaultLength, DefaultCurrent);
}
void applyMenuPresets(TCableRating &window)
{
    window.applyPresets(1);
}
void applyMenuPresets(TCabVoltDrop &window)
{
    window.applyPresets(1);
}
void applyMenuPresets(TStartCurrent &window)
{
    window.InitUnitLists();
}

// The main window's command for the row: the help file name, the presets, the window shown as
// the row says.
template <std::size_t Row>
void open(Windows &windows)
{
    setHelpFile();
    auto &window = windows.get<WindowAt<Row>>();
    applyMenuPresets(window);
    if constexpr (windowRow<Row>().show == WindowShow::Modal)
        platform().showModal(&window);
    else
        window.showModeless();
}

template <std::size_t Row>
WindowRole roleOf()
{
    const auto &row = windowRow<Row>();
    void (*command)(Windows &) = nullptr;
    if constexpr (openedFromMainWindow(windowRow<Row>()))
        command = &open<Row>;
    return {row.name,
            QString::fromUtf8(row.caption),
            &create<WindowAt<Row>>,
            row.commandWindow,
            row.command,
            command};
}

template <std::size_t... Row>
auto rosterOf(std::index_sequence<Row...>)
{
    return std::array{roleOf<Row>()...};
}

} // namespace

WindowRoster windowRoster()
{
    static const auto roster = [] {
        // The windows' Print… commands print through the platform with Print Support, which
        // comes with them.
        setPrintPreview(&printWithPreview);
        return rosterOf(std::make_index_sequence<kWindowCount>());
    }();
    return roster;
}

} // namespace kelvara
