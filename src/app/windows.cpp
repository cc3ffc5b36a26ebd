#include "app/windows.h"

#include "app/tform1.h"
#include "busbar/tbbrating.h"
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
    LinConvert = std::make_unique<TLinConvert>();
    AreaConvert = std::make_unique<TAreaConvert>();
    VolConvert = std::make_unique<TVolConvert>();
    MassConvert = std::make_unique<TMassConvert>();
    TorqueConvert = std::make_unique<TTorqueConvert>();
    PressureConvert = std::make_unique<TPressureConvert>();
    BBRating = std::make_unique<TBBRating>();
}

Windows::~Windows() = default;

} // namespace kelvara
