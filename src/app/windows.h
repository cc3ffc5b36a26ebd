#pragma once
// Every window of the program, one instance each, created once in start-up order and owned here.

#include <memory>

namespace kelvara {

class TForm1;
class TDissipation;
class TAboutBox;
class TbbVoltDrop;
class TPowerFactor;
class TCableRating;
class TLinConvert;
class TAreaConvert;
class TVolConvert;
class TMassConvert;
class TTorqueConvert;
class TPressureConvert;
class TBBRating;
class TCabVoltDrop;
class TStartCurrent;
class TGraphMinCurrent;

class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    // In creation order; windows of later subsystems join as they are built.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TDissipation> Dissipation;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TLinConvert> LinConvert;
    std::unique_ptr<TAreaConvert> AreaConvert;
    std::unique_ptr<TVolConvert> VolConvert;
    std::unique_ptr<TMassConvert> MassConvert;
    std::unique_ptr<TPowerFactor> PowerFactor;
    std::unique_ptr<TTorqueConvert> TorqueConvert;
    std::unique_ptr<TPressureConvert> PressureConvert;
    std::unique_ptr<TbbVoltDrop> bbVoltDrop;
    std::unique_ptr<TCableRating> CableRating;
    std::unique_ptr<TBBRating> BBRating;
    std::unique_ptr<TCabVoltDrop> CabVoltDrop;
    std::unique_ptr<TStartCurrent> StartCurrent;
    std::unique_ptr<TGraphMinCurrent> GraphMinCurrent;
};

} // namespace kelvara
