#pragma once
// Pictures of the start-current graph, drawn by the graph window's own routine at its window
// size without a display.
//
// Drawing needs Qt Gui, and loading Qt Gui with all it links costs a process many times what a
// whole calculation costs. So the pictures live in a module of their own that kelvara-calc
// loads only when a picture is asked for; every other command runs on the core alone.
//
// Only plain data and C calls cross between the tool and the module: the tool carries its own
// copy of the C++ runtime (linked in, so that it starts fast), the module uses the shared one
// Qt uses, and neither may free, throw or stream what the other made.

#include "graph/graphdata.h"
#include "report/resultsheet.h"
#include "study/startingstudy.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvara::cli {

enum class ImageFormat : int { Png, Svg };

// One curve of the starting study's graph, as plain data: speed and line current against time
// (a point per 1 % of speed, and at most two more for a change-over).
struct StudyImageCurve {
    int StartMethod = 0; // the starter's code (motor/starter.h)
    bool recommended = false;
    int count = 0;
    // To 90 % speed in 1 % steps, then, with the rated speed, to running speed in 0.1 % steps.
    StudyTimePoint points[kGraphSampleCount + 100];
    int currentCount = 0;
    StudyCurrentPoint currents[kGraphSampleCount + 102];
};

// The starting study's graph as plain data: the curves of the starters that start, and the
// overload relay's trip curve over the line current.
struct StudyImage {
    const StudyImageCurve *curves = nullptr;
    int curveCount = 0;
    StudyTripCurve trip{};
};

struct GraphImageRequest {
    // The start-current graph's samples and its curves' values at standstill, or, when `study`
    // is set, the study's graph.
    const TGraphData *samples = nullptr;
    const TSpeedPoint *standstill = nullptr;
    const StudyImage *study = nullptr;
    // The starter the start-current graph shows, named in its picture (UTF-8).
    const char *starter = nullptr;
    bool png = false;
    bool svg = false;
    // Called once with the bytes of each picture asked for, or once with the reason it could
    // not be drawn; both copy what they are given before they return.
    void *receiver = nullptr;
    void (*receive)(void *receiver, ImageFormat format, const std::uint8_t *bytes,
                    std::size_t size) = nullptr;
    void (*fail)(void *receiver, const char *message) = nullptr;
};

struct GraphImages {
    std::vector<std::uint8_t> png;
    std::vector<std::uint8_t> svg;
};

// Loads the picture module (beside the program in the build tree, in the library folder when
// installed) and draws the pictures asked for. Raises kelvara::Error when the module cannot be
// loaded or a picture cannot be drawn.
GraphImages drawGraphImages(const TSpeedPoint &standstill, const TGraphData &samples,
                            const std::string &starter, bool png,
                            bool svg);

// The same for the starting study's speed-time graph of the starters that start.
GraphImages drawStudyImages(const StartingStudy &study, bool png, bool svg);

// A graph of a report: the name the report's HTML gives its picture, and its samples.
struct ReportGraphRequest {
    const char *name = nullptr;
    const TGraphData *samples = nullptr;
    const TSpeedPoint *standstill = nullptr;
    const char *starter = nullptr;
};

// The report's header (report/resultsheet.h ReportHeader) as UTF-8 texts.
struct ReportHeaderTexts {
    const char *program = "";
    const char *version = "";
    const char *dateTime = "";
    const char *project = "";
    const char *document = "";
    const char *tag = "";
    const char *preparedBy = "";
    const char *checkedBy = "";
    const char *revision = "";
    const char *note = "";
};

// A starting study's graph of a report: the name the report's HTML gives its picture.
struct ReportStudyRequest {
    const char *name = nullptr;
    const StudyImage *study = nullptr;
};

// With `html`, the report as a PDF; with `receivePictureSvg`, each graph's picture as SVG (the
// study's last, numbered graphCount), in one load of Qt for both.
struct ReportPdfRequest {
    const char *html = nullptr; // UTF-8; none for the pictures alone
    const char *title = nullptr;
    const ReportHeaderTexts *header = nullptr; // the pages' header and footer
    bool letter = false;                       // Letter, else A4
    const ReportGraphRequest *graphs = nullptr;
    std::size_t graphCount = 0;
    void *receiver = nullptr;
    // Called once with the PDF's bytes, or once with the reason it could not be made.
    void (*receive)(void *receiver, const std::uint8_t *bytes, std::size_t size) = nullptr;
    void (*receivePictureSvg)(void *receiver, std::size_t graph, const std::uint8_t *bytes,
                              std::size_t size) = nullptr;
    void (*fail)(void *receiver, const char *message) = nullptr;
    // The starting studies' speed-time graphs, each drawn under its name.
    const ReportStudyRequest *studies = nullptr;
    std::size_t studyCount = 0;
};

struct ReportGraph {
    std::string name;
    TGraphData samples;
    TSpeedPoint standstill;
    std::string starter;
};

// A starting study whose speed-time graph a report shows under `name`.
struct ReportStudy {
    std::string name;
    const StartingStudy *study = nullptr;
};

// The report's HTML laid out as the windows lay it out, as a PDF of A4 or Letter pages with
// the graphs and the studies' graphs drawn by the module. Raises kelvara::Error as
// drawGraphImages does.
std::vector<std::uint8_t> writeReportPdf(const std::string &html, const std::string &title,
                                         bool letter, const std::vector<ReportGraph> &graphs,
                                         const ReportHeader &header,
                                         const std::vector<ReportStudy> &studies = {});
// The graphs' pictures as the report draws them, as SVG, in their order, and then the
// studies' in theirs.
std::vector<std::vector<std::uint8_t>> drawReportGraphs(const std::vector<ReportGraph> &graphs,
                                                        const std::vector<ReportStudy> &studies = {});
// Those pictures as data: addresses of their SVG, by the names the report's HTML gives them,
// for an HTML file that holds its pictures.
std::map<std::string, std::string> reportPictureAddresses(const std::vector<ReportGraph> &graphs,
                                                          const std::vector<ReportStudy> &studies);

} // namespace kelvara::cli

// The module's entry points, looked up by these names. They report every failure through
// `request.fail` and let no exception out.
extern "C" __attribute__((visibility("default"))) void
kelvara_draw_graph_images(const kelvara::cli::GraphImageRequest *request) noexcept;
extern "C" __attribute__((visibility("default"))) void
kelvara_write_report_pdf(const kelvara::cli::ReportPdfRequest *request) noexcept;
