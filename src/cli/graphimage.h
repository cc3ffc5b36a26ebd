#pragma once
// Pictures of the start-current graph, drawn by the graph window's own routine at its window
// size without a display.

#include "graph/graphdata.h"

#include <cstdint>
#include <memory>
#include <vector>

class QGuiApplication;

namespace kelvara::cli {

enum class ImageFormat { Png, Svg };

// The bytes of a picture of the samples as the graph window shows them. Needs an OffscreenGui.
std::vector<std::uint8_t> graphImage(ImageFormat format, const TGraphData &samples);

// The Qt Gui application that fonts and painting need, on the offscreen platform whatever the
// environment says, so that no display is ever opened. Only the pictures need one.
class OffscreenGui {
public:
    explicit OffscreenGui(char *programName);
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui &) = delete;
    OffscreenGui &operator=(const OffscreenGui &) = delete;

private:
    // QGuiApplication keeps references to both for its whole life.
    int argc_ = 1;
    char *argv_[2];
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace kelvara::cli
