#include "numerics/geometry/zero_tolerance.h"

#include <atomic>

namespace {
std::atomic<double> tolerance{1e-8};
}  // namespace

void SetZero(double tol)
{
    tolerance.store(tol, std::memory_order_relaxed);
}

namespace movalt::numerics {

double zeroTolerance()
{
    return tolerance.load(std::memory_order_relaxed);
}

}  // namespace movalt::numerics
