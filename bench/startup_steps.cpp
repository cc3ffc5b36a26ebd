// Where the program's start-up time goes: the application object, the first text measured
// (which loads the font database), each window the program creates at start, on its own and in
// the program's order, and destroying them. Prints one "step milliseconds" line per step;
// scripts/bench runs it several times and prints the medians. The main window is left out: it
// is built over all the others (startup_app times the whole).

#include "app/application.h"
#include "app/taboutbox.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"
#include "convert/tareaconvert.h"
#include "convert/tlinconvert.h"
#include "convert/tmassconvert.h"
#include "convert/tpressureconvert.h"
#include "convert/ttorqueconvert.h"
#include "convert/tvolconvert.h"
#include "graph/tgraphmincurrent.h"
#include "motor/tstartcurrent.h"
#include "powerfactor/tpowerfactor.h"

#include <QElapsedTimer>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

class Steps {
public:
    Steps() { clock_.start(); }
    void done(const char *step)
    {
        const qint64 now = clock_.nsecsElapsed();
        std::printf("%s %.3f\n", step, static_cast<double>(now - last_) / 1e6);
        last_ = now;
    }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
};

template <class Window>
void create(std::vector<std::unique_ptr<QWidget>> &windows, Steps &steps, const char *name)
{
    windows.push_back(std::make_unique<Window>());
    steps.done(name);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace kelvara;
    Steps steps;
    KelvaraApplication app(argc, argv);
    steps.done("application");
    QLabel(QStringLiteral("Busbar Current Rating")).sizeHint();
    steps.done("first-text");
    std::vector<std::unique_ptr<QWidget>> windows;
    create<TDissipation>(windows, steps, "busbar-dissipation");
    create<TAboutBox>(windows, steps, "about-box");
    create<TLinConvert>(windows, steps, "length-conversion");
    create<TAreaConvert>(windows, steps, "area-conversion");
    create<TVolConvert>(windows, steps, "volume-conversion");
    create<TMassConvert>(windows, steps, "mass-conversion");
    create<TPowerFactor>(windows, steps, "power-factor");
    create<TTorqueConvert>(windows, steps, "torque-conversion");
    create<TPressureConvert>(windows, steps, "pressure-conversion");
    create<TbbVoltDrop>(windows, steps, "busbar-voltage-drop");
    create<TCableRating>(windows, steps, "cable-rating");
    create<TBBRating>(windows, steps, "busbar-rating");
    create<TCabVoltDrop>(windows, steps, "cable-voltage-drop");
    create<TStartCurrent>(windows, steps, "motor-starting");
    create<TGraphMinCurrent>(windows, steps, "start-current-graph");
    windows.clear();
    steps.done("destroying-them");
    return 0;
}
