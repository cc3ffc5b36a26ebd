/*
 * Fits a natural cubic spline through 1-based knot arrays and evaluates it at given abscissae. The
 * knot spacings are checked first. A tridiagonal system for the quadratic coefficients C is then
 * solved forward and back, B and D follow for each piece, and each abscissa takes the piece that a
 * backward search finds.
 */
#include "core/spline.h"

#include "core/errors.h"

#include <cmath>

namespace kelvara {

int CubicSplineInterpolate(int n, int m, const SplineArray &X, const SplineArray &Y,
                           const SplineArray &XE, SplineArray &YE)
{
    if (n > kSplineCapacity || m > kSplineCapacity)
        throw RangeError(kRangeCheckError);
    if (n < 2)
        return kSplineTooFewKnots;

    SplineArray h{};
    int Status = kSplineOk;
    for (int i = 1; i <= n - 1; ++i) {
        h[i] = X[i + 1] - X[i];
        if (std::fabs(h[i]) < 1e-15)
            Status = kSplineKnotsTooClose;
        if (h[i] < 0.0)
            Status = kSplineKnotsNotIncreasing;
    }
    if (Status != kSplineOk)
        return Status;

    SplineArray A{}, B{}, C{}, D{}, alpha{}, l{}, mu{}, z{};
    for (int i = 1; i <= n; ++i)
        A[i] = Y[i];
    // Since X[i+1] - X[i-1] = h[i-1] + h[i], alpha is 3((A[i+1] - A[i]) / h[i] - (A[i] - A[i-1]) /
    // h[i-1]).
    for (int i = 2; i <= n - 1; ++i)
        alpha[i] = 3.0 * (A[i + 1] * h[i - 1] - (X[i + 1] - X[i - 1]) * A[i] + A[i - 1] * h[i])
                   / (h[i - 1] * h[i]);
    // Zero mu and z at the first knot, with C[n] = 0 below, give the natural end conditions C[1] =
    // C[n] = 0. With n = 2 both loops are empty and the single piece is the straight line.
    mu[1] = 0.0;
    z[1] = 0.0;
    for (int i = 2; i <= n - 1; ++i) {
        l[i] = 2.0 * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    C[n] = 0.0;
    for (int j = n - 1; j >= 1; --j)
        C[j] = z[j] - mu[j] * C[j + 1];
    for (int j = n - 1; j >= 1; --j) {
        B[j] = (A[j + 1] - A[j]) / h[j] - (2.0 * C[j] + C[j + 1]) * h[j] * (1.0 / 3.0);
        D[j] = (C[j + 1] - C[j]) / (3.0 * h[j]);
    }

    for (int k = 1; k <= m; ++k) {
        const double x = XE[k];
        int j = 1;
        // An x at or below X[1] matches no piece and keeps j = 1, and one above X[n] stops at i =
        // n - 1.
        for (int i = n - 1; i >= 1; --i) {
            if (x > X[i]) {
                j = i;
                break;
            }
        }
        const double dx = x - X[j];
        YE[k] = ((D[j] * dx + C[j]) * dx + B[j]) * dx + A[j];
    }
    return Status;
}

} // namespace kelvara
