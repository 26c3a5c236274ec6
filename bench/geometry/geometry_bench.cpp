// Per-call cost of the rotation conversions and the cost of solve for growing systems, each
// measured beside the same work done by Eigen (and, for the solvers, LAPACK's dgesv).

#include "numerics/geometry/cardan_angles.h"
#include "numerics/geometry/linear_solvers.h"
#include "numerics/geometry/quaternion.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv,
                       double* b, const int* ldb, int* info);

namespace {

constexpr int sampleCount = 1024;  // inputs cycled through so that nothing is computed once

std::vector<Eigen::Quaterniond> randomQuaternions()
{
    std::mt19937_64 engine(1);
    std::normal_distribution<double> normal;
    std::vector<Eigen::Quaterniond> out;
    for (int n = 0; n < sampleCount; ++n)
        out.push_back(
            Eigen::Quaterniond(normal(engine), normal(engine), normal(engine), normal(engine))
                .normalized());
    return out;
}

using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Well conditioned: random entries with a dominant diagonal.
RowMajor randomSystem(int n)
{
    std::mt19937_64 engine(2);
    std::uniform_real_distribution<double> uniform(-1, 1);
    RowMajor A(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) A(r, c) = uniform(engine) + (r == c ? n : 0);
    return A;
}

void MatrixToCardan_Movalt(benchmark::State& state)
{
    std::vector<Eigen::Matrix<double, 3, 3, Eigen::RowMajor>> matrices;
    for (const Eigen::Quaterniond& q : randomQuaternions()) matrices.push_back(q.toRotationMatrix());
    int n = 0;
    for (auto _ : state) {
        double sol1[3], sol2[3];
        rtocardan(matrices[n].data(), 3, 0, 1, 2, sol1, sol2);
        benchmark::DoNotOptimize(sol1);
        benchmark::DoNotOptimize(sol2);
        n = (n + 1) % sampleCount;
    }
}
BENCHMARK(MatrixToCardan_Movalt);

void MatrixToCardan_Eigen(benchmark::State& state)
{
    std::vector<Eigen::Matrix3d> matrices;
    for (const Eigen::Quaterniond& q : randomQuaternions()) matrices.push_back(q.toRotationMatrix());
    int n = 0;
    for (auto _ : state) {
        Eigen::Vector3d angles = matrices[n].eulerAngles(0, 1, 2);
        benchmark::DoNotOptimize(angles);
        n = (n + 1) % sampleCount;
    }
}
BENCHMARK(MatrixToCardan_Eigen);

void QuaternionToMatrix_Movalt(benchmark::State& state)
{
    std::vector<Quaternion> quaternions;
    for (const Eigen::Quaterniond& q : randomQuaternions())
        quaternions.emplace_back(q.w(), q.x(), q.y(), q.z());
    int n = 0;
    for (auto _ : state) {
        HMatrix m = quaternions[n].ToMatrix();
        benchmark::DoNotOptimize(m);
        n = (n + 1) % sampleCount;
    }
}
BENCHMARK(QuaternionToMatrix_Movalt);

void QuaternionToMatrix_Eigen(benchmark::State& state)
{
    const std::vector<Eigen::Quaterniond> quaternions = randomQuaternions();
    int n = 0;
    for (auto _ : state) {
        Eigen::Matrix3d m = quaternions[n].toRotationMatrix();
        benchmark::DoNotOptimize(m);
        n = (n + 1) % sampleCount;
    }
}
BENCHMARK(QuaternionToMatrix_Eigen);

void Solve_Movalt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const RowMajor A = randomSystem(n);
    const Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
    Eigen::VectorXd x(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(A.data(), b.data(), x.data(), n));
        benchmark::ClobberMemory();
    }
}

// The same algorithm class: elimination with full pivoting.
void Solve_EigenFullPivLU(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Eigen::MatrixXd A = randomSystem(n);
    const Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
    for (auto _ : state) {
        Eigen::VectorXd x = A.fullPivLu().solve(b);
        benchmark::DoNotOptimize(x.data());
    }
}

void Solve_EigenPartialPivLU(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Eigen::MatrixXd A = randomSystem(n);
    const Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
    for (auto _ : state) {
        Eigen::VectorXd x = A.partialPivLu().solve(b);
        benchmark::DoNotOptimize(x.data());
    }
}

void Solve_LapackDgesv(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0)), one = 1;
    const Eigen::MatrixXd A = randomSystem(n);
    std::vector<int> pivots(n);
    for (auto _ : state) {
        Eigen::MatrixXd work = A;
        Eigen::VectorXd x = Eigen::VectorXd::Ones(n);
        int info = 0;
        dgesv_(&n, &one, work.data(), &n, pivots.data(), x.data(), &n, &info);
        benchmark::DoNotOptimize(x.data());
    }
}

#define SOLVER_SIZES ->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)
BENCHMARK(Solve_Movalt) SOLVER_SIZES;
BENCHMARK(Solve_EigenFullPivLU) SOLVER_SIZES;
BENCHMARK(Solve_EigenPartialPivLU) SOLVER_SIZES;
BENCHMARK(Solve_LapackDgesv) SOLVER_SIZES;

}  // namespace
