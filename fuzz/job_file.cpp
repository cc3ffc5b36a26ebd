// The job file reader on any text: a text either reads or is refused with a FileContentError
// (never another exception, never a crash), and whatever reads is written again and reads back
// the same, item for item.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "job/jobfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    Job job;
    try {
        job = readJobText(text, "fuzz.kjob");
    } catch (const FileContentError &) {
        return 0;
    }
    const std::string written = writeJobText(job);
    const Job again = readJobText(written, "fuzz.kjob");
    fuzz::expect(again.items == job.items, "a job read back differs from the one written");
    fuzz::expect(writeJobText(again) == written, "a job written twice differs");
    return 0;
}
