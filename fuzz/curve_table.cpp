// The curve-table reader on any bytes: a table either reads or is refused with a
// FileContentError whose message holds no control character. What reads fills each box of the
// curves it holds with a number of two decimals at most, within what a box holds; and the grid
// of those boxes, written as the window's Export Table (CSV)… writes it, reads back as the same
// boxes.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "motor/curvecsv.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::fuzz {
namespace {

void expectBoxes(const std::optional<CurveBoxes> &curve, int units, std::string_view what)
{
    if (!curve)
        return;
    expect(curve->unit >= 0 && curve->unit < units, std::string(what) + ": a unit off the list");
    for (const std::string &text : curve->texts) {
        const std::optional<long double> value = convertReal(text);
        expect(value.has_value(), std::string(what) + ": a box that is no number " + fuzz::quoted(text));
        expect(std::fabs(*value) <= 9999999.0L,
               std::string(what) + ": a box beyond what it holds " + fuzz::quoted(text));
        const std::size_t point = text.find('.');
        expect(point == std::string::npos || text.size() - point - 1 <= 2,
               std::string(what) + ": more than two decimals " + fuzz::quoted(text));
    }
}

// The boxes of a curve the table held, or any numbers for a curve it did not.
CurveTexts textsOf(const std::optional<CurveBoxes> &curve)
{
    return curve ? curve->texts : CurveTexts{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    ImportedCurves curves;
    try {
        curves = readCurveTable(bytes, "table\x1b.csv");
    } catch (const FileContentError &e) {
        expectNoControlCharacter(e.what(), "a table's refusal");
        return 0;
    }
    expect(curves.current || curves.motorTorque || curves.loadTorque, "a table without a curve");
    expectBoxes(curves.current, 2, "current");
    expectBoxes(curves.motorTorque, 3, "motor torque");
    expectBoxes(curves.loadTorque, 3, "load torque");

    const UnitChoice units{curves.current ? curves.current->unit : 0,
                           curves.motorTorque ? curves.motorTorque->unit : 0,
                           curves.loadTorque ? curves.loadTorque->unit : 0};
    const CurveTexts currents = textsOf(curves.current);
    const CurveTexts motorTorques = textsOf(curves.motorTorque);
    const CurveTexts loadTorques = textsOf(curves.loadTorque);
    CurveTableRows rows;
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = {{currents[row], motorTorques[row], loadTorques[row]}, "0%", "0%"};
    const ImportedCurves back = readCurveTable(writeCurveTable(units, rows), "grid.csv");
    expect(!curves.current || back.current == curves.current, "current read back otherwise");
    expect(!curves.motorTorque || back.motorTorque == curves.motorTorque,
           "motor torque read back otherwise");
    expect(!curves.loadTorque || back.loadTorque == curves.loadTorque,
           "load torque read back otherwise");
    return 0;
}
