#pragma once
// The starters a motor can be started with, in one table: each starter's graph code, its kind
// and setting, and its names (the graph window's caption, the starting study's name and
// kelvara-calc's name). The motor-starting window's graph commands store a starter's code in
// the graph (StartMethod); the graph, the starting study, the reports' starter graphs and the
// command-line tool take a Starter, which answers everything else from its row. Another
// soft-starter step or tap is one more row.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvara {

// The graph's starter codes (StartMethod), as the graph commands set them.
inline constexpr int kStartNone = 0;
inline constexpr int kStartDirectOnLine = 1;
inline constexpr int kStartSoftStarter200 = 2; // codes 2 to 10: limit 200 % to 600 % in 50 % steps
inline constexpr int kStartSoftStarter250 = 3;
inline constexpr int kStartSoftStarter300 = 4;
inline constexpr int kStartSoftStarter350 = 5;
inline constexpr int kStartSoftStarter400 = 6;
inline constexpr int kStartSoftStarter450 = 7;
inline constexpr int kStartSoftStarter500 = 8;
inline constexpr int kStartSoftStarter550 = 9;
inline constexpr int kStartSoftStarter600 = 10;
inline constexpr int kStartAutotransformer50 = 20;
inline constexpr int kStartAutotransformer66 = 21;
inline constexpr int kStartAutotransformer80 = 22;
inline constexpr int kStartStarDelta = 25;

// The voltage a star-connected winding sees, in % of rated voltage.
inline constexpr double kStarDeltaVoltage = 58.0;

enum class StarterKind {
    None,            // no starter chosen: no current and no motor torque
    DirectOnLine,    // full voltage from standstill
    SoftStarter,     // holds the current at its limit
    Autotransformer, // a tap's reduced voltage, then full voltage (a closed transition)
    StarDelta,       // the star winding's reduced voltage, then delta (an open transition)
    Other,           // a code no graph command sets: the curves as they are, no names
};

struct StarterRow {
    int code; // the graph's StartMethod
    StarterKind kind;
    // The soft starter's current limit (% of full-load current), or the reduced voltage of an
    // autotransformer's tap or of star/delta (% of rated voltage); 0 for the others.
    double setting;
    std::string_view caption;   // the graph window's caption, two leading blanks included
    std::string_view studyName; // "soft starter at 300 %", as the starting study names it
    std::string_view toolName;  // "soft-300", kelvara-calc's name for it
};

// In the order of the motor-starting window's graph commands, which is the starting study's.
inline constexpr std::array kStarterTable{
    StarterRow{kStartDirectOnLine, StarterKind::DirectOnLine, 0.0,
               "  Direct On Line Starter curves", "direct on line", "dol"},
    StarterRow{kStartSoftStarter200, StarterKind::SoftStarter, 200.0,
               "  Constant Current Soft Starter at 200% current", "soft starter at 200 %",
               "soft-200"},
    StarterRow{kStartSoftStarter250, StarterKind::SoftStarter, 250.0,
               "  Constant Current Soft Starter at 250% current", "soft starter at 250 %",
               "soft-250"},
    StarterRow{kStartSoftStarter300, StarterKind::SoftStarter, 300.0,
               "  Constant Current Soft Starter at 300% current", "soft starter at 300 %",
               "soft-300"},
    StarterRow{kStartSoftStarter350, StarterKind::SoftStarter, 350.0,
               "  Constant Current Soft Starter at 350% current", "soft starter at 350 %",
               "soft-350"},
    StarterRow{kStartSoftStarter400, StarterKind::SoftStarter, 400.0,
               "  Constant Current Soft Starter at 400% current", "soft starter at 400 %",
               "soft-400"},
    StarterRow{kStartSoftStarter450, StarterKind::SoftStarter, 450.0,
               "  Constant Current Soft Starter at 450% current", "soft starter at 450 %",
               "soft-450"},
    StarterRow{kStartSoftStarter500, StarterKind::SoftStarter, 500.0,
               "  Constant Current Soft Starter at 500% current", "soft starter at 500 %",
               "soft-500"},
    StarterRow{kStartSoftStarter550, StarterKind::SoftStarter, 550.0,
               "  Constant Current Soft Starter at 550% current", "soft starter at 550 %",
               "soft-550"},
    StarterRow{kStartSoftStarter600, StarterKind::SoftStarter, 600.0,
               "  Constant Current Soft Starter at 600% current", "soft starter at 600 %",
               "soft-600"},
    StarterRow{kStartAutotransformer50, StarterKind::Autotransformer, 50.0,
               "  Autotransformer Starter on 50% Tap", "autotransformer on 50 % tap", "auto-50"},
    StarterRow{kStartAutotransformer66, StarterKind::Autotransformer, 66.0,
               "  Autotransformer Starter on 66% Tap", "autotransformer on 66 % tap", "auto-66"},
    StarterRow{kStartAutotransformer80, StarterKind::Autotransformer, 80.0,
               "  Autotransformer Starter on 80% Tap", "autotransformer on 80 % tap", "auto-80"},
    StarterRow{kStartStarDelta, StarterKind::StarDelta, kStarDeltaVoltage, "  Star / Delta Starter",
               "star/delta", "star-delta"},
};

inline constexpr StarterRow kNoStarterRow{kStartNone, StarterKind::None, 0.0, {}, {}, {}};
inline constexpr StarterRow kOtherStarterRow{-1, StarterKind::Other, 0.0, {}, {}, {}};

class Starter {
public:
    // No starter (code 0).
    constexpr Starter() = default;

    // The starter of a graph code; a code no row has is kind Other (code -1), with no names.
    static constexpr Starter ofCode(int StartMethod)
    {
        if (StartMethod == kStartNone)
            return Starter();
        for (const StarterRow &row : kStarterTable)
            if (row.code == StartMethod)
                return Starter(row);
        return Starter(kOtherStarterRow);
    }
    static constexpr Starter directOnLine() { return ofCode(kStartDirectOnLine); }

    constexpr int code() const { return row_->code; }
    constexpr StarterKind kind() const { return row_->kind; }
    constexpr bool isSoftStarter() const { return kind() == StarterKind::SoftStarter; }
    // An autotransformer or star/delta: a reduced voltage, then the change-over to full voltage.
    constexpr bool reducesVoltage() const
    {
        return kind() == StarterKind::Autotransformer || kind() == StarterKind::StarDelta;
    }
    // The soft starter's current limit, % of full-load current; 0 for the other starters.
    constexpr double currentLimit() const { return isSoftStarter() ? row_->setting : 0.0; }
    // The reduced stage's voltage, % of rated voltage; 0 for a starter without one.
    constexpr double reducedVoltage() const { return reducesVoltage() ? row_->setting : 0.0; }

    // The graph window's caption ("  Star / Delta Starter"), and the same without its leading
    // blanks, the title of the graph's pictures; both empty for no starter.
    constexpr std::string_view caption() const { return row_->caption; }
    constexpr std::string_view title() const
    {
        std::string_view text = row_->caption;
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        return text;
    }
    constexpr std::string_view studyName() const { return row_->studyName; }
    constexpr std::string_view toolName() const { return row_->toolName; }

    constexpr bool operator==(const Starter &other) const { return row_ == other.row_; }

private:
    constexpr explicit Starter(const StarterRow &row)
        : row_(&row)
    {
    }

    const StarterRow *row_ = &kNoStarterRow;
};

// Every starter of the table, in its order.
constexpr std::array<Starter, kStarterTable.size()> allStarters()
{
    std::array<Starter, kStarterTable.size()> starters{};
    for (std::size_t i = 0; i < kStarterTable.size(); ++i)
        starters[i] = Starter::ofCode(kStarterTable[i].code);
    return starters;
}

// The soft starter the starter lines choose for a setting (% of full-load current, margin
// included): the lowest limit not below it; none above the highest limit.
std::optional<Starter> softStarterFor(double setting);

// The autotransformer the starter lines choose for a start voltage (% of rated voltage, margin
// included): the lowest tap above it; none from the highest tap upwards.
std::optional<Starter> autotransformerFor(double startVolt);

} // namespace kelvara
