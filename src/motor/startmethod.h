#pragma once
// The starters a motor can be started with, as codes: the motor-starting window's Graph
// commands choose one and the start-current graph draws the start with it.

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

} // namespace kelvara
