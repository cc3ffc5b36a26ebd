#pragma once
// The starters a motor can be started with, as codes: the motor-starting window's Graph
// commands choose one and the start-current graph draws the start with it.

#include <string_view>

namespace kelvara {

// Starter codes of StartMethod.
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

// The graph window's caption for a starter code, two leading blanks included
// ("  Star / Delta Starter"); empty for a code no graph command sets.
constexpr std::string_view startMethodCaption(int StartMethod)
{
    switch (StartMethod) {
    case kStartDirectOnLine:
        return "  Direct On Line Starter curves";
    case kStartSoftStarter200:
        return "  Constant Current Soft Starter at 200% current";
    case kStartSoftStarter250:
        return "  Constant Current Soft Starter at 250% current";
    case kStartSoftStarter300:
        return "  Constant Current Soft Starter at 300% current";
    case kStartSoftStarter350:
        return "  Constant Current Soft Starter at 350% current";
    case kStartSoftStarter400:
        return "  Constant Current Soft Starter at 400% current";
    case kStartSoftStarter450:
        return "  Constant Current Soft Starter at 450% current";
    case kStartSoftStarter500:
        return "  Constant Current Soft Starter at 500% current";
    case kStartSoftStarter550:
        return "  Constant Current Soft Starter at 550% current";
    case kStartSoftStarter600:
        return "  Constant Current Soft Starter at 600% current";
    case kStartAutotransformer50:
        return "  Autotransformer Starter on 50% Tap";
    case kStartAutotransformer66:
        return "  Autotransformer Starter on 66% Tap";
    case kStartAutotransformer80:
        return "  Autotransformer Starter on 80% Tap";
    case kStartStarDelta:
        return "  Star / Delta Starter";
    default:
        return {};
    }
}

} // namespace kelvara
