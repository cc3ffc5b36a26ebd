#include "app/windows.h"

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
}

Windows::~Windows() = default;

} // namespace kelvara
