#include "app/windows.h"

#include "app/tform1.h"
#include "busbar/tbbrating.h"
#include "powerfactor/tpowerfactor.h"

namespace kelvara {

Windows::Windows()
{
    Form1 = std::make_unique<TForm1>(*this);
    PowerFactor = std::make_unique<TPowerFactor>();
    BBRating = std::make_unique<TBBRating>();
}

Windows::~Windows() = default;

} // namespace kelvara
