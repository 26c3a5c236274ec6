#include "numerics/signal/gcvspl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/signal/natural_spline_basis.h"

// With B the values of the basis functions at the knots (B[i][j] = B_j(X[i])) and c the spline's
// coefficients, the penalty integral of a natural spline is c' B' E c, where E[i][j] is (-1)^M
// times the jump of the (2M-1)-th derivative of B_j at X[i]. Setting the gradient of the criterion
// to zero gives the band system (B + p W^-1 E) c = Y with W the diagonal of the weights: B has M - 1
// diagonals on each side, E has M. The residual degrees of freedom are the trace of
// I - B (B + p W^-1 E)^-1 = p W^-1 E (B + p W^-1 E)^-1, which needs only the elements of the
// inverse within M of the diagonal.
namespace {

constexpr double epsilon = 1e-15;
constexpr double ratio = 2.0;
constexpr double goldenRatio = 1.618033983;
constexpr double tolerance = 1e-6;

// The band matrices of one data set, laid out in WK after the six statistics: the basis
// (2M - 1 diagonals), the weighted penalty W^-1 E and the decomposed system (2M + 1 each), row by
// row.
class SmoothingFit {
public:
    SmoothingFit(std::span<const double> x, std::span<const double> y,
                 std::span<const double> weights, int halfOrder, std::span<double> c,
                 std::span<double> wk)
        : x_(x), y_(y), weights_(weights), m_(static_cast<std::size_t>(halfOrder)),
          n_(x.size()), c_(c), wk_(wk), basis_(wk.data() + 6), penalty_(basis_ + n_ * (2 * m_ - 1)),
          system_(penalty_ + n_ * (2 * m_ + 1)), column_(m_), row_(m_)
    {
    }

    // Fills the basis and the weighted penalty; returns their ratio of norms, the scale EL of
    // the smoothing parameter.
    double buildBands();
    // Solves for p (raised or lowered to where it still changes the fit), leaves the
    // coefficients in C and the statistics in WK[0 .. 5], and returns the criterion: the
    // generalized cross-validation value when variance < 0, else the estimated true mean
    // squared error for that variance.
    double criterion(double p, double variance, double el);

private:
    double& basis(std::size_t i, std::size_t j) { return basis_[i * (2 * m_ - 1) + j + m_ - 1 - i]; }
    double& penalty(std::size_t i, std::size_t j) { return penalty_[i * (2 * m_ + 1) + j + m_ - i]; }
    double& system(std::size_t i, std::size_t j) { return system_[i * (2 * m_ + 1) + j + m_ - i]; }
    std::size_t first(std::size_t i, std::size_t width) const { return i >= width ? i - width : 0; }
    std::size_t last(std::size_t i, std::size_t width) const { return std::min(n_ - 1, i + width); }

    void decompose();
    void solve();
    double residualMeanSquare();
    double penaltyTrace();

    std::span<const double> x_;
    std::span<const double> y_;
    std::span<const double> weights_;
    std::size_t m_;
    std::size_t n_;
    std::span<double> c_;
    std::span<double> wk_;
    double* basis_;
    double* penalty_;
    double* system_;
    // Row and column of the inverse being computed.
    std::vector<double> column_;
    std::vector<double> row_;
};

double SmoothingFit::buildBands()
{
    std::fill(basis_, system_ + n_ * (2 * m_ + 1), 0.0);
    const int halfOrder = static_cast<int>(m_);
    double jumpScale = 1.0;
    for (std::size_t k = 2; k < 2 * m_; ++k) jumpScale *= static_cast<double>(k);
    if (m_ % 2 == 1) jumpScale = -jumpScale;

    double basisNorm = 0.0;
    double penaltyNorm = 0.0;
    for (std::size_t j = 0; j < n_; ++j) {
        const auto f = movalt::numerics::naturalBasisFunction(n_, halfOrder, j, x_);
        for (std::size_t i = first(j, m_ - 1); i <= last(j, m_ - 1); ++i) {
            basis(i, j) = movalt::numerics::naturalBasisDerivative(f, x_, halfOrder, x_[i], 0);
            basisNorm += std::fabs(basis(i, j));
        }
        for (std::size_t i = f.lo; i <= f.hi; ++i) {
            penalty(i, j) = jumpScale * movalt::numerics::naturalBasisWeight(f, x_, i) / weights_[i];
            penaltyNorm += std::fabs(penalty(i, j));
        }
    }
    return penaltyNorm / basisNorm;
}

void SmoothingFit::decompose()
{
    // Gaussian elimination without pivoting: L (unit diagonal) below, U on and above the diagonal.
    for (std::size_t k = 0; k < n_; ++k) {
        const double pivot = system(k, k);
        for (std::size_t i = k + 1; i <= last(k, m_); ++i) {
            const double factor = system(i, k) / pivot;
            system(i, k) = factor;
            for (std::size_t j = k + 1; j <= last(k, m_); ++j) system(i, j) -= factor * system(k, j);
        }
    }
}

void SmoothingFit::solve()
{
    for (std::size_t i = 0; i < n_; ++i) {
        double value = y_[i];
        for (std::size_t k = first(i, m_); k < i; ++k) value -= system(i, k) * c_[k];
        c_[i] = value;
    }
    for (std::size_t i = n_; i-- > 0;) {
        double value = c_[i];
        for (std::size_t j = i + 1; j <= last(i, m_); ++j) value -= system(i, j) * c_[j];
        c_[i] = value / system(i, i);
    }
}

double SmoothingFit::residualMeanSquare()
{
    double sum = 0.0;
    for (std::size_t i = 0; i < n_; ++i) {
        double fitted = 0.0;
        for (std::size_t j = first(i, m_ - 1); j <= last(i, m_ - 1); ++j) fitted += basis(i, j) * c_[j];
        const double residual = y_[i] - fitted;
        sum += weights_[i] * residual * residual;
    }
    return sum / static_cast<double>(n_);
}

double SmoothingFit::penaltyTrace()
{
    // trace(P Z) with P the weighted penalty and Z the inverse of the system, from the last row
    // up: with LU = the system, Z L = U^-1 and U Z = L^-1 give Z's elements right of, below and on
    // the diagonal of row i from those of later rows and columns (Erisman and Tinney's
    // recurrences). Row i of U and column i of L are not needed afterwards, so Z's elements take
    // their places.
    double trace = 0.0;
    for (std::size_t i = n_; i-- > 0;) {
        const std::size_t end = last(i, m_);
        const std::size_t count = end - i;
        for (std::size_t k = i + 1; k <= end; ++k) {
            double sum = 0.0;
            for (std::size_t q = i + 1; q <= end; ++q) sum += system(k, q) * system(q, i);
            column_[k - i - 1] = -sum;
        }
        const double diagonal = system(i, i);
        for (std::size_t j = i + 1; j <= end; ++j) {
            double sum = 0.0;
            for (std::size_t k = i + 1; k <= end; ++k) sum += system(i, k) * system(k, j);
            row_[j - i - 1] = -sum / diagonal;
        }
        double sum = 0.0;
        for (std::size_t k = i + 1; k <= end; ++k) sum += system(i, k) * column_[k - i - 1];
        const double inverseDiagonal = (1.0 - sum) / diagonal;

        system(i, i) = inverseDiagonal;
        trace += penalty(i, i) * inverseDiagonal;
        for (std::size_t t = 0; t < count; ++t) {
            const std::size_t k = i + 1 + t;
            system(k, i) = column_[t];
            system(i, k) = row_[t];
            trace += penalty(i, k) * column_[t] + penalty(k, i) * row_[t];
        }
    }
    return trace;
}

double SmoothingFit::criterion(double p, double variance, double el)
{
    double* stats = wk_.data();
    if (p * el * epsilon > 1.0) {
        stats[3] = 1.0;
        p = 1.0 / (el * epsilon);
    } else if (p * el < epsilon) {
        stats[3] = 0.0;
        p = epsilon / el;
    } else {
        stats[3] = p / (1.0 + p);
    }

    for (std::size_t i = 0; i < n_; ++i) {
        for (std::size_t j = first(i, m_); j <= last(i, m_); ++j) {
            const bool inBasis = j < i + m_ && i < j + m_;  // |i - j| <= M - 1
            system(i, j) = p * penalty(i, j) + (inBasis ? basis(i, j) : 0.0);
        }
    }
    decompose();
    solve();

    const double n = static_cast<double>(n_);
    const double esn = residualMeanSquare();
    const double trn = p * penaltyTrace();
    stats[1] = esn;
    stats[2] = trn;
    stats[5] = esn / (trn / n);
    stats[0] = stats[5] / (trn / n);
    if (variance >= 0.0) {
        stats[4] = esn - variance * (2.0 * trn / n - 1.0);
        return stats[4];
    }
    stats[4] = stats[5] - esn;
    return stats[0];
}

bool converged(double low, double high)
{
    const double relative = (high - low) / (low + high);
    return relative <= tolerance || 1.0 + relative * relative == 1.0;
}

// Brackets the minimum of the criterion by halving and doubling from 1/EL, then narrows it by
// golden sections; ends with the fit at the middle of the bracket, or at the end of the
// parameter range (interpolation, or the least-squares polynomial of degree M - 1) when the
// criterion keeps falling towards it.
void search(SmoothingFit& fit, double variance, double el, std::span<double> stats)
{
    double r1 = 1.0 / el;
    double r2 = ratio * r1;
    double f2 = fit.criterion(r2, variance, el);
    for (;;) {
        const double f1 = fit.criterion(r1, variance, el);
        if (!(f1 <= f2)) break;
        if (stats[3] <= 0.0) return;
        r2 = r1;
        f2 = f1;
        r1 /= ratio;
    }
    for (double r3 = ratio * r2;; r3 *= ratio) {
        const double f3 = fit.criterion(r3, variance, el);
        if (!(f3 < f2)) {
            r2 = r3;
            break;
        }
        if (stats[3] >= 1.0) return;
        f2 = f3;
    }

    double low = r2 - (r2 - r1) / goldenRatio;
    double fLow = fit.criterion(low, variance, el);
    double high = r1 + (r2 - r1) / goldenRatio;
    double fHigh = fit.criterion(high, variance, el);
    for (;;) {
        if (fLow < fHigh) {
            r2 = high;
            high = low;
            fHigh = fLow;
            if (converged(r1, r2)) break;
            low = r2 - (r2 - r1) / goldenRatio;
            fLow = fit.criterion(low, variance, el);
        } else {
            r1 = low;
            low = high;
            fLow = fHigh;
            if (converged(r1, r2)) break;
            high = r1 + (r2 - r1) / goldenRatio;
            fHigh = fit.criterion(high, variance, el);
        }
    }
    fit.criterion((r1 + r2) / 2.0, variance, el);
}

}  // namespace

void gcvspl(std::span<const double> X, std::span<const double> Y, std::span<const double> WX,
            int M, std::span<double> C, double& VAL, std::span<double> WK, int& IER)
{
    const std::size_t n = X.size();
    if (M <= 0 || n < 2 * static_cast<std::size_t>(M) || Y.size() < n || WX.size() < n ||
        C.size() < n || WK.size() < n + 6 * (n * static_cast<std::size_t>(M) + 1)) {
        IER = 1;
        return;
    }
    // Written so that NaN fails the checks too.
    if (!(WX[0] > 0.0)) {
        IER = 2;
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!(WX[i] > 0.0) || !(X[i - 1] < X[i])) {
            IER = 2;
            return;
        }
    }
    IER = 0;

    SmoothingFit fit(X.first(n), Y.first(n), WX.first(n), M, C.first(n), WK);
    const double el = fit.buildBands();
    // Knots so close, or weights so extreme, that the scale of the smoothing parameter is not a
    // number any more.
    if (!std::isfinite(el) || !(el > 0.0) || !std::isfinite(1.0 / el)) {
        IER = 2;
        return;
    }
    if (VAL == 0.0) {
        fit.criterion(0.0, VAL, el);
        return;
    }
    const double variance = VAL;
    search(fit, variance, el, WK.first(6));
    if (variance < 0.0) VAL = WK[5];
}
