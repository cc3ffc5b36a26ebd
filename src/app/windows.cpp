#include "app/windows.h"

#include "app/tform1.h"
#include "busbar/tbbrating.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"

namespace kelvara {

Windows::Windows()
{
    Form1 = std::make_unique<TForm1>(*this);
    CableRating = std::make_unique<TCableRating>();
    BBRating = std::make_unique<TBBRating>();
    CabVoltDrop = std::make_unique<TCabVoltDrop>();
}

Windows::~Windows() = default;

} // namespace kelvara
