#pragma once
// A job's calculation package as one report: the title block from the job's own details, a
// summary of every item with its check, the contents, then each item's report as its window
// lays it out, numbered ("3 F3 feeder to P-101") and beginning on a page of its own.

#include "report/resultsheet.h"

#include <string>
#include <vector>

namespace kelvara {

// One item of the package: its name, the calculator that made it, its main result in a line,
// its check ("OK", or what fails) and its report's sheet. An item that could not be calculated
// has no sheet (an empty title): its page says why instead.
struct JobReportItem {
    std::string name{};
    std::string calculator{};
    std::string mainResult{};
    std::string check{};
    ResultSheet sheet{};
    bool fails = false; // the check found something that fails: marked in the summary
};

// The place each item's report begins at, for the contents: "item-3" for the third.
std::string jobItemAnchor(std::size_t index);

// Laid out on pages (a PDF, the printer), the contents give each item's page (pageReference);
// as one HTML file, they link to each item instead.
enum class JobReportForm { Pages, Html };

// The package as an HTML document titled `title` (the job's name). The graphs' pictures are
// named by `imageSource` as reportHtml names them; their names must differ between items.
std::string jobReportHtml(const std::string &title, const std::vector<JobReportItem> &items,
                          const ReportHeader &header, const ImageSource &imageSource,
                          JobReportForm form);

} // namespace kelvara
