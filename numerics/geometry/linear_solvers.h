#pragma once

// Dense linear systems by Gauss-Jordan elimination with full pivoting. A system whose rank comes
// out short of its size (singular, or numerically so) is reported as a failure through the rank,
// and the outputs are then left untouched.

// Eliminates an m-row matrix stored row by row with leading dimension ld (element (r, c) at
// a[r * ld + c]); columns 0..n-1 are coefficients and columns n..n+nrhs-1 right-hand sides.
// perm (n entries) receives the column order: after a full-rank run row r holds, in each
// right-hand-side column, the solution for the unknown perm[r]. rank receives the number of pivots
// taken and pivot the magnitude of the last pivot examined. Elimination stops at a pivot that is 0
// or below m * 5 * epsilon * |first pivot|.
// fixed lists coefficient columns that are never chosen as pivots (they are moved to the end),
// ended by -1; it may be null.
// Returns 1, or 0 with rank 0 and a untouched when the sizes do not fit (m, n or nrhs negative,
// rows < m, ld < n + nrhs), fixed names a column outside 0..n-1 or twice, or an element is not
// finite.
int linear(double* a, int rows, int ld, int m, int n, int nrhs, int* perm, int* rank,
           double* pivot, const int* fixed);

// Solves A . x = b, A n x n row-major, b and x n long. Returns the rank: n on success; less when A
// is singular, x is then untouched.
int solve(const double* A, const double* b, double* x, int n);

// Inverts the n x n row-major matrix A into Ainv. Returns the rank: n on success; less when A is
// singular, Ainv is then untouched.
int minvers(const double* A, double* Ainv, int n);
