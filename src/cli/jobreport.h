#pragma once
// A job's report, the calculation package (report/jobreport.h), for `kelvara-calc job --pdf /
// --html` and the Job window's "Export Job Report…" alike: each item's report sheet as its
// command makes it, its graphs and its study's graph named apart from every other item's.

#include "cli/graphimage.h"
#include "cli/jobwork.h"
#include "report/jobreport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvara::cli {

struct JobReportContent {
    std::string title{};
    std::vector<JobReportItem> items{};
    // Every item's start-current graphs and studies, under the names its sheet gives them.
    std::vector<ReportGraph> graphs{};
    std::vector<ReportStudy> studies{};
};

// The report of `job` as `runs` worked it out (they must outlive the content: the studies are
// theirs), titled `title`. An item's calculator is named by its title (item/calculators.h).
JobReportContent jobReportContent(const Job &job, const std::vector<ItemRun> &runs,
                                  const std::string &title);

// The report's title for the job file `jobFile`: "Job: plant" for plant.kjob.
std::string jobReportTitle(const std::filesystem::path &jobFile);

// The name an item's graph `image` is known by in the job's report: "item3/graph1.png".
std::string jobReportImageName(std::size_t index, const std::string &image);

// The report as the tool writes it: a PDF of A4 or Letter pages, its pictures drawn by the
// picture module; one HTML file with its pictures inside it as SVG.
std::vector<std::uint8_t> jobReportPdf(const JobReportContent &content, const ReportHeader &header,
                                       bool letter);
std::string jobReportHtmlFile(const JobReportContent &content, const ReportHeader &header);

} // namespace kelvara::cli
