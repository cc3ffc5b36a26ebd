#pragma once
// Graph Start Current: the line current, the motor torque and the load torque against rotor
// speed while a motor starts with one chosen starter.
//
// The motor-starting window's graph commands → showFor (starter code, the speed points,
// caption) → shown modal → OnCreate each time the window is shown or becomes active:
// computeGraphData (graph/graphdata.h) → graphPicture (graph/graphgeometry.h), kept as the
// window's last picture → paintEvent → drawGraph (graph/graphpainter.h). A repaint draws the
// last picture again without computing, so a window that was covered restores itself.
// A tool tip under the pointer reads the curves at that speed (graphReading). The picture takes
// the focus as the window opens; its accessible description, and the window's, summarises it
// (graphSummary), and Shift+F10 or the Menu key opens the window's commands on it.

#include "graph/graphdata.h"
#include "graph/graphgeometry.h"
#include "graph/graphpainter.h"
#include "motor/motoritemlink.h"
#include "ui/calculatorwindow.h"

#include <functional>

class QLabel;

namespace kelvara {

class TGraphMinCurrent : public CalculatorWindow {
    Q_OBJECT

public:
    // The graph's item is the motor's with the starter: `motor` gives and opens the motor, and
    // `motorGraph` gives what the motor window's graph commands give, for the motor it holds.
    TGraphMinCurrent(MotorItemLink motor, std::function<GraphState()> motorGraph,
                     QWidget *parent = nullptr);

    // What a graph command of the motor-starting window does: sets the starter code, copies all
    // eleven speed points, captions the window for the starter and shows it modal.
    // The rating, when given, lets the curves be read in amperes and newton metres.
    void showFor(int startMethod, const TSpeedPoints &points, GraphRating rating = {});

    // The input of the next computation. Changing it changes the picture only when the window
    // is next shown or activated.
    GraphState &graphState() { return graph_; }
    const GraphState &graphState() const { return graph_; }
    // The picture drawn on every repaint: the one computed last.
    const GraphPicture &picture() const { return picture_; }

    JobItem jobItem() const override;
    // The motor opened, then the graph of the item's starter computed for it.
    void openJobItem(const JobItem &item) override;

    // The picture out of the window: "Copy Picture" (Ctrl+C), "Save Picture…" as PNG or SVG
    // (Ctrl+S) and "Print…" (Ctrl+P), in its context menu.
    void copyPicture();
    void savePicture();
    void printPicture();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paletteChanged() override { colourLegends(); }

private:
    class Picture;

    Picture *drawing_ = nullptr; // the picture as a control, beneath the fixed texts
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;

    void createControls();
    void createCommands();
    // The legends in their curves' colours of the palette's scheme.
    void colourLegends();
    // Computes the graph from graphState() and lays out a new picture, then repaints. An input
    // that cannot be drawn leaves the picture empty.
    void OnCreate();

    GraphState graph_;
    const MotorItemLink motorLink_;
    const std::function<GraphState()> motorGraph_;
    GraphPicture picture_;
    void describe(const QString &summary);
    GraphData data_;      // what the picture shows, for reading it in words
    bool hasData_ = false; // the last computation succeeded
    bool computedOnce_ = false;
    GraphState computedFor_; // the input of the last computation, whether it succeeded or not
};

} // namespace kelvara
