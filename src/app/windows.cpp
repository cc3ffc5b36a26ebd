#include "app/windows.h"
#include "app/help.h"

#include "app/taboutbox.h"
#include "app/tform1.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "powerfactor/tpowerfactor.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"
#include "convert/tareaconvert.h"
#include "convert/tlinconvert.h"
#include "convert/tmassconvert.h"
#include "convert/tpressureconvert.h"
#include "convert/ttorqueconvert.h"
#include "convert/tvolconvert.h"
#include "motor/tstartcurrent.h"
#include "graph/tgraphmincurrent.h"
#include "platform/guard.h"
#include "platform/platform.h"

#include <QAction>

namespace kelvara {

Windows::Windows()
{
    Form1 = std::make_unique<TForm1>(*this);
    Dissipation = std::make_unique<TDissipation>();
    AboutBox = std::make_unique<TAboutBox>();
    LinConvert = std::make_unique<TLinConvert>();
    AreaConvert = std::make_unique<TAreaConvert>();
    VolConvert = std::make_unique<TVolConvert>();
    MassConvert = std::make_unique<TMassConvert>();
    PowerFactor = std::make_unique<TPowerFactor>();
    TorqueConvert = std::make_unique<TTorqueConvert>();
    PressureConvert = std::make_unique<TPressureConvert>();
    bbVoltDrop = std::make_unique<TbbVoltDrop>();
    CableRating = std::make_unique<TCableRating>();
    BBRating = std::make_unique<TBBRating>();
    CabVoltDrop = std::make_unique<TCabVoltDrop>();
    StartCurrent = std::make_unique<TStartCurrent>();
    GraphMinCurrent = std::make_unique<TGraphMinCurrent>();
    StartCurrent->showGraph = [graph = GraphMinCurrent.get()](int startMethod,
                                                              const TSpeedPoints &points) {
        graph->showFor(startMethod, points);
    };
    // The motor-starting window's help comes as pop-ups, and its Help menu asks for the
    // application's help file like the main window's does.
    markForPopupHelp(StartCurrent.get());
    StartCurrent->showHelpContents = [] { showHelpContents(); };
    StartCurrent->showIntroduction = [] {
        showHelpTopic(kMotorStartingIntroductionHelpContext);
    };
}

Windows::~Windows() = default;

} // namespace kelvara
