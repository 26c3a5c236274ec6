#pragma once

#include <span>

// Generalized cross-validatory spline smoothing and differentiation (Woltring's GCVSPL method), in
// double precision, for one data set with data weight 1.
//
// gcvspl fits the natural spline of degree 2M - 1 with knots X that minimises
//     sum WX[i] (Y[i] - s(X[i]))^2 + p * integral of (s^(M))^2
// and chooses p by a search. X, Y, WX and C have N = X.size() elements (Y, WX and C at least that
// many); X strictly increasing, WX positive, N >= 2M. WK is work space of at least
// N + 6 (N M + 1) doubles; on return WK[0 .. 5] hold the generalized cross-validation value, the
// mean squared residual, the residual degrees of freedom, p / (1 + p), the estimated true mean
// squared error and the estimated error variance.
// VAL chooses the fit: 0 the interpolating spline; < 0 the p that minimises the generalized
// cross-validation value, and VAL receives the estimated error variance WK[5]; > 0 the p that
// minimises the estimated true mean squared error for the known error variance VAL.
// IER: 0 on success; 1 when M <= 0, N < 2M or an array is too short; 2 when a weight is not
// positive, the knots do not increase, or they are so close together (or the weights so extreme)
// that the fit cannot be scaled in double precision. On an error C is not written.
void gcvspl(std::span<const double> X, std::span<const double> Y, std::span<const double> WX,
            int M, std::span<double> C, double& VAL, std::span<double> WK, int& IER);

// The IDER-th derivative (0 = the value) at T of the spline of half-order M, knots X and
// coefficients C that gcvspl made. L is the knot interval, 1-based, in and out: a starting guess,
// then L = j with X[j-1] <= T < X[j], 0 when T < X[0], N when T >= X[N-1]. Q is work space of
// 2M doubles. Derivatives of order 2M or more, and negative orders, are 0; outside the knots the
// spline is the polynomial of degree M - 1 that continues it. Arrays shorter than N (or Q than
// 2M) give 0.
double splder(int IDER, int M, double T, std::span<const double> X, std::span<const double> C,
              int& L, std::span<double> Q);
