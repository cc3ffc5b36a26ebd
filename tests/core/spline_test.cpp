/*
 * Checks CubicSplineInterpolate, which fits a natural cubic spline through n knots in X and Y and
 * writes its values at the m points of XE into YE, extending the end pieces beyond the knots. The
 * arrays are indexed from 1, so fitOf copies vectors into positions 1 onward and run passes a
 * Fit's own counts. The tests cover exact reproduction of straight lines, hand-worked natural
 * splines, the status codes for bad knots and the capacity limit. They also check that a failed
 * call leaves YE unchanged.
 */
#include "core/spline.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kelvara {
namespace {

// The four 1-based SplineArray buffers and the counts n of knots and m of evaluation points for
// one call; value-initialised, so unused slots, index 0 included, are zero.
struct Fit {
    SplineArray X{}, Y{}, XE{}, YE{};
    int n = 0;
    int m = 0;
};

// Copies knots and evaluation points into slots 1 onward; y must be at least as long as x, since
// it is read at x's indices.
Fit fitOf(const std::vector<double> &x, const std::vector<double> &y,
          const std::vector<double> &xe)
{
    Fit fit;
    fit.n = static_cast<int>(x.size());
    fit.m = static_cast<int>(xe.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        fit.X[i + 1] = x[i];
        fit.Y[i + 1] = y[i];
    }
    for (std::size_t k = 0; k < xe.size(); ++k)
        fit.XE[k + 1] = xe[k];
    return fit;
}

int run(Fit &fit)
{
    return CubicSplineInterpolate(fit.n, fit.m, fit.X, fit.Y, fit.XE, fit.YE);
}

TEST(CubicSplineInterpolate, ReproducesStraightLinesInsideAndOutsideTheKnots)
{
    const struct {
        const char *name;
        std::vector<double> x;
        double slope;
        double offset;
        std::vector<double> xe;
    } rows[] = {
        {"two knots", {1.0, 4.0}, 2.0, 1.0, {-2.0, 1.0, 2.5, 4.0, 10.0}},
        {"uneven knots, falling", {-3.0, -1.0, 0.5, 2.0, 7.0}, -0.75, 5.0,
         {-10.0, -3.0, -2.2, -1.0, 0.0, 0.5, 1.9, 2.0, 6.99, 7.0, 7.5, 40.0}},
        {"steep, close knots", {0.0, 1e-3, 2e-3, 5e-3}, 4e4, -3.0, {-1e-3, 5e-4, 4e-3, 1e-2}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> y;
        for (double x : row.x)
            y.push_back(row.slope * x + row.offset);
        Fit fit = fitOf(row.x, y, row.xe);
        ASSERT_EQ(run(fit), kSplineOk);
        for (int k = 1; k <= fit.m; ++k) {
            const double expected = row.slope * fit.XE[k] + row.offset;
            // The tolerance grows with the size of the expected value plus one, so the steep row,
            // with slope 4e4, is held to the same relative precision as the gentle ones.
            EXPECT_NEAR(fit.YE[k], expected, 1e-12 * (1.0 + std::fabs(expected)))
                << "at " << fit.XE[k];
        }
    }
}

// Natural splines worked by hand from their tridiagonal systems (unit steps):
// through (0,0) (1,1) (2,0): 1.5x − 0.5x³ on [0, 1], mirrored on [1, 2];
// through (0,0) (1,1) (2,0) (3,1): second-derivative halves c = 0, −2, 2, 0, giving
// 5/3 x − 2/3 x³ on [0, 1], 1 − (x−1)/3 − 2(x−1)² + 4/3 (x−1)³ on [1, 2] and
// −(x−2)/3 + 2(x−2)² − 2/3 (x−2)³ on [2, 3].
TEST(CubicSplineInterpolate, NaturalSplineValuesWithEndPiecesExtended)
{
    const struct {
        const char *name;
        std::vector<double> x, y;
        std::vector<std::pair<double, double>> values;
    } rows[] = {
        {"three knots", {0.0, 1.0, 2.0}, {0.0, 1.0, 0.0},
         {{-1.0, -1.0}, {0.0, 0.0}, {0.5, 0.6875}, {1.0, 1.0}, {1.5, 0.6875}, {2.0, 0.0},
          {3.0, -1.0}}},
        {"four knots", {0.0, 1.0, 2.0, 3.0}, {0.0, 1.0, 0.0, 1.0},
         {{-1.0, -1.0}, {0.5, 0.75}, {1.0, 1.0}, {1.5, 0.5}, {2.0, 0.0}, {2.5, 0.25},
          {3.0, 1.0}, {4.0, 2.0}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> xe;
        for (const auto &value : row.values)
            xe.push_back(value.first);
        Fit fit = fitOf(row.x, row.y, xe);
        ASSERT_EQ(run(fit), kSplineOk);
        // For example, at x = -1 the extended first piece of the three-knot spline gives 1.5(-1) -
        // 0.5(-1)³ = -1, its first expected value.
        for (int k = 1; k <= fit.m; ++k)
            EXPECT_NEAR(fit.YE[k], row.values[k - 1].second, 1e-13) << "at " << fit.XE[k];
    }
}

TEST(CubicSplineInterpolate, BadKnotsReportTheLastFailingCheckAndLeaveResultsAlone)
{
    // Fewer than two knots, a step below 1e-15 and a step that does not rise each have their own
    // status. When several steps fail, the last failing check decides: a decrease then a repeat
    // reports too close, and the reverse order reports not increasing. A tiny negative step fails
    // both checks and reports not increasing.
    const struct {
        const char *name;
        std::vector<double> x;
        int status;
    } rows[] = {
        {"no knots", {}, kSplineTooFewKnots},
        {"one knot", {5.0}, kSplineTooFewKnots},
        {"repeated knot", {0.0, 1.0, 1.0, 2.0}, kSplineKnotsTooClose},
        {"knots 1e-16 apart", {0.0, 1e-16, 1.0}, kSplineKnotsTooClose},
        {"decreasing step", {0.0, 2.0, 1.0, 3.0}, kSplineKnotsNotIncreasing},
        {"tiny decreasing step fails both checks", {0.0, -1e-16}, kSplineKnotsNotIncreasing},
        {"decrease, then a repeat", {0.0, -1.0, -1.0}, kSplineKnotsTooClose},
        {"repeat, then a decrease", {0.0, 0.0, -1.0}, kSplineKnotsNotIncreasing},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Y is a constant 1 and XE is fixed, because only the knot checks matter here.
        Fit fit = fitOf(row.x, std::vector<double>(row.x.size(), 1.0), {0.5, 1.5, 2.5});
        // YE, index 0 included, is filled with -7.25 so that any write by a failing call shows up
        // in the comparison below.
        for (int k = 0; k <= kSplineCapacity; ++k)
            fit.YE[k] = -7.25;
        const SplineArray before = fit.YE;
        EXPECT_EQ(run(fit), row.status);
        EXPECT_EQ(fit.YE, before);
    }
}

TEST(CubicSplineInterpolate, KnotsExactly1e15ApartAreAccepted)
{
    // A step of exactly 1e-15 passes the closeness check; halfway along, the line through (0, 1)
    // and (1e-15, 3) gives the mean, 2.
    Fit fit = fitOf({0.0, 1e-15}, {1.0, 3.0}, {5e-16});
    EXPECT_EQ(run(fit), kSplineOk);
    EXPECT_NEAR(fit.YE[1], 2.0, 1e-12);
}

TEST(CubicSplineInterpolate, TakesFullCapacityAndRefusesMore)
{
    // With X = i and Y = 3i the line is reproduced, so YE[k] = 3(k + 0.5). The expected 301.5 in
    // the last slot means kSplineCapacity is 100, and the last point lies half a step beyond the
    // final knot.
    Fit fit;
    for (int i = 1; i <= kSplineCapacity; ++i) {
        fit.X[i] = i;
        fit.Y[i] = 3.0 * i;
        fit.XE[i] = i + 0.5;
    }
    fit.n = kSplineCapacity;
    fit.m = kSplineCapacity;
    ASSERT_EQ(run(fit), kSplineOk);
    EXPECT_NEAR(fit.YE[1], 4.5, 1e-12);
    EXPECT_NEAR(fit.YE[kSplineCapacity], 301.5, 1e-12);

    // Too many knots or too many points throws RangeError with kRangeCheckError instead of
    // returning a status, and YE keeps the values from the successful call above.
    for (const auto &[n, m] : {std::pair{kSplineCapacity + 1, 1}, std::pair{2, kSplineCapacity + 1}}) {
        SCOPED_TRACE(testing::Message() << "n " << n << ", m " << m);
        const SplineArray before = fit.YE;
        try {
            CubicSplineInterpolate(n, m, fit.X, fit.Y, fit.XE, fit.YE);
            ADD_FAILURE() << "no error";
        } catch (const RangeError &error) {
            EXPECT_STREQ(error.what(), kRangeCheckError);
        }
        EXPECT_EQ(fit.YE, before);
    }
}

} // namespace
} // namespace kelvara
