#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Reading the outside reference results of the smoothing spline (fixtures/gcvspl, see its README).
namespace movalt::numerics::testing {

std::filesystem::path gcvsplFixtures();

double number(const std::string& text);
std::vector<double> numbers(std::istringstream& line);

// An input file: knots, weights, data.
struct DataSet {
    std::vector<double> x, wx, y;
};
DataSet readInput(const std::filesystem::path& file);

// One row of a run's evaluation table: t, the interval after the call, then the derivatives of
// order 0, 1, ...
struct EvalRow {
    double t;
    int l;
    std::vector<double> derivatives;
};

struct Run {
    std::string input;
    int m = 0;
    double valIn = 0, valOut = 0;
    std::string kind;  // direct, search or degenerate
    std::vector<double> wk, c;
    std::vector<EvalRow> eval;
};
Run readRun(const std::filesystem::path& file);

// max |a - b| / max |b|, the README's measure for vectors.
double vectorDifference(const std::vector<double>& got, const std::vector<double>& expected);

}  // namespace movalt::numerics::testing
