#include "numerics/geometry/angle_unwrapping.h"

#include <cmath>
#include <numbers>

namespace {

struct UnwrapState {
    double threshold = 1.57;
    double step = std::numbers::pi;
    // A flag rather than a zero previous triple marks the start, so that a genuine (0, 0, 0) in
    // the middle of a series does not restart it.
    bool started = false;
    double previous[3] = {0.0, 0.0, 0.0};
    double offset[3] = {0.0, 0.0, 0.0};
};

UnwrapState state;

}  // namespace

void InitCardan(double threshold, double step)
{
    state = UnwrapState{threshold, step};
}

void CheckCardan(double* ang)
{
    if (state.started && state.step > 0.0 && std::isfinite(state.step)) {
        for (int n = 0; n < 3; ++n) {
            const double jump = state.previous[n] - ang[n];
            if (std::fabs(jump) >= state.threshold)
                state.offset[n] += std::round(jump / state.step) * state.step;
        }
    }
    state.started = true;
    for (int n = 0; n < 3; ++n) {
        state.previous[n] = ang[n];
        ang[n] += state.offset[n];
    }
}
