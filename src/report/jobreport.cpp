#include "report/jobreport.h"

#include "core/textmatch.h"

namespace kelvara {

namespace {

std::string cell(const std::string &text, const char *tag = "td")
{
    return std::string("<") + tag + ">" + htmlEscaped(text) + "</" + tag + ">";
}

std::string headingRow(const std::vector<const char *> &headings)
{
    std::string row = "<tr>";
    for (const char *heading : headings)
        row += cell(heading, "th");
    return row + "</tr>\n";
}

constexpr const char *kTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";

// Every item in a row: its number, name, calculator, main result and check.
std::string summary(const std::vector<JobReportItem> &items)
{
    std::string out = "<h3>Summary</h3>\n";
    out += kTable + headingRow({"No.", "Name", "Calculator", "Main result", "Check"});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JobReportItem &item = items[i];
        // A failing check in words and in colour: "FAILS" before what fails, in dark red.
        const std::string check = item.fails ? "<td style=\"color: #a00000\"><b>FAILS:</b> "
                                                   + htmlEscaped(item.check) + "</td>"
                                             : cell(item.check);
        out += "<tr>" + cell(std::to_string(i + 1)) + cell(item.name) + cell(item.calculator)
               + cell(item.mainResult) + check + "</tr>\n";
    }
    return out + "</table>\n";
}

std::string contents(const std::vector<JobReportItem> &items, JobReportForm form)
{
    const bool pages = form == JobReportForm::Pages;
    std::string out = "<h3>Contents</h3>\n";
    out += kTable + (pages ? headingRow({"No.", "Item", "Page"}) : headingRow({"No.", "Item"}));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string anchor = jobItemAnchor(i);
        out += "<tr>" + cell(std::to_string(i + 1));
        if (pages)
            out += cell(items[i].name) + "<td>" + pageReference(anchor) + "</td>";
        else
            out += "<td><a href=\"#" + anchor + "\">" + htmlEscaped(items[i].name) + "</a></td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

// The item's report as its window lays it out, under its number and name: the first on a new
// page after the contents, each other after the one before it, short items sharing a page (the
// pages never part a heading from what follows it).
std::string itemReport(std::size_t index, const JobReportItem &item,
                       const ImageSource &imageSource)
{
    std::string out = std::string(index == 0 ? "<h2 style=\"page-break-before: always\">" : "<h2>")
                      + "<a name=\"" + jobItemAnchor(index) + "\">"
                      + htmlEscaped(std::to_string(index + 1) + " " + item.name) + "</a></h2>\n";
    if (item.sheet.title.empty()) {
        out += "<h3>" + htmlEscaped(item.calculator) + "</h3>\n";
        out += "<p><b>This item could not be calculated: " + htmlEscaped(item.check)
               + "</b></p>\n";
        return out;
    }
    out += "<h3>" + htmlEscaped(std::string(trimBlanks(item.sheet.title))) + "</h3>\n";
    out += reportBodyHtml(item.sheet, imageSource);
    for (const ResultSheet &section : item.sheet.sections)
        out += "<h3>" + htmlEscaped(std::string(trimBlanks(section.title))) + "</h3>\n"
               + reportBodyHtml(section, imageSource);
    return out;
}

} // namespace

std::string jobItemAnchor(std::size_t index)
{
    return "item-" + std::to_string(index + 1);
}

std::string jobReportHtml(const std::string &title, const std::vector<JobReportItem> &items,
                          const ReportHeader &header, const ImageSource &imageSource,
                          JobReportForm form)
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
                      + htmlEscaped(title) + "</title>\n</head>\n<body>\n";
    out += titleBlockHtml(header);
    out += "<h2>" + htmlEscaped(title) + "</h2>\n";
    if (items.empty())
        out += "<p>The job holds no items.</p>\n";
    else
        out += summary(items) + contents(items, form);
    for (std::size_t i = 0; i < items.size(); ++i)
        out += itemReport(i, items[i], imageSource);
    return out + "</body>\n</html>\n";
}

} // namespace kelvara
