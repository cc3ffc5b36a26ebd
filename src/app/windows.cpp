#include "app/windows.h"

#include "app/tform1.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "powerfactor/tpowerfactor.h"

namespace kelvara {

Windows::Windows()
{
    Form1 = std::make_unique<TForm1>(*this);
    Dissipation = std::make_unique<TDissipation>();
    PowerFactor = std::make_unique<TPowerFactor>();
    bbVoltDrop = std::make_unique<TbbVoltDrop>();
    BBRating = std::make_unique<TBBRating>();
}

Windows::~Windows() = default;

} // namespace kelvara
