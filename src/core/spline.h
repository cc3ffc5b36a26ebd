#pragma once
// Natural cubic spline through n knots, evaluated at m abscissae: the start-current graph's
// curves between the ten speed points, and curves read from a table resampled at those points.
//
// The arrays are indexed from 1, as the algorithm is written; element 0 is never read or written.
// Each holds at most kSplineCapacity usable elements, so n and m are at most that many.

#include <array>

namespace kelvara {

inline constexpr int kSplineCapacity = 100;
using SplineArray = std::array<double, kSplineCapacity + 1>;

// The status of a fit. When two checks fail, the one found last (in knot order) is reported.
inline constexpr int kSplineOk = 0;
inline constexpr int kSplineKnotsTooClose = 1;   // two consecutive knots less than 1e-15 apart
inline constexpr int kSplineKnotsNotIncreasing = 2;
inline constexpr int kSplineTooFewKnots = 3;     // n < 2

// Fits the spline through (X[i], Y[i]), i = 1..n, and writes its value at XE[k] into YE[k],
// k = 1..m. An abscissa equal to a knot is evaluated on the piece to its left; abscissae outside
// the knots extend the first or the last piece. Returns the Status; on any status but kSplineOk,
// YE is left exactly as it was. n or m beyond kSplineCapacity raise RangeError ("Range check
// error") before anything is read or written.
int CubicSplineInterpolate(int n, int m, const SplineArray &X, const SplineArray &Y,
                           const SplineArray &XE, SplineArray &YE);

} // namespace kelvara
