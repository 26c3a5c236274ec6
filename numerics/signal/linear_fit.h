#pragma once

#include <span>

#include "numerics/signal/signal_status.h"

// Least-squares straight line y = a + b x through the points (x[i], y[i]), i < x.size(), with the
// standard errors of a and b scaled by the residual spread sqrt(chi2 / (n - 1)) and the sum of
// squared residuals chi2. Refused (outputs untouched) for fewer than 2 points, all x equal, or a y
// shorter than x.
movalt::numerics::SignalStatus LinearFit(std::span<const float> x, std::span<const float> y,
                                         float& a, float& b, float& siga, float& sigb,
                                         float& chi2);
