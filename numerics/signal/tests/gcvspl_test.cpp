#include "numerics/signal/gcvspl.h"
#include "numerics/signal/tests/gcvspl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The published GCVSPL program's results (fixtures/gcvspl, see its README) for every data set and
// mode, with the README's tolerances.
namespace {

using namespace movalt::numerics::testing;

const std::filesystem::path fixtures = gcvsplFixtures();

double scalarDifference(double a, double b)
{
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return scale == 0.0 ? 0.0 : std::fabs(a - b) / scale;
}

struct Tolerances {
    double p, wk0, wk1, wk2, wk4, wk5, c, d0, d1, dHigher;
};

void checkRun(const std::filesystem::path& file)
{
    SCOPED_TRACE(file.filename().string());
    const Run run = readRun(file);
    const DataSet set = readInput(fixtures / run.input);
    const std::size_t n = set.x.size();
    ASSERT_EQ(run.c.size(), n);

    std::vector<double> c(n), wk(n + 6 * (n * run.m + 1));
    double val = run.valIn;
    int ier = -1;
    gcvspl(set.x, set.y, set.wx, run.m, c, val, wk, ier);
    ASSERT_EQ(ier, 0);

    std::vector<double> q(2 * run.m);
    const std::size_t orders = run.eval.at(0).derivatives.size();
    std::vector<std::vector<double>> got(orders), expected(orders);
    for (std::size_t r = 0; r < run.eval.size(); ++r) {
        const EvalRow& row = run.eval[r];
        // The guesses the program was called with: the knot's index for a knot (as the curve
        // smoother passes it), j + 1 inside interval j, 1 left and N - 1 right of the knots.
        int guess;
        if (r == 0)
            guess = 1;
        else if (r <= n)
            guess = static_cast<int>(r - 1);
        else if (r + 1 == run.eval.size())
            guess = static_cast<int>(n - 1);
        else
            guess = std::upper_bound(set.x.begin(), set.x.end(), row.t) - set.x.begin();
        for (std::size_t order = 0; order < orders; ++order) {
            int l = guess;
            const double value = splder(static_cast<int>(order), run.m, row.t, set.x, c, l, q);
            EXPECT_EQ(l, row.l) << "t " << row.t;
            got[order].push_back(value);
            expected[order].push_back(row.derivatives[order]);
        }
    }

    if (run.kind == "direct") {
        EXPECT_EQ(wk[3], 0.0);
        EXPECT_LE(scalarDifference(wk[2], run.wk[2]), 1e-10);
        // The residual of an interpolation is rounding noise: only its size can be checked.
        double scale = 0.0;
        for (std::size_t i = 0; i < n; ++i) scale += set.wx[i] * set.y[i] * set.y[i] / n;
        EXPECT_GE(wk[1], 0.0);
        EXPECT_LE(wk[1], 1e-20 * scale);
        EXPECT_EQ(wk[4], wk[1]);
        EXPECT_EQ(val, 0.0);
        EXPECT_LE(vectorDifference(c, run.c), 1e-10);
        for (std::size_t order = 0; order < orders && order < 2u * run.m; ++order)
            EXPECT_LE(vectorDifference(got[order], expected[order]), 1e-10) << "order " << order;
    } else {
        const bool degenerate = run.kind == "degenerate";
        const Tolerances t = degenerate
                                 ? Tolerances{-1, 1e-6, -1, -1, -1, -1, 1e-6, 1e-6, 1e-6, 1e-6}
                                 : Tolerances{1e-2, 1e-5, 3e-4, 1e-4, 1e-3, 1e-4, 3e-4, 3e-5, 1e-4, 1e-3};
        const std::pair<double, double> checks[] = {{wk[0], t.wk0}, {wk[1], t.wk1}, {wk[2], t.wk2},
                                                    {wk[3], t.p},   {wk[4], t.wk4}, {wk[5], t.wk5}};
        for (std::size_t k = 0; k < 6; ++k) {
            if (checks[k].second < 0) continue;
            EXPECT_LE(scalarDifference(checks[k].first, run.wk[k]), checks[k].second) << "WK " << k;
        }
        if (!degenerate) {
            EXPECT_LE(scalarDifference(val, run.valOut), t.wk5);
        }
        EXPECT_LE(vectorDifference(c, run.c), t.c);
        for (std::size_t order = 0; order < orders && order < 2u * run.m; ++order) {
            const double tolerance = order == 0 ? t.d0 : order == 1 ? t.d1 : t.dHigher;
            EXPECT_LE(vectorDifference(got[order], expected[order]), tolerance) << "order " << order;
        }
    }
    // Order 2M, where the file has it, is 0 exactly.
    for (std::size_t order = 2 * run.m; order < orders; ++order)
        for (double value : got[order]) EXPECT_EQ(value, 0.0);
}

void checkRuns(const std::string& mode)
{
    if (!std::filesystem::is_directory(fixtures))
        GTEST_SKIP() << "the outside reference results are not at " << fixtures;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures))
        if (entry.path().filename().string().ends_with("_" + mode + ".out.txt")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) checkRun(file);
}

}  // namespace

TEST(GcvsplReference, InterpolatingSplines)
{
    checkRuns("interp");
}

TEST(GcvsplReference, GeneralizedCrossValidation)
{
    checkRuns("gcv");
}

TEST(GcvsplReference, KnownErrorVariance)
{
    checkRuns("var");
}

TEST(GcvsplReference, ArgumentErrorsLeaveTheCoefficientsAlone)
{
    const std::filesystem::path file = fixtures / "errors.txt";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the outside reference results are not at " << fixtures;
    std::ifstream in(file);
    std::string text;
    std::map<std::string, std::vector<double>> rows;
    std::string name;
    int m = 0, expectedIer = -1;
    double val = 0;
    int cases = 0;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string key;
        line >> key;
        if (key == "case") line >> name;
        if (key == "m") line >> m;
        if (key == "val_in") val = numbers(line).at(0);
        if (key == "x" || key == "wx" || key == "y") rows[key] = numbers(line);
        if (key == "ier") line >> expectedIer;
        if (key != "end") continue;
        SCOPED_TRACE(name);
        const std::size_t n = rows["x"].size();
        std::vector<double> c(n, 42.0), wk(n + 6 * (n * std::max(m, 1) + 1));
        int ier = -1;
        gcvspl(rows["x"], rows["y"], rows["wx"], m, c, val, wk, ier);
        EXPECT_EQ(ier, expectedIer);
        EXPECT_EQ(c, std::vector<double>(n, 42.0));
        ++cases;
    }
    EXPECT_EQ(cases, 10);
}

namespace {

struct Fit {
    std::vector<double> x, y, c, wk;
    int ier = -1;
    double val;
};

Fit fitQuadratic(int m, double val, double noise)
{
    Fit fit;
    for (int i = 0; i < 12; ++i) {
        fit.x.push_back(0.3 * i + 0.01 * i * i);
        fit.y.push_back(2.0 - fit.x.back() + 0.5 * fit.x.back() * fit.x.back() +
                        (i % 3 - 1) * noise);
    }
    const std::vector<double> wx(12, 1.0);
    fit.c.resize(12);
    fit.wk.resize(12 + 6 * (12 * m + 1));
    fit.val = val;
    gcvspl(fit.x, fit.y, wx, m, fit.c, fit.val, fit.wk, fit.ier);
    return fit;
}

}  // namespace

TEST(Gcvspl, InterpolationKeepsPolynomialsOfDegreeBelowM)
{
    // The penalty does not see a quadratic: the quintic spline through its points is the quadratic.
    const Fit fit = fitQuadratic(3, 0.0, 0.0);
    ASSERT_EQ(fit.ier, 0);
    std::vector<double> q(6);
    for (double t : {-0.5, 0.0, 0.77, 2.0, 4.6, 5.5}) {
        int l = 1;
        EXPECT_NEAR(splder(0, 3, t, fit.x, fit.c, l, q), 2.0 - t + 0.5 * t * t, 1e-10) << t;
        EXPECT_NEAR(splder(1, 3, t, fit.x, fit.c, l, q), -1.0 + t, 1e-9) << t;
        EXPECT_NEAR(splder(2, 3, t, fit.x, fit.c, l, q), 1.0, 1e-8) << t;
    }
}

TEST(Gcvspl, SearchStopsAtEitherEndOfTheParameterRange)
{
    std::vector<double> q(6);
    // Exact quadratic data and a known variance: the estimated error falls towards the
    // least-squares quadratic until rounding stops it, with a very large parameter (where the
    // system is near the limit of double precision, hence the tolerance).
    const Fit smooth = fitQuadratic(3, 0.25, 0.0);
    ASSERT_EQ(smooth.ier, 0);
    EXPECT_GT(smooth.wk[3], 0.999);
    EXPECT_EQ(smooth.val, 0.25);
    for (double t : {0.0, 2.0, 5.5}) {
        int l = 1;
        EXPECT_NEAR(splder(0, 3, t, smooth.x, smooth.c, l, q), 2.0 - t + 0.5 * t * t, 1e-5) << t;
    }
    // Noisy data and a negligible variance: the estimate keeps falling towards interpolation.
    const Fit rough = fitQuadratic(3, 1e-20, 0.1);
    ASSERT_EQ(rough.ier, 0);
    EXPECT_EQ(rough.wk[3], 0.0);
    for (std::size_t i = 0; i < rough.x.size(); ++i) {
        int l = static_cast<int>(i);
        EXPECT_NEAR(splder(0, 3, rough.x[i], rough.x, rough.c, l, q), rough.y[i], 1e-9) << i;
    }
}

TEST(Gcvspl, RefusesArraysShorterThanTheKnots)
{
    const std::vector<double> x{0, 1, 2, 3, 4, 5}, w(6, 1.0);
    std::vector<double> c(6), wk(6 + 6 * (6 * 3 + 1));
    double val = -1;
    int ier = -1;
    gcvspl(x, std::vector<double>(5, 1.0), w, 3, c, val, wk, ier);
    EXPECT_EQ(ier, 1);
    std::vector<double> shortWork(wk.size() - 1);
    gcvspl(x, x, w, 3, c, val, shortWork, ier);
    EXPECT_EQ(ier, 1);
    gcvspl(x, x, std::vector<double>{1, 1, NAN, 1, 1, 1}, 3, c, val, wk, ier);
    EXPECT_EQ(ier, 2);
    gcvspl(std::vector<double>{0, 1e-300, 2e-300, 3e-300, 4e-300, 5e-300}, x, w, 3, c, val, wk, ier);
    EXPECT_EQ(ier, 2);
}

TEST(Splder, OrdersOutsideTheSplineGiveZero)
{
    const std::vector<double> x{0, 1, 2, 3, 4, 5}, c{1, 2, 3, 4, 5, 6};
    std::vector<double> q(6);
    int l = 3;
    EXPECT_EQ(splder(6, 3, 2.5, x, c, l, q), 0.0);
    EXPECT_EQ(splder(-1, 3, 2.5, x, c, l, q), 0.0);
    EXPECT_EQ(splder(-100, 3, 2.5, x, c, l, q), 0.0);
    std::vector<double> shortWork(5);
    EXPECT_EQ(splder(0, 3, 2.5, x, c, l, shortWork), 0.0);
    EXPECT_NE(splder(0, 3, 2.5, x, c, l, q), 0.0);
    EXPECT_EQ(l, 3);
    // Beyond the knots the spline is a quadratic: orders 3 to 5 vanish.
    EXPECT_EQ(splder(3, 3, 7.0, x, c, l, q), 0.0);
    EXPECT_EQ(l, 6);
    EXPECT_EQ(splder(4, 3, -2.0, x, c, l, q), 0.0);
    EXPECT_EQ(l, 0);
}
