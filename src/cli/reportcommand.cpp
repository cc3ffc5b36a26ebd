// `report COMMAND ...`: the command's report as a PDF or HTML file, laid out as the window's.

#include "cli/commands.h"

#include "cli/graphimage.h"
#include "study/studysheet.h"
#include "core/textmatch.h"
#include "graph/graphdata.h"
#include "motor/starter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvara::cli {

namespace {

// What the report says of data that came from no file.
constexpr const char *kTypedSource = "given on the command line";

} // namespace

ReportPictures reportPictures(const CommandOutput &report,
                              const std::function<std::string(const std::string &)> &named)
{
    ReportPictures pictures;
    for (const Starter starter : report.graphStarters) {
        const GraphData data = computeGraphData({report.graphPoints, starter.code()});
        pictures.graphs.push_back({named("graph" + std::to_string(starter.code()) + ".png"),
                                   data.StartGraphData, data.standstill,
                                   std::string(starter.title())});
    }
    if (report.study)
        pictures.studies.push_back({named(kStudyGraphImage), &*report.study});
    return pictures;
}


// The report's files, added to the command's outputs: the same layout as the windows', the
// graphs drawn by the picture module, which is loaded only when there are graphs or a PDF.
void addReportFiles(CommandOutput &report, const ReportOptions &o)
{
    if (o.pdf.empty() && o.html.empty())
        throw UsageError("report: --pdf FILE or --html FILE is required");
    const ReportHeader header = reportHeaderNow(o.details);
    if (report.sheet.sources.empty())
        report.sheet.sources.push_back(kTypedSource);
    for (ResultSheet &section : report.sheet.sections)
        if (section.sources.empty())
            section.sources.push_back(kTypedSource);
    const auto [graphs, studies] = reportPictures(report, [](const std::string &name) { return name; });
    if (!o.html.empty()) {
        // The pictures as SVG drawings, as the PDF draws them.
        const std::map<std::string, std::string> pictures = reportPictureAddresses(graphs, studies);
        const std::string html = reportHtml(report.sheet, header, [&](const SheetGraph &graph) {
            const auto found = pictures.find(graph.image);
            return found == pictures.end() ? graph.image : found->second;
        });
        report.outputs.add(o.html, std::vector<std::uint8_t>(html.begin(), html.end()));
    }
    if (!o.pdf.empty()) {
        const std::string html = reportHtml(report.sheet, header,
                                            [](const SheetGraph &graph) { return graph.image; });
        report.outputs.add(o.pdf, writeReportPdf(html, std::string(trimBlanks(report.sheet.title)),
                                                 o.letter, graphs, header, studies));
    }
}

} // namespace kelvara::cli
