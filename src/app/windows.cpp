#include "app/windows.h"

#include "app/tform1.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "powerfactor/tpowerfactor.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"

namespace kelvara {

Windows::Windows()
{
    Form1 = std::make_unique<TForm1>(*this);
    Dissipation = std::make_unique<TDissipation>();
    PowerFactor = std::make_unique<TPowerFactor>();
    bbVoltDrop = std::make_unique<TbbVoltDrop>();
    CableRating = std::make_unique<TCableRating>();
    BBRating = std::make_unique<TBBRating>();
    CabVoltDrop = std::make_unique<TCabVoltDrop>();
}

Windows::~Windows() = default;

} // namespace kelvara
