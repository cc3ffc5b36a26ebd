// kelvara-calc's side of the picture module (graphimage.h): finding it, loading it, calling it.

#include "cli/graphimage.h"
#include "study/studysheet.h"

#include "core/errors.h"
#include "core/modulefile.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>
#include <string>
#include <system_error>
#include <utility>

namespace kelvara::cli {

namespace {

namespace fs = std::filesystem;

fs::path programFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        throw Error("The program's own folder cannot be found: " + error.message());
    return program.parent_path();
}

// Beside the program first (the build tree), then the installed tree's library folder.
fs::path findModule()
{
    const fs::path folder = programFolder();
    const fs::path candidates[] = {
        folder / KELVARA_PICTURE_MODULE,
        (folder / KELVARA_MODULES_FROM_PROGRAM / KELVARA_PICTURE_MODULE).lexically_normal(),
    };
    for (const fs::path &candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
        // Something else in its place is said as what it is, not as missing.
        if (fs::exists(fs::status(candidate, error)))
            throw Error("The picture module " + candidate.string()
                        + " is not a regular file: kelvara-calc is not installed as it should be");
    }
    throw Error("The picture module " + candidates[1].string()
                + " is missing: kelvara-calc is not installed completely");
}

// The module's entry point `name`.
void *loadEntry(const char *name)
{
    const fs::path module = findModule();
    // The module stays loaded until the process ends: Qt is not made to be unloaded.
    std::string failure;
    void *handle = openModule(module, failure);
    if (handle == nullptr)
        throw Error("The picture module cannot be loaded: " + failure);
    void *entry = dlsym(handle, name);
    if (entry == nullptr)
        throw Error("The picture module " + module.string() + " has no entry point " + name);
    return entry;
}

} // namespace

namespace {

GraphImages draw(GraphImageRequest request)
{
    struct Receiver {
        GraphImages images;
        std::string error;
    } receiver;
    request.receiver = &receiver;
    request.receive = [](void *r, ImageFormat format, const std::uint8_t *bytes, std::size_t size) {
        GraphImages &images = static_cast<Receiver *>(r)->images;
        (format == ImageFormat::Png ? images.png : images.svg).assign(bytes, bytes + size);
    };
    request.fail = [](void *r, const char *message) {
        static_cast<Receiver *>(r)->error = message;
    };
    reinterpret_cast<decltype(&kelvara_draw_graph_images)>(loadEntry("kelvara_draw_graph_images"))(
        &request);
    if (!receiver.error.empty())
        throw Error(receiver.error);
    return std::move(receiver.images);
}

} // namespace

GraphImages drawGraphImages(const TSpeedPoint &standstill, const TGraphData &samples,
                            const std::string &starter, bool png, bool svg)
{
    GraphImageRequest request;
    request.samples = &samples;
    request.standstill = &standstill;
    request.starter = starter.c_str();
    request.png = png;
    request.svg = svg;
    return draw(request);
}

namespace {

// The study's graph as plain data for the module: the curves of the starters that start, kept
// here for as long as `image` points at them, and the relay's trip curve.
class StudyImageData {
public:
    explicit StudyImageData(const StartingStudy &study)
    {
        for (const StarterStudy &row : study.rows) {
            // The lines' own setting has no colour of its own: the window leaves it out too.
            if (!row.starts || row.linesSetting)
                continue;
            StudyImageCurve &curve = curves_.emplace_back();
            curve.StartMethod = row.starter.code();
            curve.recommended = row.recommended;
            curve.count = static_cast<int>(std::min(row.points.size(), std::size(curve.points)));
            std::copy_n(row.points.begin(), curve.count, curve.points);
            curve.currentCount = static_cast<int>(
                std::min(row.currentPoints.size(), std::size(curve.currents)));
            std::copy_n(row.currentPoints.begin(), curve.currentCount, curve.currents);
        }
        image_ = {curves_.data(), static_cast<int>(curves_.size()), studyTripCurve(study)};
    }
    StudyImageData(const StudyImageData &) = delete;
    StudyImageData &operator=(const StudyImageData &) = delete;

    const StudyImage *image() const { return &image_; }

private:
    std::vector<StudyImageCurve> curves_;
    StudyImage image_;
};

} // namespace

GraphImages drawStudyImages(const StartingStudy &study, bool png, bool svg)
{
    const StudyImageData data(study);
    GraphImageRequest request;
    request.study = data.image();
    request.png = png;
    request.svg = svg;
    return draw(request);
}

namespace {

struct ReportReceiver {
    std::vector<std::uint8_t> pdf;
    std::vector<std::vector<std::uint8_t>> svgs;
    std::string error;
};

// Runs the module's report entry; `html` empty for the pictures alone.
ReportReceiver runReport(const std::string &html, const std::string &title, bool letter,
                         const std::vector<ReportGraph> &graphs, const ReportHeader *header,
                         const std::vector<ReportStudy> &studies)
{
    using Receiver = ReportReceiver;
    Receiver receiver;
    receiver.svgs.resize(graphs.size() + studies.size());
    std::vector<ReportGraphRequest> requests;
    for (const ReportGraph &graph : graphs)
        requests.push_back(
            {graph.name.c_str(), &graph.samples, &graph.standstill, graph.starter.c_str()});
    ReportPdfRequest request;
    ReportHeaderTexts headerTexts;
    if (header) {
        const ReportDetails &d = header->details;
        headerTexts = {header->program.c_str(), header->version.c_str(), header->dateTime.c_str(),
                       d.project.c_str(),       d.document.c_str(),      d.tag.c_str(),
                       d.preparedBy.c_str(),    d.checkedBy.c_str(),     d.revision.c_str(),
                       d.note.c_str()};
        request.header = &headerTexts;
    }
    request.html = html.empty() ? nullptr : html.c_str();
    request.title = title.c_str();
    request.letter = letter;
    request.graphs = requests.data();
    request.graphCount = requests.size();
    // Each study's curves kept here while the module draws them.
    std::vector<std::unique_ptr<StudyImageData>> studyData;
    std::vector<ReportStudyRequest> studyRequests;
    for (const ReportStudy &study : studies) {
        studyData.push_back(std::make_unique<StudyImageData>(*study.study));
        studyRequests.push_back({study.name.c_str(), studyData.back()->image()});
    }
    request.studies = studyRequests.data();
    request.studyCount = studyRequests.size();
    request.receiver = &receiver;
    request.receive = [](void *r, const std::uint8_t *bytes, std::size_t size) {
        static_cast<Receiver *>(r)->pdf.assign(bytes, bytes + size);
    };
    if (html.empty())
        request.receivePictureSvg = [](void *r, std::size_t graph, const std::uint8_t *bytes,
                                       std::size_t size) {
            static_cast<Receiver *>(r)->svgs.at(graph).assign(bytes, bytes + size);
        };
    request.fail = [](void *r, const char *message) {
        static_cast<Receiver *>(r)->error = message;
    };
    reinterpret_cast<decltype(&kelvara_write_report_pdf)>(loadEntry("kelvara_write_report_pdf"))(
        &request);
    if (!receiver.error.empty())
        throw Error(receiver.error);
    return receiver;
}

} // namespace

std::vector<std::uint8_t> writeReportPdf(const std::string &html, const std::string &title,
                                         bool letter, const std::vector<ReportGraph> &graphs,
                                         const ReportHeader &header,
                                         const std::vector<ReportStudy> &studies)
{
    return std::move(runReport(html, title, letter, graphs, &header, studies).pdf);
}

std::vector<std::vector<std::uint8_t>> drawReportGraphs(const std::vector<ReportGraph> &graphs,
                                                        const std::vector<ReportStudy> &studies)
{
    if (graphs.empty() && studies.empty())
        return {};
    return std::move(runReport({}, {}, false, graphs, nullptr, studies).svgs);
}

std::map<std::string, std::string> reportPictureAddresses(const std::vector<ReportGraph> &graphs,
                                                          const std::vector<ReportStudy> &studies)
{
    const std::vector<std::vector<std::uint8_t>> svgs = drawReportGraphs(graphs, studies);
    std::vector<std::string> names;
    for (const ReportGraph &graph : graphs)
        names.push_back(graph.name);
    for (const ReportStudy &study : studies)
        names.push_back(study.name);
    std::map<std::string, std::string> addresses;
    for (std::size_t i = 0; i < svgs.size() && i < names.size(); ++i)
        addresses.emplace(names[i], "data:image/svg+xml;base64,"
                                        + base64(std::vector<unsigned char>(svgs[i].begin(),
                                                                            svgs[i].end())));
    return addresses;
}

} // namespace kelvara::cli
